// The title's start-up and the touch that starts the game.
#include "front_end/CTitlePlayer.h"
#include "game_flow/CSaveData.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
class Title : public test::GameFixture {
protected:
    Title() {
        eng.LoadSceneNow("B_Title");
        // A control in the middle of the screen: pixels 265..365 x 510..610.
        GameObject* button = eng.CreateGameObject("Control", &GameObject::Find("Canvas")->transform());
        button->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        button->AddComponent<Image>();
        Frames(1);
    }
    bool GameLoaded() { return eng.LoadedScenes().front()->name == "B_Game"; }
    void Touch(int finger, TouchPhase phase, Vec2 at) {
        input.FeedTouch(finger, phase, at);
        Frames(1);
    }
    const Vec2 on{315, 560}, off{100, 100};
};
}  // namespace

TEST_F(Title, StartUpLoadsAndSizesTheSaveRecord) {
    EXPECT_EQ(Debug::Lines().front(), "TitlePlayer start");
    const auto& rec = *CSaveData::Instance()->m_SaveData;
    EXPECT_EQ(rec.m_SkinNum, 20);
    EXPECT_EQ(rec.m_SkinFlag[0], 1);
    EXPECT_EQ(rec.m_StageNum, ShippedStages());
}

TEST_F(Title, ATapOffTheControlsStartsTheGame) {
    Touch(0, TouchPhase::Began, off);
    Touch(0, TouchPhase::Ended, off);
    Frames(1);
    EXPECT_TRUE(GameLoaded());
}

TEST_F(Title, TouchesThatCrossAControlDoNotStart) {
    Touch(0, TouchPhase::Began, on);
    Touch(0, TouchPhase::Ended, off);  // began on a control: never adopted
    Touch(1, TouchPhase::Began, off);
    Touch(1, TouchPhase::Ended, on);  // ended on a control: skipped
    Frames(1);
    EXPECT_FALSE(GameLoaded());
    // Finger 1 was adopted; a later touch with its id that ends off the controls starts the game.
    Touch(1, TouchPhase::Began, on);
    Touch(1, TouchPhase::Ended, off);
    Frames(1);
    EXPECT_TRUE(GameLoaded());
}

TEST_F(Title, OnlyTheFirstFingerDownOffTheControlsCounts) {
    input.FeedTouch(0, TouchPhase::Began, off);
    input.FeedTouch(1, TouchPhase::Began, off);
    Frames(1);
    Touch(1, TouchPhase::Ended, off);
    Frames(1);
    EXPECT_FALSE(GameLoaded());
    Touch(0, TouchPhase::Ended, off);
    Frames(1);
    EXPECT_TRUE(GameLoaded());
}
