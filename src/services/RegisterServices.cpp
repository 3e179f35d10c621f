// Sound, languages, ads, logs, the promo video, the review prompt, the safe area: by name.
#include "services/RegisterServices.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "services/Ads.h"
#include "services/ads/AdOverlay.h"
#include "services/AdsScreenAdjust.h"
#include "services/CLogText.h"
#include "services/CMVideoPlayer.h"
#include "services/LocalizationImage.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"
#include "services/LogPanel.h"
#include "services/Review.h"
#include "services/SafeArea.h"
#include "services/SoundManager.h"
#include "services/SoundPlayerButton.h"

// Fills two name tables: ComponentRegistry ties a type name to its component class, and
// BindableMethods ties a type name and a method name to a member function. Scene data refers to
// both by these strings, so renaming a class or method in C++ must leave its string as the scenes
// spell it.
void RegisterServicesComponents() {
    engine::ComponentRegistry::Register<Ads>("Ads");
    engine::ComponentRegistry::Register<AdsScreenAdjust>("AdsScreenAdjust");
    engine::ComponentRegistry::Register<CLogText>("CLogText");
    engine::ComponentRegistry::Register<CMVideoPlayer>("CMVideoPlayer");
    engine::ComponentRegistry::Register<LocalizationImage>("LocalizationImage");
    engine::ComponentRegistry::Register<LocalizationManager>("LocalizationManager");
    engine::ComponentRegistry::Register<LocalizationText>("LocalizationText");
    engine::ComponentRegistry::Register<LogPanel>("LogPanel");
    engine::ComponentRegistry::Register<Review>("Review");
    engine::ComponentRegistry::Register<SafeArea>("SafeArea");
    engine::ComponentRegistry::Register<SoundManager>("SoundManager");
    engine::ComponentRegistry::Register<SoundPlayerButton>("SoundPlayerButton");
    engine::ComponentRegistry::Register<AdOverlay>("AdOverlay");
    // A binding is found by the pair of names, and the first of them repeats the name its
    // component is registered under above.
    engine::BindableMethods::Add("SoundPlayerButton", "Play", &SoundPlayerButton::Play);
    engine::BindableMethods::Add("CMVideoPlayer", "OpenAppLink", &CMVideoPlayer::OpenAppLink);
    // These two are the answers to the review window: the first records the choice and opens the
    // store link, the second only closes the window.
    engine::BindableMethods::Add("Review", "ReviewWriteTouch", &Review::ReviewWriteTouch);
    engine::BindableMethods::Add("Review", "ReviewLaterTouch", &Review::ReviewLaterTouch);
}
