// The goal pointer on the shipped game scene: pinned inside the screen's edges, clear of the ad
// banner, turned from the character towards the goal, hidden while the goal is drawn.
#include "support/AdsDoubles.h"
#include "game_flow/CGameManager.h"
#include "game_flow/CGoal.h"
#include "game_flow/CGoalUI.h"
#include "game_flow/CParameter.h"
#include "support/GameFixture.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiLayout.h"
#include "player/CPlayer.h"

using namespace engine;

namespace {
// Places the goal at chosen offsets from the player in the shipped scene and checks where the
// pointer lands and which way its arrow turns. Load brings up the first stage without the goal
// preview and fetches the goal, the player and the pointer; a test then moves the goal and steps a
// frame so that the pointer follows. Ad banners come from a scripted double that is set up before
// Load. Positions are compared in screen coordinates through UiLayout, with y growing upwards.
class GoalPointer : public test::GameFixture {
protected:
    // The safe area belongs to Screen and not to the scene, so it would stay in force for later
    // tests if it were not cleared here.
    ~GoalPointer() override { Screen::ClearSafeArea(); }
    CGoalUI* Load() {
        eng.LoadSceneNow("B_Game");
        CParameter* p = CParameter::FindOrMake();
        p->SetStageNo(0);
        p->NowStagePlay();
        Frames(2);
        // The goal is taken from the manager, which has it only after the frames above have built
        // the stage.
        goal = GameObject::Find("GameManager")->GetComponent<CGameManager>()->m_GoalObject->GetComponent<CGoal>();
        player = GameObject::Find("Player")->GetComponent<CPlayer>();
        return GameObject::Find("GoalPointer")->GetComponent<CGoalUI>();
    }
    static Vec2 At(const GameObject& go) {
        Vec2 p;
        UiLayout::PivotOf(go, p);
        return p;
    }
    CGoal* goal = nullptr;
    CPlayer* player = nullptr;
};
}  // namespace

// The pointer's centre stops one half-size inside the edge it is pinned to. A goal far to the left
// gives x = 76.8, one far to the right gives the width minus 76.8, and a bottom banner of 150
// lifts the lower limit to 150 plus the half height.
TEST_F(GoalPointer, PinnedToTheEdgeNearestTheGoal) {
    struct Case {
        const char* name;
        Vec3 goalFromPlayer;  // world units
        int banner;           // -1 none, 0 top, 1 bottom (150 px)
        bool adManager;
        ScreenArea safe;      // width 0: the whole screen
        char x, y;            // 'l'eft / 'r'ight / 'u'p / 'd'own edge, or '-' for not pinned
        float angle;          // degrees, NAN: only its sign matters (then `positive`)
    };
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    const std::vector<Case> cases = {
        {"far to the left", {-300, 0, 0}, -1, true, {}, 'l', '-', 90.0f},
        {"far to the right", {300, 0, 0}, -1, true, {}, 'r', '-', -90.0f},
        {"straight above", {0, 60, 0}, -1, true, {}, '-', 'u', 0.0f},
        {"straight below", {0, -60, 0}, -1, true, {}, '-', 'd', 180.0f},
        {"below, a banner of 150 at the bottom", {0, -60, 0}, 1, true, {}, '-', 'd', 180.0f},
        {"above, a banner of 150 at the top", {0, 60, 0}, 0, true, {}, '-', 'u', 0.0f},
        {"below, a bottom banner but no ad manager", {0, -60, 0}, 1, false, {}, '-', 'd', 180.0f},
        {"up and right, a notched safe area", {300, 300, 0}, -1, true, {40, 60, 500, 1000}, 'r', 'u', -45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets or clears the area, so the notched one does not leak into the next.
        if (c.safe.width > 0) Screen::SetSafeArea(c.safe); else Screen::ClearSafeArea();
        eng.LoadSceneNow("B_Game");
        // The double goes in before Load, whose frames are the first in which the pointer looks
        // for the ad manager.
        test::ScriptedAds* ads = test::ScriptedAds::Replace();
        ads->m_IsBanner = c.banner >= 0;
        ads->m_BannerPosition = c.banner;
        ads->m_fBannerHeight = 150.0f;
        if (!c.adManager) ads->gameObject().name = "NoAds";  // the pointer finds the manager by its object's name
        CGoalUI* pointer = Load();
        // The offset is taken from the player's present position, since the pointer works from the
        // direction between player and goal and not from the goal's place in the world.
        goal->transform().SetPosition(player->transform().position() + c.goalFromPlayer);
        Frames(1);
        const float wh = pointer->m_WidthHalf, hh = pointer->m_HeightHalf;
        // 0.8 * 96 = 76.8, so a bit more than half the rectangle is kept inside the edge.
        EXPECT_FLOAT_EQ(wh, 0.8f * 96.0f);  // 0.8 of the rectangle, whatever the name says
        // In the notched case the area is 500 wide, so the right limit is 500 - 76.8 = 423.2.
        const float sw = c.safe.width > 0 ? c.safe.width : W, sh = c.safe.width > 0 ? c.safe.height : H;
        // A banner takes up room only when the ad manager can be found. With the double renamed,
        // the same bottom banner leaves the limit at 0.
        const float top = c.adManager && c.banner == 0 ? 150.0f : 0.0f, bottom = c.adManager && c.banner == 1 ? 150.0f : 0.0f;
        const Vec2 at = At(pointer->gameObject());
        if (c.x != '-') {
            EXPECT_FLOAT_EQ(at.x, c.x == 'l' ? wh : sw - wh);
        }
        if (c.y == 'd') {
            EXPECT_FLOAT_EQ(at.y, bottom + hh);
        } else if (c.y == 'u') {
            EXPECT_LE(at.y, sh - hh - top);  // at the top edge, or below the HUD when that is where it lies
        }
        EXPECT_TRUE(pointer->m_Image->enabled() && pointer->m_Flag->enabled() && pointer->m_Arrow->activeSelf());
        const Vec2 arrowAt = At(*pointer->m_Arrow);
        EXPECT_NEAR(arrowAt.x, at.x, 0.01f);
        EXPECT_NEAR(arrowAt.y, at.y, 0.01f);
        // Zero is straight up and positive angles turn to the left: an offset of (-300, 0) gives
        // 90, and (300, 300) gives -45.
        EXPECT_NEAR(std::abs(CGoalUI::ArrowAngle(c.goalFromPlayer) - c.angle), 0.0f, 0.01f);
        const Vec3 arrowUp = pointer->m_Arrow->transform().localRotation() * Vec3(0, 1, 0);
        // Checks the rotation really applied to the arrow: its own up axis must point along the
        // direction to the goal, which makes the dot product of the two unit vectors 1.
        EXPECT_NEAR(glm::dot(arrowUp, glm::normalize(c.goalFromPlayer)), 1.0f, 1e-3f);
    }
}

// The goal's m_bDisp flag carries the news from one frame's drawing to the next frame's update:
// the pointer reads it, hides, and the flag is then cleared.
TEST_F(GoalPointer, HiddenInTheFrameAfterTheGoalWasDrawn) {
    CGoalUI* pointer = Load();
    goal->transform().SetPosition(player->transform().position() + Vec3(-300, 0, 0));
    Frames(1);
    auto shown = [&] { return pointer->m_Image->enabled() && pointer->m_Flag->enabled() && pointer->m_Arrow->activeSelf(); };
    EXPECT_TRUE(shown());
    goal->m_bDisp = true;  // as the main camera's drawing at the end of a frame leaves it
    Frames(1);
    // Each part is tested for being off. Negating shown() would be weaker, as it turns false as
    // soon as a single part is hidden.
    EXPECT_FALSE(pointer->m_Image->enabled() || pointer->m_Flag->enabled() || pointer->m_Arrow->activeSelf());
    EXPECT_FALSE(goal->m_bDisp);  // cleared after the frame's updates, for the next drawing to set again
    // The goal is still far off screen and nothing sets the flag again, so one frame is enough to
    // bring the pointer back.
    Frames(1);
    EXPECT_TRUE(shown());
}

TEST_F(GoalPointer, PicksUpAGoalSetLate) {
    CGoalUI* pointer = Load();
    CGameManager* gm = GameObject::Find("GameManager")->GetComponent<CGameManager>();
    GameObject* goalObject = gm->m_GoalObject.Get();
    // Both references must go: the pointer keeps its own, and would refill it from the manager's
    // on the next frame.
    gm->m_GoalObject = nullptr;
    pointer->m_Goal = nullptr;
    const Vec2 before = At(pointer->gameObject());
    goal->transform().SetPosition(player->transform().position() + Vec3(-300, 0, 0));
    Frames(1);
    EXPECT_FALSE(pointer->m_Goal);
    // The goal block has moved far to the left, but without a reference to it the pointer stays
    // where it was.
    EXPECT_EQ(At(pointer->gameObject()), before);
    gm->m_GoalObject = goalObject;
    Frames(1);
    EXPECT_EQ(pointer->m_Goal.Get(), goal);
    // Finding the goal and moving to the left edge happen in the same frame.
    EXPECT_FLOAT_EQ(At(pointer->gameObject()).x, pointer->m_WidthHalf);
}

TEST_F(GoalPointer, ClearOfEveryHudControlAndText) {
    const char* hud[] = {"RetryButton", "TitleButton", "ViewButton", "Dyno",  "PlayNo1",
                         "PlaySlash",   "PlayTarNo2",  "Star1",      "Star2", "Star3"};
    struct Case {
        const char* name;
        Vec3 goalFromPlayer;  // world units
        int banner;           // -1 none, 0 top (150 px)
    };
    const std::vector<Case> cases = {
        {"straight above", {0, 60, 0}, -1},          {"above, a little right", {3, 60, 0}, -1},
        {"above and to the left", {-30, 60, 0}, -1}, {"above and to the right", {30, 60, 0}, -1},
        {"high on the left", {-300, 40, 0}, -1},      {"high on the right", {300, 40, 0}, -1},
        {"straight above, a banner at the top", {0, 60, 0}, 0},
        {"above and to the left, a banner at the top", {-30, 60, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng.LoadSceneNow("B_Game");
        test::ScriptedAds* ads = test::ScriptedAds::Replace();
        ads->m_IsBanner = c.banner >= 0;
        ads->m_BannerPosition = c.banner;
        ads->m_fBannerHeight = 150.0f;
        CGoalUI* pointer = Load();
        goal->transform().SetPosition(player->transform().position() + c.goalFromPlayer);
        Frames(2);  // the HUD fits itself below the banner, then the pointer follows
        ScreenRect ring;
        ASSERT_TRUE(UiLayout::RectOf(*pointer->m_Arrow, ring));
        // The greatest y the ring's centre may have: the top of the screen, less the half height
        // and a top banner.
        const float lowest = Screen::height() - pointer->m_HeightHalf - (c.banner == 0 ? 150.0f : 0.0f);
        EXPECT_LE(0.5f * (ring.min.y + ring.max.y), lowest + 0.01f);
        EXPECT_GE(ring.min.x, 0.0f);
        EXPECT_LE(ring.max.x, static_cast<float>(Screen::width()));
        for (const char* name : hud) {
            GameObject* control = GameObject::Find(name);
            ASSERT_NE(control, nullptr) << name;
            ScreenRect r;
            ASSERT_TRUE(UiLayout::RectOf(*control, r));
            // The intersection is empty as soon as its maximum does not exceed its minimum on one
            // axis, so edges that merely touch count as clear.
            const ScreenRect overlap = r.Intersect(ring);
            EXPECT_TRUE(overlap.max.x <= overlap.min.x || overlap.max.y <= overlap.min.y) << "covers " << name;
        }
        // Pushed out no further than the HUD makes it: the ring touches some control's lower edge.
        float nearest = 1e9f;
        for (const char* name : hud) {
            ScreenRect r;
            UiLayout::RectOf(*GameObject::Find(name), r);
            // Only controls that share some of the ring's width can have pushed it down. For
            // those, the gap runs from the control's lower edge to the ring's upper edge.
            if (r.max.x > ring.min.x && r.min.x < ring.max.x) nearest = std::min(nearest, std::abs(r.min.y - ring.max.y));
        }
        // A ring resting at the upper limit was not pushed by a control, so no gap is asked of it.
        if (0.5f * (ring.min.y + ring.max.y) < lowest - 0.01f) {
            EXPECT_LT(nearest, 1.0f);
        }
    }
}
