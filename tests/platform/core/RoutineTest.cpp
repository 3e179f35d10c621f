// Routines: their waits, stopping by name, and ending with their owner.
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Drives routines through a scheduler and checks when they resume and what ends them. Each routine
// here appends to marks as it passes a wait, so a test can read back which steps ran and in which
// frame. Tests start a routine under an owner and a name, advance frames, then compare the marks.
class Waiter : public Behaviour {
public:
    std::vector<std::string> marks;
    Routine Seconds(float t) {
        marks.push_back("start");
        co_await WaitForSeconds(t);
        marks.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine Frames() {
        co_await NextFrame();
        marks.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitFrames(2);
        marks.push_back("frame " + std::to_string(Time::frameCount()));
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        marks.push_back(Time::inFixedTimeStep() ? "in fixed" : "outside fixed");
    }
    Routine StopsItself() {
        marks.push_back("one");
        // Stopping from within does not cut the running code short; it goes on to the next
        // co_await and is not resumed after it.
        Engine::Current().Routines().Stop(*this, "self");
        co_await NextFrame();
        marks.push_back("never");
    }
};
class Routines : public test::EngineFixture {
protected:
    Waiter* w = eng.CreateGameObject("w")->AddComponent<Waiter>();
    RoutineScheduler& rs = eng.Routines();
};
}  // namespace

TEST_F(Routines, WaitForSecondsResumesOnceTheTimeHasPassed) {
    rs.Start(*w, "s", w->Seconds(0.1f));
    EXPECT_EQ(w->marks, std::vector<std::string>{"start"});  // runs at once up to its first wait
    Frames(5, 0.02f);                                          // 0.1 s: resumes in the fifth update
    ASSERT_EQ(w->marks.size(), 2u);
    // Frames are numbered from 0, so the fifth update is frame 4.
    EXPECT_EQ(w->marks[1], "after 4");
    EXPECT_FALSE(rs.IsRunning(*w, "s"));
}

TEST_F(Routines, FrameWaitsCountFrames) {
    Frames(1);  // frame 0 done; a routine started now counts as started in frame 1
    rs.Start(*w, "f", w->Frames());
    Frames(4);
    // Counted from frame 1, NextFrame resumes in frame 2 and WaitFrames(2) two frames later, in
    // frame 4.
    EXPECT_EQ(w->marks, (std::vector<std::string>{"frame 2", "frame 4"}));
}

TEST_F(Routines, FixedWaitResumesAfterThePhysicsStep) {
    rs.Start(*w, "x", w->Fixed());
    eng.Frame(0.02f);
    EXPECT_EQ(w->marks, std::vector<std::string>{"in fixed"});
}

TEST_F(Routines, StopByNameAndStopFromInside) {
    rs.Start(*w, "s", w->Seconds(0.05f));
    rs.Stop(*w, "s");
    rs.Start(*w, "self", w->StopsItself());
    Frames(10);
    // "start" is there because Start had already run the routine to its first wait before Stop
    // came.
    EXPECT_EQ(w->marks, (std::vector<std::string>{"start", "one"}));
}

TEST_F(Routines, OwnerDestroyedOrDeactivatedEndsTheRoutine) {
    rs.Start(*w, "s", w->Seconds(0.05f));
    // The Ref shows that the owner is gone without touching w, which dangles once the object is
    // destroyed.
    Ref<Waiter> ref(w);
    engine::Destroy(&w->gameObject());
    Frames(10);  // must not resume into a dead owner
    EXPECT_FALSE(ref);

    Waiter* v = eng.CreateGameObject("v")->AddComponent<Waiter>();
    rs.Start(*v, "s", v->Seconds(0.05f));
    v->gameObject().SetActive(false);
    Frames(10);
    v->gameObject().SetActive(true);
    // Deactivation ends the routine rather than pausing it, so reactivating the owner brings no
    // "after" mark.
    Frames(10);
    EXPECT_EQ(v->marks, std::vector<std::string>{"start"});
}
