// The local ad networks' full-screen ads and banner strip.
#include "services/ads/AdOverlay.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/ads/AdNetworksConfig.h"

using namespace engine;

namespace {
// Shows full-screen ads and a banner using child objects that Awake finds by name.
// ShowInterstitial and ShowRewarded store their callbacks and go through Open, which sets the
// kind, the length and the texts; Update then moves the time on until the ad can be closed or the
// reward is due. Both kinds end in Close, which hides the screen and calls the stored callback.
// Between full-screen ads kind_ is None and Update only refreshes the banner's mark. A child that
// is not found stays null and its part of the work is left out.
GameObject* Child(const GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}
template <class T>
T* ComponentOf(GameObject* go) {
    // Passing null through lets lookups be chained without a test at each step.
    return go ? go->GetComponent<T>() : nullptr;
}

// The overlay's own words in the run's language (English unless the game runs in Japanese).
struct Words {
    const char* banner;
    const char* advertisement;
    const char* promo;
    const char* watchToContinue;
    const char* close;
    const char* skip;
    const char* adMark;  // the banner's corner mark
};
// Chosen anew at each call, so the words follow the manager's language as soon as there is one;
// until then they are English.
const Words& WordsNow() {
    static const Words english{"Fling Doll  -  sixty stages to swing through", "Advertisement", "Sixty stages to swing through",
                               "Watch to the end to continue", "Close", "Skip", "Ad"};
    static const Words japanese{"フリングドール  -  60のステージをスイングしよう", "広告", "60のステージをスイングしよう",
                                "さいごまで見るとコンティニュー", "とじる", "スキップ", "広告"};
    return LocalizationManager::RunsIn(SystemLanguage::Japanese) ? japanese : english;
}
}  // namespace

void AdOverlay::Awake() {
    screen_ = Child(&gameObject(), "Screen");
    banner_ = Child(&gameObject(), "Banner");
    GameObject* frame = Child(screen_, "Creative");
    creative_ = ComponentOf<Image>(frame);
    promo_ = Child(frame, "Promo");
    progress_ = ComponentOf<Image>(Child(screen_, "Progress"));
    caption_ = ComponentOf<Text>(Child(screen_, "Caption"));
    GameObject* close = Child(screen_, "Close");
    close_ = ComponentOf<Button>(close);
    closeLabel_ = ComponentOf<Text>(Child(close, "Label"));
    bannerLabel_ = ComponentOf<Text>(Child(banner_, "Label"));
    bannerMark_ = ComponentOf<Text>(Child(Child(banner_, "AdMark"), "Label"));
    screenLabel_ = ComponentOf<Text>(Child(screen_, "Label"));
    if (close_) close_->AddListener([this] { ClickClose(); });
    if (screen_) screen_->SetActive(false);
    if (banner_) banner_->SetActive(false);
}

Button* AdOverlay::CloseButton() const {
    // Gives the button only while a press would count: it must be visible and interactable, which
    // Update allows an interstitial only when its time is up.
    return close_ && close_->gameObject().activeInHierarchy() && close_->interactable ? close_ : nullptr;
}

void AdOverlay::Open(Kind kind) {
    kind_ = kind;
    elapsed_ = 0.0f;
    // Close reports this flag as "watched", so it must not carry over from the ad before.
    rewardGiven_ = false;
    const AdNetworksConfig& config = AdNetworksConfig::Current();
    // A field of zero or more overrides the configuration and a negative one defers to it:
    // m_CloseAfter 5 waits 5 seconds, 0 lets the ad be closed at once, and -1 takes
    // interstitialCloseAfter.
    length_ = kind == Kind::Interstitial ? (m_CloseAfter >= 0.0f ? m_CloseAfter : config.interstitialCloseAfter)
                                         : (m_RewardedLength >= 0.0f ? m_RewardedLength : config.rewardedLength);
    // A still of the game when there is no promo video to play.
    const bool promo = promo_ && promo_->activeSelf();
    if (creative_) {
        // The stills take turns: with three of them, nextStill_ at 2 picks the last and at 3 the
        // first again. The empty test comes first because the modulo needs a size above zero.
        creative_->sprite = !promo && !m_Stills.empty() ? m_Stills[nextStill_++ % m_Stills.size()] : nullptr;
        // Black lies behind the promo video; white leaves the still's own colours unchanged.
        creative_->color = promo ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
    }
    const Words& words = WordsNow();
    if (caption_) caption_->text = kind == Kind::Rewarded ? words.watchToContinue : words.promo;
    if (screenLabel_) screenLabel_->text = words.advertisement;
    if (progress_) {
        progress_->fillAmount = 0.0f;
        progress_->gameObject().SetActive(kind == Kind::Rewarded);
    }
    if (screen_) screen_->SetActive(true);
    // Sets the button, its label and the progress at once, so nothing of the previous ad shows. A
    // rewarded ad of length 0 is already rewarded and closed inside this call.
    Update();
}

void AdOverlay::ShowInterstitial(std::function<void()> closed) {
    closed_ = std::move(closed);
    Open(Kind::Interstitial);
}

void AdOverlay::ShowRewarded(std::function<void()> rewarded, std::function<void(bool watched)> closed) {
    // Both callbacks are stored before Open because the ad can finish inside it.
    rewarded_ = std::move(rewarded);
    rewardedClosed_ = std::move(closed);
    Open(Kind::Rewarded);
}

void AdOverlay::ShowBanner(bool top, float heightPixels) {
    if (!banner_) return;
    const float h = static_cast<float>(Screen::height());
    if (auto* rt = banner_->GetComponent<RectTransform>(); rt && h > 0.0f) {
        // Inside the safe area: above a phone's home bar, below its notch (where AdsScreenAdjust
        // leaves the room for it).
        const ScreenArea safe = Screen::safeArea();
        // Turns pixels into fractions of the screen for the anchors. On a screen 2000 high with a
        // safe area from 100 to 1900, a banner of 150 is 0.075 high: at the bottom it spans 0.05
        // to 0.125, at the top 0.875 to 0.95.
        const float fraction = heightPixels / h, safeBottom = safe.y / h, safeTop = (safe.y + safe.height) / h;
        rt->anchorMin = top ? Vec2(0.0f, safeTop - fraction) : Vec2(0.0f, safeBottom);
        rt->anchorMax = top ? Vec2(1.0f, safeTop) : Vec2(1.0f, safeBottom + fraction);
        // With no offset and no extra size, the rectangle fills exactly the span between its
        // anchors.
        rt->anchoredPosition = Vec2(0.0f);
        rt->sizeDelta = Vec2(0.0f);
    }
    if (bannerLabel_) bannerLabel_->text = WordsNow().banner;
    banner_->SetActive(true);
}

void AdOverlay::Update() {
    // Stands before the return below because the banner can show without a full-screen ad. The
    // mark is looked up under banner_, so having it means banner_ is set too.
    if (bannerMark_ && banner_->activeSelf()) bannerMark_->text = WordsNow().adMark;
    if (kind_ == Kind::None) return;
    elapsed_ += Time::deltaTime();
    const float left = std::max(0.0f, length_ - elapsed_);
    if (kind_ == Kind::Interstitial) {
        const bool closable = left <= 0.0f;
        if (close_) close_->interactable = closable;
        // Rounding up keeps the countdown from showing 0 while the ad is still locked: 2.2 seconds
        // left reads 3 and 0.4 reads 1.
        if (closeLabel_) closeLabel_->text = closable ? WordsNow().close : std::to_string(static_cast<int>(std::ceil(left)));
        return;
    }
    // A length of 0 counts as complete, which avoids dividing by it.
    if (progress_) progress_->fillAmount = length_ > 0.0f ? std::min(1.0f, elapsed_ / length_) : 1.0f;
    if (closeLabel_) closeLabel_->text = WordsNow().skip;
    // A rewarded ad can be skipped at any time; Close then reports false, as the reward has not
    // been given.
    if (close_) close_->interactable = true;
    if (left <= 0.0f && !rewardGiven_) {
        // Set before the callback so that the reward is given once, and so that Close reports the
        // ad as watched.
        rewardGiven_ = true;
        auto rewarded = rewarded_;
        if (rewarded) rewarded();
        Close();
    }
}

void AdOverlay::ClickClose() {
    // Tests the time itself, so an early call does not close the ad whatever state the button is
    // in.
    if (kind_ == Kind::Interstitial && elapsed_ < length_) return;
    Close();
}

void AdOverlay::Close() {
    const Kind kind = kind_;
    // The state is cleared, the screen hidden and the callback moved out before it is called, so
    // the callback may open the next ad: nothing after the call overwrites what that ad has set.
    kind_ = Kind::None;
    if (screen_) screen_->SetActive(false);
    if (kind == Kind::Interstitial) {
        auto closed = std::move(closed_);
        if (closed) closed();
    } else if (kind == Kind::Rewarded) {
        auto closed = std::move(rewardedClosed_);
        if (closed) closed(rewardGiven_);
    }
}

void AdOverlay::Fields(engine::FieldList<AdOverlay>& f) {
    f("m_Stills", &AdOverlay::m_Stills);
    f("m_CloseAfter", &AdOverlay::m_CloseAfter);
    f("m_RewardedLength", &AdOverlay::m_RewardedLength);
}
