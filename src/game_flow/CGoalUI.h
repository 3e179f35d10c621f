// The goal pointer: while the goal is off screen, a flag pinned to the screen edge nearest to it,
// clear of the ad banner and of the HUD's controls and texts, and an arrow there that turns from the
// character towards the goal.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

class Ads;
class CGameManager;
class CGoal;
class CPlayer;

class CGoalUI : public engine::Behaviour {
public:
    engine::Ref<CPlayer> m_Player;
    engine::Ref<CGameManager> m_GameManager;
    engine::Ref<CGoal> m_Goal;
    engine::Ref<engine::Image> m_Image;  // the pointer's frame
    engine::Ref<engine::Image> m_Flag;   // child 0
    float m_WidthHalf = 0.0f;   // pixels: 0.8 x the pointer's width (not half of it)
    float m_HeightHalf = 0.0f;  // pixels: 0.8 x the pointer's height
    engine::Ref<engine::GameObject> m_Arrow;  // child 0 of the parent
    engine::Ref<Ads> m_Ads;

    void Start() override;
    void Update() override;

    // The arrow's turn in degrees (counter-clockwise from straight up) for a direction on screen.
    static float ArrowAngle(engine::Vec3 direction);

    static void Fields(engine::FieldList<CGoalUI>& f);

private:
    // Pixels the pointer and its arrow reach from their centre, on each axis.
    engine::Vec2 Reach() const;
    // The screen rectangles of the HUD around the pointer (its parent's siblings and their children).
    std::vector<engine::ScreenRect> HudRects() const;
};
