// A source's play state frame by frame, without a device.
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
AudioClipPtr Tone(float seconds) {
    return AudioClip::FromSamples("tone", 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
}

class Sources : public test::EngineFixture {
protected:
    AudioSource* Make(bool playOnAwake, bool loop = false, float seconds = 0.5f) {
        GameObject* go = eng.CreateGameObject("source");
        go->SetActive(false);
        AudioSource* s = go->AddComponent<AudioSource>();
        s->clip = Tone(seconds);
        s->playOnAwake = playOnAwake;
        s->loop = loop;
        go->SetActive(true);
        return s;
    }
    AudioSystem& audio = systems.EnableAudio();
};
}  // namespace

TEST_F(Sources, APlayedClipRunsItsLengthAtItsPitchAndStops) {
    AudioSource* s = Make(false);
    EXPECT_FALSE(s->isPlaying());
    s->pitch = 2.0f;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(14, 0.0175f);  // 0.245 s at double speed: 0.49 s of the clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.49f, 1e-3f);
    Frames(1, 0.0175f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sources, ALoopingClipWrapsRound) {
    AudioSource* s = Make(true, true);
    EXPECT_TRUE(s->isPlaying());  // played on enable
    Frames(35, 0.02f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
}

TEST_F(Sources, ADisabledSourceIsSilentAndEnablingPlaysItAgain) {
    AudioSource* s = Make(true);
    Frames(5);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // refused while disabled
    EXPECT_FALSE(s->isPlaying());
    s->SetEnabled(true);  // plays on enable, from the start
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    // Without play on enable, enabling leaves it quiet.
    AudioSource* quiet = Make(false);
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    EXPECT_FALSE(quiet->isPlaying());
    // And an inactive object's source does not play either.
    quiet->gameObject().SetActive(false);
    quiet->Play();
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(Sources, PlayRestartsAndStopRewinds) {
    AudioSource* s = Make(false);
    s->Play();
    Frames(10);
    EXPECT_GT(s->time(), 0.1f);
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(s->isPlaying());
    Frames(3);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->clip = nullptr;
    s->Play();  // nothing to play
    EXPECT_FALSE(s->isPlaying());
}
