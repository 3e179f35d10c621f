// The tutorial's two tween loops and its per-frame place on screen.
#include "game_flow/CTutorial_Stage1_Arrow.h"

#include <algorithm>

#include "game_flow/CGameManager.h"
#include "platform/data/FieldList.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTweens.h"
#include "player/CPlayer.h"
#include "services/Ads.h"
#include "services/DesignScreen.h"

using namespace engine;

// Runs two endless tween loops, the arrow's fill and the hand's slide, and keeps the tutorial at
// the character on screen. Each loop is a ring of methods joined by OnComplete: FillArrow,
// MoveEnd, AlphaEnd, and SlideHand, HandMoveEnd, HandAlphaEnd. The hand's tween changes only
// m_Offset; PlaceHand turns that into a position each frame, shortened by SlideShare when a bottom
// banner is in the way. Once the character is moving, Update switches the tutorial off through the
// game manager.
void CTutorial_Stage1_Arrow::Fields(FieldList<CTutorial_Stage1_Arrow>& f) {
    f("m_Player", &CTutorial_Stage1_Arrow::m_Player);
    f("m_MainCamera", &CTutorial_Stage1_Arrow::m_MainCamera);
    f("m_GameManager", &CTutorial_Stage1_Arrow::m_GameManager);
    f("m_Rect", &CTutorial_Stage1_Arrow::m_Rect);
    f("m_Arrow", &CTutorial_Stage1_Arrow::m_Arrow);
    f("m_Hand", &CTutorial_Stage1_Arrow::m_Hand);
    f("m_AnimSpeed", &CTutorial_Stage1_Arrow::m_AnimSpeed);
    f("m_Offset", &CTutorial_Stage1_Arrow::m_Offset);
    f("m_PlayerOffset", &CTutorial_Stage1_Arrow::m_PlayerOffset);
    f("m_HandOffset", &CTutorial_Stage1_Arrow::m_HandOffset);
    f("m_MoveOffset", &CTutorial_Stage1_Arrow::m_MoveOffset);
}

// Wraps a step for OnComplete. The Ref is tested when the tween ends, so a tween that outlives
// this component does nothing instead of calling through a dead pointer.
std::function<void()> CTutorial_Stage1_Arrow::Step(void (CTutorial_Stage1_Arrow::*step)()) {
    Ref<CTutorial_Stage1_Arrow> self(this);
    return [self, step] {
        if (self) (self.Get()->*step)();
    };
}

void CTutorial_Stage1_Arrow::Start() {
    if (GameObject* gm = GameObject::Find("GameManager")) m_GameManager = gm->GetComponent<CGameManager>();
    m_MainCamera = Camera::main();
    // Both loops start together and have two steps of m_AnimSpeed each, which keeps them in step.
    FillArrow();
    SlideHand();
}

// Arrow loop: fill, fade, start over empty.
void CTutorial_Stage1_Arrow::FillArrow() {
    if (!m_Arrow) return;
    Image* arrow = m_Arrow.Get();
    Tweens::To<float>(*arrow, [arrow] { return arrow->fillAmount; }, [arrow](float v) { arrow->fillAmount = v; }, 1.0f, m_AnimSpeed)
        .OnComplete(Step(&CTutorial_Stage1_Arrow::MoveEnd));
}

void CTutorial_Stage1_Arrow::MoveEnd() {
    // Without the arrow no further step is queued and its loop ends here.
    if (m_Arrow) FadeAlpha(*m_Arrow, 0.0f, m_AnimSpeed).OnComplete(Step(&CTutorial_Stage1_Arrow::AlphaEnd));
}

void CTutorial_Stage1_Arrow::AlphaEnd() {
    if (!m_Arrow) return;
    // Colour and fill are reset together: full alpha with the old fill would show the whole arrow
    // again. FillArrow also tweens from the current fill, so it must be 0 before that call.
    m_Arrow->color = {1, 1, 1, 1};
    m_Arrow->fillAmount = 0.0f;
    FillArrow();
}

// Hand loop: slide, fade, start over at the root.
void CTutorial_Stage1_Arrow::SlideHand() {
    // The end point is worked out once as each slide starts. Tweening the offset rather than the
    // hand's position lets the root follow the character meanwhile.
    Tweens::To<Vec3>(*this, [this] { return m_Offset; }, [this](Vec3 v) { m_Offset = v; }, Slide(), m_AnimSpeed)
        .OnComplete(Step(&CTutorial_Stage1_Arrow::HandMoveEnd));
}

void CTutorial_Stage1_Arrow::HandMoveEnd() {
    if (m_Hand) FadeAlpha(*m_Hand, 0.0f, m_AnimSpeed).OnComplete(Step(&CTutorial_Stage1_Arrow::HandAlphaEnd));
}

void CTutorial_Stage1_Arrow::HandAlphaEnd() {
    // The offset is cleared and the hand placed at once, so that it reappears at the start and not
    // at the end of the slide.
    m_Offset = Vec3(0.0f);
    if (m_Hand) m_Hand->color = {1, 1, 1, 1};
    PlaceHand();
    SlideHand();
}

void CTutorial_Stage1_Arrow::PlaceHand() {
    if (!m_Hand || !m_Rect) return;
    if (auto* rt = m_Hand->gameObject().GetComponent<RectTransform>()) {
        const Vec3 start = Vec3(m_Rect->anchoredPosition, 0.0f) + m_HandOffset;
        // The share scales the whole offset, so a shortened slide keeps its direction.
        const Vec3 at = start + m_Offset * SlideShare(start.y, *rt);
        rt->anchoredPosition = {at.x, at.y};
    }
}

// The slide is the drag it teaches, measured as the launch measures drags: in design pixels.
Vec3 CTutorial_Stage1_Arrow::Slide() const {
    // Converts design pixels to layout units. With a design scale of 2 and a layout scale of 4, a
    // move of 100 becomes 50 units. Without a hand the move is left unscaled.
    const float layoutUnits = m_Hand ? DesignScreen::Scale() / UiLayout::ScaleOf(m_Hand->gameObject()) : 1.0f;
    return m_MoveOffset * layoutUnits;
}

float CTutorial_Stage1_Arrow::SlideShare(float startY, const RectTransform& hand) const {
    const Ads* ads = Ads::Instance();
    const float slide = Slide().y;
    // Only a downward slide can reach a bottom banner. Returning for 0 or more also keeps the
    // division below from dividing by zero.
    if (!ads || !ads->m_IsBanner || ads->m_BannerPosition != 1 || slide >= 0.0f) return 1.0f;
    constexpr float kBannerGap = 8.0f;  // layout units between the hand and the banner
    const float lowest = ads->m_fBannerHeight / UiLayout::ScaleOf(hand.gameObject()) + kBannerGap;
    const float below = hand.sizeDelta.y * hand.pivot.y;  // the hand's reach under its pivot
    // Room above the banner divided by the slide's length. With startY 300, below 50, lowest 150
    // and a slide of -200, it is 100 / 200 = 0.5. With no room left the clamp gives 0 and the hand
    // stays at its start.
    return std::clamp((startY - below - lowest) / -slide, 0.0f, 1.0f);
}

void CTutorial_Stage1_Arrow::Update() {
    if (m_Player && m_Player->m_Status == CPlayer::EnStatus::Move) {
        if (m_GameManager) m_GameManager->TutorialActive(0, false);
        return;
    }
    if (m_MainCamera && m_Player && m_Rect) {
        const Vec3 p = m_MainCamera->WorldToScreenPoint(m_Player->transform().position() + m_PlayerOffset);
        UiLayout::PlaceAt(m_Rect->gameObject(), {p.x, p.y});
    }
    // Comes after the root is placed, because the hand's start is measured from m_Rect.
    PlaceHand();
}
