// The running application: its platform, the system language, the product name and opening links.
#include "platform/app/App.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include <SDL.h>

namespace engine {
namespace {

// Keeps what the game knows of its surroundings: platform name, language and the last link asked
// for. A set language override wins over the system's preferred locales, and both pass through the
// same two-letter reduction, so callers see one form. Links must pass a filter on scheme and
// characters before they are recorded, and only then are they logged (headless) or given to SDL.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test comes first because std::equal reads prefix.size() characters of the text.
    // Only the text is lowered, so the prefix must be given in lower case.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) { return Lower(t) == p; });
}

}  // namespace

App::App(LogSink log) : log_(std::move(log)) {}

std::string App::PlatformName() {
    const std::string sdlName = SDL_GetPlatform();
    return sdlName == "Mac OS X" ? "macOS" : sdlName;
}

bool App::IsDesktop() {
    const std::string name = PlatformName();
    return name != "Android" && name != "iOS";
}

std::string App::LanguageOfLocale(const std::string& locale) {
    // "ja_JP.UTF-8" is cut at index 2 to "ja"; without a separator the whole string is taken.
    const size_t end = locale.find_first_of("-_.@");
    const std::string head = locale.substr(0, end);
    if (head.size() != 2 || !std::all_of(head.begin(), head.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
        return {};
    }
    return {Lower(head[0]), Lower(head[1])};
}

std::string App::LanguageCode() const {
    if (!languageOverride_.empty()) {
        return languageOverride_;
    }
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) {
        return {};
    }
    // The code is copied out before SDL_free releases the list its text belongs to.
    const std::string code = locales[0].language ? LanguageOfLocale(locales[0].language) : std::string();
    SDL_free(locales);
    return code;
}

// Kept already reduced, so a name without a two-letter head, such as "C", also clears the
// override.
void App::SetLanguageOverride(const std::string& locale) { languageOverride_ = LanguageOfLocale(locale); }

bool App::IsOpenableUrl(const std::string& url) {
    constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "market://"};
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    });
    return plain && std::any_of(kSchemes.begin(), kSchemes.end(), [&url](std::string_view scheme) {
               return url.size() > scheme.size() && StartsWithNoCase(url, scheme);
           });
}

bool App::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LogLine(log_, "app: refused to open \"" + url + "\": only http, https and market links are opened");
        return false;
    }
    // Recorded before the attempt, so a headless request or a failed opening still shows up here.
    lastUrl_ = url;
    if (headless_) {
        LogLine(log_, "app: headless, not opening " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogLine(log_, "app: cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
