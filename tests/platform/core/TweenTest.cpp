// Tweens: values over time, delay, ease, completion chains, kill and destroyed targets.
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Runs tweens on the fields of a Holder and checks values, timing and completion calls. Each tween
// gets a getter and a setter for one field, plus an owner whose destruction ends it. Tests set
// options on the returned tween, then advance frames of 0.02 s and read the field back.
class Holder : public Behaviour {
public:
    float value = 0.0f;
    Vec3 pos{0.0f};
    Color color{1, 1, 1, 1};
};
class TweenTests : public test::EngineFixture {
protected:
    Holder* h = eng.CreateGameObject("h")->AddComponent<Holder>();
    Tween& FloatTo(float end, float seconds) {
        // The lambdas copy this pointer instead of capturing the fixture, and must not be called
        // once the Holder is dead.
        Holder* p = h;
        return Tweens::To<float>(*h, [p] { return p->value; }, [p](float v) { p->value = v; }, end, seconds);
    }
};
}  // namespace

TEST_F(TweenTests, ReachesTheEndValueAndCompletesOnce) {
    int done = 0;
    FloatTo(10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(15, 0.02f);  // 0.3 s
    // Linear ease: 0.3 s of 0.5 s is 60 percent of the way to 10.
    EXPECT_NEAR(h->value, 6.0f, 1e-3f);
    Frames(20, 0.02f);
    EXPECT_FLOAT_EQ(h->value, 10.0f);
    // The frames ran 0.2 s past the end, yet completion is reported once.
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTests, DelayHoldsTheStartValueUntilItEnds) {
    FloatTo(1.0f, 0.1f).SetDelay(0.2f);
    h->value = 0.5f;  // the start value is read when the tween begins
    // 0.18 s, still inside the 0.2 s delay; the next ten frames reach 0.38 s, past the end at 0.3
    // s.
    Frames(9, 0.02f);
    EXPECT_FLOAT_EQ(h->value, 0.5f);
    Frames(10, 0.02f);
    EXPECT_FLOAT_EQ(h->value, 1.0f);
}

TEST_F(TweenTests, DefaultEaseAppliesToTweensThatSetNone) {
    ASSERT_EQ(Tweens::defaultEase, Ease::OutQuad);
    FloatTo(1.0f, 1.0f);
    Frames(25, 0.02f);  // half way: out-quad gives 0.75
    EXPECT_NEAR(h->value, 0.75f, 1e-3f);
}

TEST_F(TweenTests, CompletionChainsLoop) {
    Holder* p = h;
    int laps = 0;
    // Each completion starts the next tween through this same function, which captures itself and
    // laps by reference, so both must outlive the frames run below.
    std::function<void()> lap = [&] {
        ++laps;
        Tweens::To<Vec3>(*p, [p] { return p->pos; }, [p](Vec3 v) { p->pos = v; }, p->pos + Vec3(1, 0, 0), 0.1f).OnComplete(lap);
    };
    lap();
    Frames(50, 0.02f);  // 1 s: about ten laps of 0.1 s
    // The first call counts as a lap, so ten completions in 1 s give 11; laps that take six frames
    // instead of five give 9.
    EXPECT_GE(laps, 9);
    EXPECT_LE(laps, 11);
}

TEST_F(TweenTests, KillAndDestroyedTargetsEndSilently) {
    int done = 0;
    FloatTo(5.0f, 0.2f).OnComplete([&] { ++done; });
    Tweens::Kill(*h);
    Frames(20, 0.02f);
    EXPECT_FLOAT_EQ(h->value, 0.0f);

    Holder* p = h;
    Tweens::To<Color>(*h, [p] { return p->color; }, [p](Color c) { p->color = c; }, Color{0, 0, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    engine::DestroyImmediate(&h->gameObject());
    Frames(40, 0.02f);  // must not touch the dead holder
    // Both tweens share this counter, so zero covers the killed one and the one whose target died.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
