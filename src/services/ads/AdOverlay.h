// The screen of the local ad networks, carried by the persistent ad manager so that it outlives
// scene loads: a full-screen ad that takes every touch while it is up (an interstitial with a close
// button after a countdown, or a rewarded video that must play to its end), and a banner strip.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/SystemLanguage.h"
#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"
#include "services/ads/AdScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class AdOverlay : public engine::Behaviour, public AdScreen {
public:
    // The overlay's own words in one language.
    struct Words {
        engine::SystemLanguage language = engine::SystemLanguage::Unknown;
        std::string banner, advertisement, promo, watchToContinue, close, skip;
        std::string adMark;  // the banner's corner mark
        static void Fields(engine::FieldList<Words>& f);
    };
    std::vector<Words> m_WordsList;           // per language; the first serves the languages without their own
    std::vector<engine::SpritePtr> m_Stills;  // creatives of the game, shown in turn when no promo video plays
    float m_CloseAfter = -1.0f;               // seconds before an interstitial closes; below 0 the networks' setting
    float m_RewardedLength = -1.0f;           // seconds of a rewarded video; below 0 the networks' setting

    void ShowInterstitial(std::function<void()> closed) override;
    void ShowRewarded(std::function<void()> rewarded, std::function<void(bool watched)> closed) override;
    void ShowBanner(bool top, float heightPixels) override;

    // The ad on screen, if any.
    bool IsShowing() const { return kind_ != Kind::None; }
    // The close button of the full-screen ad, once it can be pressed.
    engine::Button* CloseButton() const;

    void Awake() override;
    void Update() override;

    static void Fields(engine::FieldList<AdOverlay>& f);

private:
    enum class Kind { None, Interstitial, Rewarded };
    void Open(Kind kind);
    void Close();
    void ClickClose();
    const Words& WordsNow() const;

    Kind kind_ = Kind::None;
    float elapsed_ = 0.0f;  // seconds the ad has been up
    float length_ = 0.0f;   // seconds of the countdown or the video
    bool rewardGiven_ = false;
    size_t nextStill_ = 0;
    std::function<void()> closed_, rewarded_;
    std::function<void(bool)> rewardedClosed_;
    engine::GameObject* screen_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::GameObject* promo_ = nullptr;
    engine::Image* creative_ = nullptr;
    engine::Image* progress_ = nullptr;
    engine::Text* caption_ = nullptr;
    engine::Text* closeLabel_ = nullptr;
    engine::Text* bannerLabel_ = nullptr;
    engine::Text* bannerMark_ = nullptr;  // "Ad" in the banner's corner
    engine::Text* screenLabel_ = nullptr;
    engine::Button* close_ = nullptr;
};
