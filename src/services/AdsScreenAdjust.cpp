// A panel's anchors from the safe area less the banner.
#include "services/AdsScreenAdjust.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "services/Ads.h"

using namespace engine;

// Moves a panel's anchors clear of the ad banner, reading the banner's state from the Ads
// instance. Start adjusts at once if a banner is already up; otherwise Update waits for the
// manager and then the banner.
void AdsScreenAdjust::Start() {
    m_SafeArea = Screen::safeArea();
    m_PanelRect = gameObject().GetComponent<RectTransform>();
    m_Ads = Ads::Instance();
    if (m_Ads && m_Ads->m_IsBanner) AdjustScreen();
}

void AdsScreenAdjust::Update() {
    if (!m_Ads) {
        m_Ads = Ads::Instance();
        return;
    }
    if (m_Ads->m_IsBanner && !m_isAdjust) AdjustScreen();
}

void AdsScreenAdjust::AdjustScreen() {
    float bottom = m_SafeArea.y;
    float top = m_SafeArea.y + m_SafeArea.height;
    if (!m_PanelRect) return;
    const float h = m_Ads->m_fBannerHeight;
    if (m_Ads->m_BannerPosition == 0) top -= h;
    else if (m_Ads->m_BannerPosition == 1) bottom += h;
    // A banner of zero height leaves the flag unset, so Update tries again next frame.
    if (h > 0.0f) m_isAdjust = true;
    const float w = static_cast<float>(Screen::width()), hh = static_cast<float>(Screen::height());
    // Anchors are fractions of the screen: a bottom edge at 150 of 1920 pixels gives 0.078125.
    m_PanelRect->anchorMin = Vec2(m_SafeArea.x / w, bottom / hh);
    m_PanelRect->anchorMax = Vec2((m_SafeArea.x + m_SafeArea.width) / w, top / hh);
}

void AdsScreenAdjust::Fields(engine::FieldList<AdsScreenAdjust>& f) {
    f("m_Ads", &AdsScreenAdjust::m_Ads);
    f("m_PanelRect", &AdsScreenAdjust::m_PanelRect);
    f("m_isAdjust", &AdsScreenAdjust::m_isAdjust);
}
