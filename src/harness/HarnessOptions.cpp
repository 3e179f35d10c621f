// Option parsing with a message for every mistake.
#include "harness/HarnessOptions.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "platform/app/App.h"
#include "services/ads/AdNetworksConfig.h"

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// strtof, as not every standard library has from_chars for floats; the whole text must be the number.
bool ParseNumber(const std::string& s, float& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size();
}

// "x,y,w,h", finite, with a positive width and height.
bool ParseSafeArea(const std::string& s, std::optional<std::array<float, 4>>& out) {
    std::array<float, 4> r{};
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? s.find(',', from) : s.size();
        if (comma == std::string::npos || !ParseNumber(s.substr(from, comma - from), r[i]) || !std::isfinite(r[i]))
            return false;
        from = comma + 1;
    }
    if (!(r[2] > 0.0f && r[3] > 0.0f)) return false;
    out = r;
    return true;
}

// The languages the game has texts in, by ISO 639-1 code.
constexpr std::pair<const char*, const char*> kGameLanguages[] = {{"en", "English"}, {"ja", "Japanese"}};

bool IsGameLanguage(const std::string& code) {
    for (const auto& [iso, name] : kGameLanguages)
        if (code == iso) return true;
    return false;
}

// "en (English) and ja (Japanese)", with `last` before the final language.
std::string GameLanguageList(const char* last) {
    std::string list;
    for (size_t i = 0; i < std::size(kGameLanguages); ++i) {
        if (i > 0) list += i + 1 == std::size(kGameLanguages) ? std::string(" ") + last + " " : std::string(", ");
        list += std::string(kGameLanguages[i].first) + " (" + kGameLanguages[i].second + ")";
    }
    return list;
}
}  // namespace

const char* HarnessOptions::Usage() {
    return "usage: flingdoll [OPTION]...\n"
           "Plays Fling Doll in a window; with --headless it runs without one, as the test harness.\n"
           "\n"
           "  --help, -h               this list, then stop\n"
           "  --headless               no window, GL or sound device; default: a window when there is a display\n"
           "  --frames N               run N frames, then stop; default: until the window closes (headless: 600)\n"
           "  --dt SECONDS             the time of one frame; default: 1/60 (a live game runs such frames against the clock)\n"
           "  --screen WxH             the screen size in pixels; default: 630x1120\n"
           "  --data-dir DIR           the data folder (save, settings, log), made when missing;\n"
           "                           default: ~/.local/share/FlingDoll/FlingDoll\n"
           "  --scene NAME             the first scene: B_Title, B_Game or StageCreater; default: B_Title\n"
           "  --stage N                the stage to play, from 1 (a locked one too); with --scene StageCreater\n"
           "                           the stage to edit; default: the save's first stage without stars\n"
           "  --lang CODE              the system language the game sees (en, ja or a locale like ja_JP.UTF-8);\n"
           "                           default: the system's\n"
           "  --input FILE             play scripted input (see docs/harness.md); default: none\n"
           "  --seed N                 the seed of the random source; default: 12345\n"
           "  --dump FILE              write the state dump after the last frame; default: none\n"
           "  --screenshot FILE        write the last frame as PNG (needs GL); default: none\n"
           "  --frames-out DIR         write every frame as DIR/frame_NNNNN.png (needs GL); default: none\n"
           "  --record FILE            write the run as a recording after the last frame; default: none\n"
           "  --replay FILE            run a recording again and compare every frame; default: none\n"
           "  --audio-out FILE.wav     render the run's sound into a WAV file; default: none\n"
           "  --safe-area X,Y,W,H      the screen's safe area in pixels, origin bottom-left; default: the whole screen\n"
           "  --ads CHOICE             the ad networks: config, always, never, fail or seed=N;\n"
           "                           default: config in a window, never headless\n"
           "  --assets DIR             the assets folder; default: the source tree's assets/\n";
}

std::optional<std::string> HarnessOptions::LanguageWarning() const {
    const std::string code = engine::App::LanguageOfLocale(language);
    if (language.empty() || IsGameLanguage(code)) return std::nullopt;
    return "the game has no texts in '" + language + "' and runs in English; its languages are " + GameLanguageList("and");
}

std::optional<std::string> HarnessOptions::Parse(const std::vector<std::string>& args, HarnessOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--debug-switch") o.debugSwitch = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return "--frames needs a whole number of frames";
        } else if (a == "--dt") {
            if (!value(v) || !ParseNumber(v, o.dt) || !(o.dt > 0.0f && o.dt <= 1.0f)) return "--dt needs seconds between 0 and 1";
        } else if (a == "--screen") {
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.screenWidth) ||
                !ParseNumber(v.substr(x + 1), o.screenHeight) || o.screenWidth < 1 || o.screenHeight < 1)
                return "--screen needs WIDTHxHEIGHT in pixels, like 630x1120";
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return "--data-dir needs a folder";
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return "--scene needs a scene name";
        } else if (a == "--stage") {
            if (!value(v) || !ParseNumber(v, o.stage) || o.stage < 1) return "--stage needs a stage number from 1";
        } else if (a == "--input") {
            if (!value(o.inputFile)) return "--input needs a file";
        } else if (a == "--seed") {
            unsigned s = 0;
            if (!value(v) || !ParseNumber(v, s)) return "--seed needs a whole number";
            o.seed = s;
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return "--dump needs a file";
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return "--screenshot needs a file";
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return "--assets needs a folder";
        } else if (a == "--lang") {
            if (!value(o.language) || engine::App::LanguageOfLocale(o.language).empty())
                return "--lang needs a language code: " + GameLanguageList("or");
        } else if (a == "--record") {
            if (!value(o.recordFile) || o.recordFile.empty()) return "--record needs a file";
        } else if (a == "--replay") {
            if (!value(o.replayFile) || o.replayFile.empty()) return "--replay needs a file";
        } else if (a == "--safe-area") {
            if (!value(v) || !ParseSafeArea(v, o.safeArea)) return "--safe-area needs X,Y,WIDTH,HEIGHT in pixels, like 0,0,630,1060";
        } else if (a == "--audio-out") {
            if (!value(o.audioOutFile) || o.audioOutFile.empty()) return "--audio-out needs a file";
        } else if (a == "--frames-out") {
            if (!value(o.framesOutDir) || o.framesOutDir.empty()) return "--frames-out needs a folder";
        } else if (a == "--refresh") {
            float hz = 0.0f;
            if (!value(v) || !ParseNumber(v, hz) || !(hz >= 1.0f && hz <= 1000.0f)) return "--refresh needs a display rate in hertz, from 1 to 1000";
            o.refreshHz = hz;
        } else if (a == "--ads") {
            if (!value(o.ads) || !AdNetworksConfig::IsChoice(o.ads)) return "--ads needs config, always, never, fail or seed=N";
        } else {
            return "unknown option '" + a + "'";
        }
    }
    if (!o.replayFile.empty() && !o.inputFile.empty()) return "--replay brings its own input; leave out --input";
    if (o.refreshHz > 0.0 && !o.headless) return "--refresh simulates a display for a --headless run; a window has its own";
    return std::nullopt;
}
