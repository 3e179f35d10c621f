// Placing and turning the goal pointer every frame.
#include "game_flow/CGoalUI.h"

#include <algorithm>
#include <cmath>

#include "game_flow/CGameManager.h"
#include "game_flow/CGoal.h"
#include "game_flow/PointerClearance.h"
#include "platform/core/Screen.h"
#include "platform/data/FieldList.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "player/CPlayer.h"
#include "services/Ads.h"

using namespace engine;

// Points the player to a goal that is out of view. Start measures the pointer and finds its flag,
// arrow and the ads object; Update hides everything while the goal is drawn, and otherwise clamps
// the goal's screen position to the free area, moves it clear of the HUD and turns the arrow. The
// goal's m_bDisp flag decides between the two.
void CGoalUI::Fields(FieldList<CGoalUI>& f) {
    f("m_Player", &CGoalUI::m_Player);
    f("m_GameManager", &CGoalUI::m_GameManager);
    f("m_Goal", &CGoalUI::m_Goal);
    f("m_Image", &CGoalUI::m_Image);
    f("m_Flag", &CGoalUI::m_Flag);
    f("m_WidthHalf", &CGoalUI::m_WidthHalf);
    f("m_HeightHalf", &CGoalUI::m_HeightHalf);
    f("m_Arrow", &CGoalUI::m_Arrow);
    f("m_Ads", &CGoalUI::m_Ads);
}

void CGoalUI::Start() {
    m_Image = gameObject().GetComponent<Image>();
    ScreenRect r;
    if (UiLayout::RectOf(gameObject(), r)) {
        // The margin is 0.8 of the full size, not half: a pointer 100 wide gives 80, which leaves
        // 30 beyond its true half.
        m_WidthHalf = 0.8f * (r.max.x - r.min.x);
        m_HeightHalf = 0.8f * (r.max.y - r.min.y);
    }
    if (Transform* flag = transform().GetChild(0)) m_Flag = flag->gameObject().GetComponent<Image>();
    if (Transform* parent = transform().parent())
        if (Transform* arrow = parent->GetChild(0)) m_Arrow = &arrow->gameObject();
    if (GameObject* ads = GameObject::Find("Ads")) m_Ads = ads->GetComponent<Ads>();
}

// Degrees from straight up, counterclockwise positive, with depth ignored. For (1, 0) the dot
// product 0 gives 90 and the cross product's z is -1, so the result is -90; (-1, 0) gives 90. A
// direction without length gives 0, as it cannot be normalized. The clamp keeps rounding from
// pushing acos out of its domain.
float CGoalUI::ArrowAngle(Vec3 direction) {
    const Vec3 flat(direction.x, direction.y, 0.0f);
    if (glm::length(flat) < 1e-6f) return 0.0f;
    const Vec3 v = glm::normalize(flat);
    const Vec3 up(0.0f, 1.0f, 0.0f);
    float a = std::acos(std::clamp(glm::dot(v, up), -1.0f, 1.0f)) * 57.29578f;
    if (glm::cross(up, v).z < 0.0f) a = -a;
    return a;
}

void CGoalUI::Update() {
    if (!m_GameManager) return;
    // The goal registers itself in its own Start, which may run after this one's, so it is looked
    // up here until found and then kept.
    if (!m_Goal) {
        if (!m_GameManager->m_GoalObject) return;
        m_Goal = m_GameManager->m_GoalObject->GetComponent<CGoal>();
        if (!m_Goal) return;
    }
    const bool shown = !m_Goal->m_bDisp;
    if (m_Image) m_Image->SetEnabled(shown);
    if (m_Flag) m_Flag->SetEnabled(shown);
    if (m_Arrow) m_Arrow->SetActive(shown);
    if (!shown) return;

    Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 goal = m_Goal->transform().position();
    const Vec3 p = cam->WorldToScreenPoint(goal);
    float top = 0.0f, bottom = 0.0f;
    if (m_Ads && m_Ads->m_IsBanner) {
        if (m_Ads->m_BannerPosition == 0) top = m_Ads->m_fBannerHeight;
        if (m_Ads->m_BannerPosition == 1) bottom = m_Ads->m_fBannerHeight;
    }
    // Clamp as written: the lower bound first, so a screen too small for the margins keeps the lower one.
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; };
    const ScreenArea safe = Screen::safeArea();  // its offset from the corner is deliberately not added
    // With a safe area of 1080 x 1920, both margins at 80 and a top banner of 150, x stays within
    // 80 to 1000 and y within 80 to 1690.
    const Vec2 lo(m_WidthHalf, bottom + m_HeightHalf), hi(safe.width - m_WidthHalf, safe.height - m_HeightHalf - top);
    const Vec2 edge(clamp(p.x, lo.x, hi.x), clamp(p.y, lo.y, hi.y));
    const Vec2 at = ClearOf(edge, {lo, hi}, HudRects(), Reach());
    UiLayout::PlaceAt(gameObject(), at);
    if (!m_Arrow) return;
    UiLayout::PlaceAt(*m_Arrow, at);
    // Without a player the direction is zero and the arrow points straight up.
    const Vec3 from = m_Player ? m_Player->transform().position() : goal;
    m_Arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, ArrowAngle(goal - from)});
}

Vec2 CGoalUI::Reach() const {
    ScreenRect r;
    // The arrow's rectangle is preferred, the pointer's own is the fallback, and zero is returned
    // when neither can be measured.
    if (!(m_Arrow && UiLayout::RectOf(*m_Arrow, r)) && !UiLayout::RectOf(gameObject(), r)) return Vec2(0.0f);
    return 0.5f * (r.max - r.min);
}

std::vector<ScreenRect> CGoalUI::HudRects() const {
    std::vector<ScreenRect> rects;
    const Transform* own = transform().parent();
    const Transform* hud = own ? own->parent() : nullptr;
    if (!hud) return rects;
    // Every image of the HUD that shows, and every button even while it is faded out for a flight.
    auto visit = [&](auto& self, const Transform& t) -> void {
        // The pointer's own group is left out, or it would try to avoid itself. An inactive object
        // ends the walk for its whole subtree.
        if (&t == own || !t.gameObject().activeInHierarchy()) return;
        const GameObject& go = t.gameObject();
        if (const auto* image = go.GetComponent<Image>(); image && image->enabled() && (image->color.a > 0.0f || go.GetComponent<Button>())) {
            ScreenRect r;
            if (UiLayout::RectOf(go, r)) rects.push_back(r);
        }
        for (int i = 0; i < t.childCount(); ++i) self(self, *t.GetChild(i));
    };
    for (int i = 0; i < hud->childCount(); ++i) visit(visit, *hud->GetChild(i));
    return rects;
}
