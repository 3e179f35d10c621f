// Where a slingshot drag ends: a drag begun on the play area owns its release wherever the finger
// lifts (over the banner, over a HUD button, off the screen) and launches as anywhere else, clicking
// nothing; a press that begins on a control stays the control's.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/UiLayout.h"
#include "player/LaunchTuning.h"
#include "support/PlayFixture.h"
#include "services/ads/AdOverlay.h"

using namespace engine;
using Status = CPlayer::EnStatus;

namespace {
class Release : public test::PlayFixture {
protected:
    // The game on stage 1 with a bottom banner up.
    Ref<CPlayer> Load() {
        CPlayer* p = LoadGame();
        if (GameObject* ads = GameObject::Find("Ads"))
            if (auto* overlay = ads->GetComponentInChildren<AdOverlay>()) overlay->ShowBanner(false, 150.0f);
        Frames(1);
        return p;
    }
    // The middle of a control on the screen: an object's path, or "banner" for the ad banner.
    static Vec2 CentreOf(const std::string& control) {
        GameObject* go = GameObject::Find(control);
        if (control == "banner")
            if (GameObject* ads = GameObject::Find("Ads"))
                if (auto* overlay = ads->GetComponentInChildren<AdOverlay>())
                    if (Transform* banner = overlay->transform().Find("Banner")) go = &banner->gameObject();
        Vec2 p(-1.0f);
        if (go) UiLayout::PivotOf(*go, p);
        return p;
    }
    static CGameManager::EnStatus GameStatus() {
        return GameObject::Find("GameManager")->GetComponent<CGameManager>()->m_Status;
    }
    // A drag from `from` to `to` in four moves, then the finger lifts at `to`.
    void Drag(Vec2 from, Vec2 to) {
        Touch(0, TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i) Touch(0, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 4.0f), 2);
        Touch(0, TouchPhase::Ended, to);
    }
    bool Spread(CPlayer* p) { return p->m_Animator && p->m_Animator->GetBool("Spread"); }

    const Vec2 playArea{315.0f, 700.0f};
};

struct Place {
    const char* what;
    const char* control;  // where the finger lifts: over this control, or at `at`
    Vec2 at;
};
const Place kReleases[] = {
    {"the banner", "banner", {}},
    {"the retry button", "Canvas/Hud/RetryButton", {}},
    {"the title button", "Canvas/Hud/TitleButton", {}},
    {"the view button", "Canvas/Hud/ViewButton", {}},
    {"below the screen", nullptr, {300.0f, -80.0f}},
    {"left of the screen", nullptr, {-60.0f, 500.0f}},
    {"right of the screen", nullptr, {700.0f, 560.0f}},
    {"above the screen", nullptr, {315.0f, 1250.0f}},
};
}  // namespace

TEST_F(Release, ADragBegunOnThePlayAreaLaunchesWhereverItIsReleased) {
    for (const Place& place : kReleases) {
        Ref<CPlayer> p = Load();
        const std::string what = place.what;
        const Vec2 to = place.control ? CentreOf(place.control) : place.at;
        if (place.control) {
            ASSERT_NE(UiLayout::TargetAt(to), nullptr) << what << " is not under " << to.x << "," << to.y;
        }
        Drag(playArea, to);
        EXPECT_TRUE(p->m_WaitJump) << what;
        Frames(LaunchTuning::kWindUpFrames + 1);  // the wind-up
        ASSERT_TRUE(p) << what << ": the release clicked a control that reloaded the game";
        EXPECT_EQ(p->m_Status, Status::Move) << what;
        EXPECT_EQ(p->m_OperationCount, 1) << what;
        EXPECT_FALSE(p->m_DragStart) << what << ": the aim stays up";
        const Vec2 drag = to - playArea;
        const float speed = std::min(glm::length(drag) * LaunchTuning::kDragScale, p->MaxPower);
        EXPECT_NEAR(glm::length(p->m_PowerVec), speed, 1e-3f) << what;
        EXPECT_GT(glm::dot(Vec2(p->m_PowerVec), -drag), 0.0f) << what << ": launched the wrong way";
        EXPECT_EQ(eng.LoadedScenes().size(), 1u) << what;
        EXPECT_EQ(GameStatus(), CGameManager::EnStatus::InGame) << what << ": the view button was clicked";
    }
}

TEST_F(Release, APressOnAControlStaysTheControls) {
    for (const char* control : {"Canvas/Hud/ViewButton", "Canvas/Hud/RetryButton", "banner"}) {
        Ref<CPlayer> p = Load();
        Drag(CentreOf(control), playArea);  // off the control onto the play area: no click, no drag
        Frames(12);
        ASSERT_TRUE(p) << control;
        EXPECT_EQ(p->m_Status, Status::Stop) << control;
        EXPECT_EQ(p->m_OperationCount, 0) << control;
        EXPECT_FALSE(p->m_DragStart) << control;
        EXPECT_EQ(GameStatus(), CGameManager::EnStatus::InGame) << control;
    }
    // Pressed and released on the retry button: the retry, not a launch.
    Ref<CPlayer> p = Load();
    const Vec2 retry = CentreOf("Canvas/Hud/RetryButton");
    Touch(0, TouchPhase::Began, retry);
    Touch(0, TouchPhase::Ended, retry, 12);
    EXPECT_FALSE(p) << "the retry button did not reload the game";
}

TEST_F(Release, InFlightAPressOnThePlayAreaLetsGoOverAControl) {
    Ref<CPlayer> p = Load();
    Drag(playArea, {315, 450});
    Frames(14);
    ASSERT_EQ(p->m_Status, Status::Move);
    Touch(0, TouchPhase::Began, playArea);
    EXPECT_TRUE(Spread(p.Get()));
    Touch(0, TouchPhase::Ended, CentreOf("Canvas/Hud/RetryButton"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_Status, Status::Move);
    EXPECT_FALSE(Spread(p.Get())) << "the body stays tight after a release over the retry button";
    // A press on the title button in flight is the button's: the body does not tighten.
    Touch(0, TouchPhase::Began, CentreOf("Canvas/Hud/TitleButton"));
    EXPECT_FALSE(Spread(p.Get()));
}
