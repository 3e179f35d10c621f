// The running application: its platform, the system language, the product name and opening links.
#pragma once

#include <string>

#include "platform/app/SystemLanguage.h"
#include "platform/storage/LogSink.h"

namespace engine {

class App {
public:
    explicit App(LogSink log = {});

    // The application the game runs in, set by its start-up; null in tests that set none.
    static App* Current() { return current_; }
    static void SetCurrent(App* app) { current_ = app; }

    // "Linux", "Windows", "macOS", "Android" or "iOS"; SDL's own name for anything else.
    static std::string PlatformName();
    // Everything but Android and iOS.
    static bool IsDesktop();

    // The ISO 639-1 code of the user's first preferred language ("ja", "en"), or the override;
    // empty when the system does not say.
    std::string LanguageCode() const;
    SystemLanguage Language() const { return SystemLanguageOfCode(LanguageCode()); }
    // A locale such as "ja", "ja-JP" or "ja_JP.UTF-8" taken instead of the system's; empty clears it.
    void SetLanguageOverride(const std::string& locale);
    // The ISO 639-1 code at the head of a locale name; empty when it has none ("C", "POSIX").
    static std::string LanguageOfLocale(const std::string& locale);

    const std::string& ProductName() const { return productName_; }
    void SetProductName(const std::string& name) { productName_ = name; }

    // Passes http://, https:// and market:// addresses on to the system; refuses anything else with
    // a log line. Headless, nothing is opened and the request is logged. True when accepted.
    bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    void SetHeadless(bool headless) { headless_ = headless; }
    // The last address that passed the filter.
    const std::string& LastRequestedUrl() const { return lastUrl_; }

private:
    static inline App* current_ = nullptr;
    LogSink log_;
    std::string languageOverride_;  // ISO 639-1, empty when the system decides
    std::string productName_;
    std::string lastUrl_;
    bool headless_ = false;
};

}  // namespace engine
