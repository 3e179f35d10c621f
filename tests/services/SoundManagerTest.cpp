// The sound singleton on the shipped scenes: one effect at a time, the switches, the stored options.
#include "game_flow/CGameManager.h"
#include "game_flow/CSaveData.h"
#include "support/GameFixture.h"
#include "game_flow/SoundOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "services/Ads.h"
#include "services/SoundManager.h"
#include "services/SoundPlayerButton.h"


using namespace engine;

namespace {
// A mono clip at 1000 samples a second, so its length follows from the sample count: 0.5 s makes
// 500 samples. The samples are 1 rather than 0, and no file is needed.
AudioClipPtr Clip(const std::string& name, float seconds = 0.5f) {
    return AudioClip::FromSamples(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1));
}

// Counts how often the manager switches it.
class CountingSource : public AudioSource {
public:
    // Both overrides count first and then call the base class, so the source still starts and
    // stops as a plain AudioSource does.
    int disables = 0, enables = 0;
    void OnEnable() override {
        ++enables;
        AudioSource::OnEnable();
    }
    void OnDisable() override {
        ++disables;
        AudioSource::OnDisable();
    }
};

// Audio is enabled by a member initializer, so it is on before a test body makes its first source.
// The music and efx pointers stay null until MakeManager fills them; tests on the shipped scenes
// go through SoundManager::instance instead.
class Sound : public test::GameFixture {
protected:
    // A manager made in code, with its two sources.
    SoundManager* MakeManager() {
        GameObject* go = eng.CreateGameObject("SoundManager");
        // The parent stays inactive while the sources and the manager's fields are filled in.
        // Activating it at the end wakes everything at once, with both references set, and that is
        // also when the music begins.
        go->SetActive(false);
        music = eng.CreateGameObject("Music", &go->transform())->AddComponent<CountingSource>();
        music->clip = Clip("music", 10.0f);
        music->loop = true;
        efx = eng.CreateGameObject("Efx", &go->transform())->AddComponent<AudioSource>();
        // Without this the effect source would count as one that starts by itself, and the tests
        // need it silent until an effect is asked for.
        efx->playOnAwake = false;
        SoundManager* m = go->AddComponent<SoundManager>();
        m->musicSource = music;
        m->efxSource = efx;
        go->SetActive(true);
        return m;
    }
    AudioSystem& audio = systems.EnableAudio();
    CountingSource* music = nullptr;
    AudioSource* efx = nullptr;
};
}  // namespace

TEST_F(Sound, ASecondEffectCutsTheFirstOff) {
    SoundManager* m = MakeManager();
    const AudioClipPtr a = Clip("a"), b = Clip("b");
    m->PlaySingle(a);
    // Long enough to bring a past 0.09 s but well short of its 0.5 s end, so the second effect
    // really interrupts a running one.
    Frames(6);
    EXPECT_TRUE(efx->isPlaying());
    EXPECT_GT(efx->time(), 0.09f);
    m->PlaySingle(b);
    EXPECT_EQ(efx->clip, b);
    EXPECT_TRUE(efx->isPlaying());
    EXPECT_EQ(efx->time(), 0.0f);  // b from its start; a is gone
}

TEST_F(Sound, SwitchingMusicOffTwiceChangesTheSourceOnce) {
    SoundManager* m = MakeManager();
    EXPECT_TRUE(music->isPlaying());
    // Activation in MakeManager has already enabled the source, so the later check counts from
    // here. The disables need no such baseline: they are expected to be exactly 1 over the whole
    // test.
    const int enables = music->enables;
    m->SetMusic(false);
    m->SetMusic(false);
    EXPECT_EQ(music->disables, 1);
    EXPECT_FALSE(music->enabled());
    EXPECT_FALSE(music->isPlaying());
    m->SetMusic(true);  // plays again as its own settings say
    m->SetMusic(true);
    EXPECT_EQ(music->enables, enables + 1);
    EXPECT_TRUE(music->isPlaying());
    // Effects off: a disabled source plays nothing.
    m->SetSFX(false);
    // The call is still made with effects off; it must leave the source silent rather than switch
    // it back on. The same call after SetSFX(true) shows that the switch alone made the
    // difference.
    m->PlaySingle(Clip("a"));
    EXPECT_FALSE(efx->isPlaying());
    m->SetSFX(true);
    m->PlaySingle(Clip("a"));
    EXPECT_TRUE(efx->isPlaying());
}

TEST_F(Sound, PlaySingleStWithoutAManagerDoesNothing) {
    // The static call goes through the instance, so the test first makes sure that none is left
    // from an earlier test. Neither a clip nor a null clip may then log a line.
    EXPECT_EQ(SoundManager::instance.Get(), nullptr);
    SoundManager::PlaySingleSt(Clip("a"));
    SoundManager::PlaySingleSt(nullptr);
    EXPECT_TRUE(Debug::Lines().empty());
    SoundManager* m = MakeManager();
    SoundManager::PlaySingleSt(Clip("a"));
    EXPECT_EQ(SoundManager::instance.Get(), m);
    EXPECT_TRUE(efx->isPlaying());
}

TEST_F(Sound, TheRandomPitchStaysForTheNextEffect) {
    SoundManager* m = MakeManager();
    // A fixed seed makes the 40 draws the same on every run, so the check that all three clips
    // were picked can't fail by chance.
    Random::InitState(7);
    const std::vector<AudioClipPtr> clips{Clip("a"), Clip("b"), Clip("c")};
    std::set<const AudioClip*> picked;
    for (int i = 0; i < 40; ++i) {
        m->RandomizeSfx(clips);
        picked.insert(efx->clip.get());
        EXPECT_GE(efx->pitch, 0.95f);
        EXPECT_LE(efx->pitch, 1.05f);
    }
    EXPECT_EQ(picked.size(), 3u);
    // The last random pitch is kept to show that PlaySingle changes the clip but doesn't set the
    // pitch back to 1.
    const float pitch = efx->pitch;
    const AudioClipPtr next = Clip("next");
    m->PlaySingle(next);
    EXPECT_EQ(efx->pitch, pitch);
    EXPECT_EQ(efx->clip, next);
}

TEST_F(Sound, TheFirstManagerOfTheRunStaysAcrossSceneLoads) {
    eng.LoadSceneNow("B_Title");
    Frames(1);
    SoundManager* first = SoundManager::instance.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->musicSource && first->efxSource);
    // The manager has left the title scene for the persistent one, which is why replacing that
    // scene doesn't destroy it.
    EXPECT_EQ(first->gameObject().scene(), &eng.PersistentScene());
    EXPECT_EQ(first->musicSource->clip->path, "audio/music.ogg");
    EXPECT_TRUE(first->musicSource->isPlaying());
    Frames(30);
    const float at = first->musicSource->time();
    // Unlike LoadSceneNow, this load is left to the frames that follow, so the checks come after
    // three of them. By then the manager that B_Game brings along must be gone, leaving one object
    // of the type.
    eng.LoadScene("B_Game");
    Frames(3);
    EXPECT_EQ(SoundManager::instance.Get(), first);
    EXPECT_EQ(eng.FindObjectsOfType<SoundManager>().size(), 1u);
    // The music went on without a restart, and the copy's own music never started.
    EXPECT_GT(first->musicSource->time(), at);
    // Counts over all audio sources, not just the manager's, so a second music source left running
    // anywhere would make this 2.
    int playing = 0;
    for (AudioSource* s : AudioSource::All()) playing += s->isPlaying();
    EXPECT_EQ(playing, 1);
}

TEST_F(Sound, TheStoredSwitchesApplyAtTheTitleStart) {
    // The save has to be written before the scene loads, since the title's start is what applies
    // it.
    WriteSave(R"({"m_BGMOp":0,"m_SEOp":1})");
    eng.LoadSceneNow("B_Title");
    Frames(1);
    SoundManager* m = SoundManager::instance.Get();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->musicSource->enabled());
    EXPECT_FALSE(m->musicSource->isPlaying());
    EXPECT_TRUE(m->efxSource->enabled());
    // Later changes of the record apply at the next call.
    CSaveData::Instance()->m_SaveData->m_BGMOp = 1;
    CSaveData::Instance()->m_SaveData->m_SEOp = 0;
    ApplyStoredSoundSwitches();
    EXPECT_TRUE(m->musicSource->isPlaying());
    EXPECT_FALSE(m->efxSource->enabled());
}

TEST_F(Sound, TheMusicComesBackAfterAnAdOnlyWhenItsOptionIsOn) {
    // Both options start from the same state, music switched off by hand. Leaving the ads must
    // therefore consult the stored option: 1 brings the source back, 0 leaves it disabled.
    for (int option : {1, 0}) {
        WriteSave(option ? R"({"m_BGMOp":1,"m_SEOp":1})" : R"({"m_BGMOp":0,"m_SEOp":1})");
        eng.LoadSceneNow("B_Game");
        // Reads this pass's save into the record before the frame in which the scene's objects
        // start.
        CSaveData::Instance()->Load();
        Frames(1);
        SoundManager* m = SoundManager::instance.Get();
        ASSERT_NE(m, nullptr);
        CGameManager* gm = GameObject::Find("GameManager")->GetComponent<CGameManager>();
        m->SetMusic(false);  // as the result screen does for its ads
        // The status is set directly, with no ad shown; a single frame must take the game manager
        // from Ads back to InGame.
        gm->m_Status = CGameManager::EnStatus::Ads;
        Frames(1);
        EXPECT_EQ(gm->m_Status, CGameManager::EnStatus::InGame);
        EXPECT_EQ(m->musicSource->enabled(), option != 0) << option;
        // Both singletons would outlive the next pass's scene load, and the first manager of a run
        // is the one that stays. Destroying them at once gives the second option a fresh manager
        // and a fresh record.
        Engine::Current().DestroyImmediate(&m->gameObject());
        Engine::Current().DestroyImmediate(&CSaveData::Instance()->gameObject());
    }
}

TEST_F(Sound, TheHudButtonsClick) {
    eng.LoadSceneNow("B_Game");
    Frames(1);
    SoundManager* m = SoundManager::instance.Get();
    ASSERT_NE(m, nullptr);
    for (const char* name : {"ViewButton", "RetryButton", "TitleButton"}) {
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_NE(button->GetComponent<SoundPlayerButton>(), nullptr) << name;
        // The click comes first, whatever the button does after it.
        const PersistentCall& call = button->GetComponent<Button>()->onClickCalls.at(0);
        EXPECT_EQ(call.component + "." + call.method, "SoundPlayerButton.Play") << name;
        // Silences the click of the previous button, so that the source playing afterwards can
        // only come from this one.
        m->efxSource->Stop();
        // Invokes the first call alone, not the whole click. The button's own action doesn't run,
        // so the scene stays in place for the remaining names.
        call.Invoke();
        EXPECT_TRUE(m->efxSource->isPlaying()) << name;
        ASSERT_TRUE(m->efxSource->clip) << name;
        EXPECT_EQ(m->efxSource->clip->path, "audio/click.ogg") << name;
    }
    EXPECT_EQ(Warnings(), 0);
}
