// The review prompt's schedule, its window and the store page.
#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/Review.h"

using namespace engine;

namespace {
// A prompt whose clock the test sets.
class ClockedReview : public Review {
public:
    std::tm now{};
    // A tm counts years from 1900 and months from 0, so 2026, 12, 24 is stored as 126, 11 and 24.
    // The reset first clears the minutes and seconds, which is why the stored dates in these tests
    // end in "0,0".
    void SetNow(int year, int month, int day, int hour) {
        now = std::tm{};
        now.tm_year = year - 1900;
        now.tm_mon = month - 1;
        now.tm_mday = day;
        now.tm_hour = hour;
        // A negative value leaves it to mktime to find out whether daylight saving applies.
        now.tm_isdst = -1;
    }

protected:
    std::tm Now() const override { return now; }
};

class ReviewTest : public test::GameFixture {
protected:
    ReviewTest() : settings(data.str()) {
        SettingsStore::SetCurrent(&settings);
        app.SetHeadless(true);
        app.SetProductName("FlingDoll");
        App::SetCurrent(&app);
    }
    ~ReviewTest() override {
        // The store and the application are members of this fixture and end right after this body,
        // so the global pointers to them must be cleared first.
        SettingsStore::SetCurrent(nullptr);
        App::SetCurrent(nullptr);
    }
    ClockedReview* Make(int count, int hours) {
        GameObject* go = eng.CreateGameObject("Review");
        go->SetActive(false);  // wakes with its fields set, as from a scene
        // The window is a child of the prompt's object, so it is destroyed together with it.
        GameObject* window = eng.CreateGameObject("ReviewInfo", &go->transform());
        auto* r = go->AddComponent<ClockedReview>();
        r->m_ReviewInfo = window;
        r->m_ShowIntervalCount = count;
        r->m_ShowIntervalTime = hours;
        r->AndroidAppId = "com.example.flingdoll";
        go->SetActive(true);
        // Every test starts at this hour; one that needs another time calls SetNow again after
        // Make.
        r->SetNow(2026, 12, 24, 9);
        return r;
    }
    bool WindowShown(const Review* r) const { return r->m_ReviewInfo->activeSelf(); }

    SettingsStore settings;
    App app;
};
}  // namespace

// The time gate is asked before the counter. With a count of 3, two requests are refused and the
// third prompts, stores the date and puts the counter back to 0.
TEST_F(ReviewTest, TheThirdRequestPromptsThenTheTimeGateRefusesWithoutCounting) {
    ClockedReview* r = Make(3, 24);
    EXPECT_FALSE(r->ShowReviewBox());
    EXPECT_FALSE(r->ShowReviewBox());
    EXPECT_FALSE(WindowShown(r));
    EXPECT_TRUE(r->ShowReviewBox());
    EXPECT_TRUE(WindowShown(r));
    EXPECT_TRUE(r->isShowWindow());
    EXPECT_EQ(settings.GetString("ReviewDate"), "2026,12,24,9,0,0");
    r->ReviewLaterTouch();
    EXPECT_FALSE(WindowShown(r));
    EXPECT_FALSE(r->isShowWindow());
    // Within a day: refused and not counted.
    r->SetNow(2026, 12, 25, 8);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(r->ShowReviewBox());
    // The counter was put back by the prompt, and the five refused requests have not moved it.
    EXPECT_EQ(r->m_ShowReadyCount, 0);
    // A day later the count starts afresh.
    r->SetNow(2026, 12, 25, 9);
    EXPECT_FALSE(r->ShowReviewBox());
    EXPECT_FALSE(r->ShowReviewBox());
    EXPECT_TRUE(r->ShowReviewBox());
    EXPECT_EQ(settings.GetString("ReviewDate"), "2026,12,25,9,0,0");
}

TEST_F(ReviewTest, ACountOfZeroOrOnePromptsAtEveryRequestThatPassesTheTimeGate) {
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        // The store is shared by both cases, so the date written by the first would otherwise be
        // there for the second.
        settings.DeleteKey("ReviewDate");
        // With an interval of 0 hours the time gate passes even at the very moment of the last
        // prompt, which leaves only the count to decide.
        ClockedReview* r = Make(count, 0);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(r->ShowReviewBox());
        eng.DestroyImmediate(&r->gameObject());
    }
}

TEST_F(ReviewTest, WritingAReviewOpensTheStorePageAndStopsTheWindowNotTheSchedule) {
    ClockedReview* r = Make(1, 1);
    ASSERT_TRUE(r->ShowReviewBox());
    r->ReviewWriteTouch();
    EXPECT_EQ(app.LastRequestedUrl(), "market://details?id=com.example.flingdoll");
    EXPECT_EQ(settings.GetInt("ShowReview"), 1);
    EXPECT_FALSE(WindowShown(r));
    // Due again: true, the date renewed, the window kept hidden and the prompt pending.
    r->SetNow(2026, 12, 24, 11);
    // A true result means that a prompt was due, not that the window is visible: once ShowReview
    // is 1 the schedule runs on but the window stays hidden.
    EXPECT_TRUE(r->ShowReviewBox());
    EXPECT_EQ(settings.GetString("ReviewDate"), "2026,12,24,11,0,0");
    EXPECT_FALSE(WindowShown(r));
    EXPECT_TRUE(r->isShowWindow());
    // The schedule and the choice are on disk for the next run.
    SettingsStore reread(data.str());
    EXPECT_EQ(reread.GetInt("ShowReview"), 1);
    EXPECT_EQ(reread.GetString("ReviewDate"), "2026,12,24,11,0,0");
}

// A clock behind the stored date gives a negative elapsed time, which is refused like any time
// that is too short. The date stays as it is: with 9:00 stored and a 2 hour interval, 10:00 is
// still refused and 11:00 passes.
TEST_F(ReviewTest, AClockSetBackWaitsUntilTheStoredTimePlusTheInterval) {
    settings.SetString("ReviewDate", "2026,12,24,9,0,0");
    ClockedReview* r = Make(1, 2);
    r->SetNow(2026, 12, 20, 9);
    EXPECT_FALSE(r->ShowReviewBox());
    r->SetNow(2026, 12, 24, 10);
    EXPECT_FALSE(r->ShowReviewBox());
    r->SetNow(2026, 12, 24, 11);
    EXPECT_TRUE(r->ShowReviewBox());
}

TEST_F(ReviewTest, AStoredDateWithTooFewPartsLeavesTheCountToDecide) {
    // The last entry has all six parts but one is not a number, and it is treated like the short
    // ones. Each prompt writes a proper date, so the broken one is set again for every case.
    for (const char* stored : {"2026,12,24", "", "2026,12,24,x,0,0"}) {
        SCOPED_TRACE(stored);
        settings.SetString("ReviewDate", stored);
        ClockedReview* r = Make(2, 24);
        // The interval is 24 hours, yet the second request prompts at once, so the unusable date
        // has opened the time gate and only the count of 2 holds the first request back.
        EXPECT_FALSE(r->ShowReviewBox());
        EXPECT_TRUE(r->ShowReviewBox());
        eng.DestroyImmediate(&r->gameObject());
    }
}

TEST_F(ReviewTest, TheWindowOfTheSceneStaysUpAcrossASceneLoad) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    Review* r = Review::Instange();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->m_ReviewInfo);
    EXPECT_FALSE(r->m_ReviewInfo->activeSelf());
    EXPECT_EQ(r->m_URL, "market://details?id=com.example.flingdoll");
    // A count of 1 makes the very first request prompt; the scene's own value is left out of the
    // test.
    r->m_ShowIntervalCount = 1;
    ASSERT_TRUE(r->ShowReviewBox());
    // LoadScene does not switch at once, unlike LoadSceneNow, so frames must pass first. The scene
    // brings a prompt of its own, and the existing one has to remain the instance with its window
    // still open.
    eng.LoadScene("B_Game");
    Frames(2);
    ASSERT_EQ(Review::Instange(), r);
    // Being active in the hierarchy also requires active parents, so this proves more than the
    // window's own flag.
    EXPECT_TRUE(r->m_ReviewInfo->activeInHierarchy());
}

TEST_F(ReviewTest, TheWindowSpeaksTheGamesLanguage) {
    const struct {
        const char* locale;
        const char* title;
        const char* write;
        const char* later;
    } cases[] = {
        {"ja_JP.UTF-8", "ゲームを楽しんでいますか？", "レビューを書く", "あとで"},
        {"en", "Enjoying Fling Doll?", "Write a review", "Later"},
    };
    for (const auto& c : cases) {
        // The language must be set before the scene loads, because the manager takes it from the
        // application when it is created.
        app.SetLanguageOverride(c.locale);
        ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
        Review* r = Review::Instange();
        r->m_ReviewInfo->SetActive(true);  // as a due prompt shows it
        Frames(1);
        // Paths are relative to the child "Window", not to the prompt's object.
        const auto text = [&](const char* path) { return r->m_ReviewInfo->transform().Find("Window")->Find(path); };
        EXPECT_EQ(text("Title")->gameObject().GetComponent<Text>()->text, c.title) << c.locale;
        EXPECT_EQ(text("WriteButton")->Find("Label")->gameObject().GetComponent<Text>()->text, c.write) << c.locale;
        EXPECT_EQ(text("LaterButton")->Find("Label")->gameObject().GetComponent<Text>()->text, c.later) << c.locale;
        EXPECT_NE(text("Message")->gameObject().GetComponent<Text>()->text, "") << c.locale;
        // The next case starts a run of its own: its manager and prompt come with its scene.
        eng.DestroyImmediate(&r->gameObject());
        // The first manager stays and later copies go, so one left over from the Japanese case
        // would keep its language for the English one.
        if (LocalizationManager::instance) eng.DestroyImmediate(&LocalizationManager::instance->gameObject());
    }
}
