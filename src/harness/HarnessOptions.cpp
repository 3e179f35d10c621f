// Option parsing with a message for every mistake.
#include "harness/HarnessOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/app/App.h"
#include "services/ads/AdNetworksConfig.h"

namespace {
// Turns the command line into a HarnessOptions and prints the help, both from one table whose rows
// carry the texts and a small reader function. Parse finds the row for an argument by name or
// alias and hands its reader the value; the reader stores it in the options and answers false when
// it is bad, which Parse turns into a message built from the same row. The number and safe-area
// parsers serve those readers and accept a text only when all of it is used. Rules that join two
// options wait until the last argument is read, so their order does not matter.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    // from_chars stops at the first character that does not fit and reports success for what came
    // before, so "12x" is refused only by the p == end test. It takes no leading blank or plus
    // sign, and an empty text is an error.
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// strtof, as not every standard library has from_chars for floats; the whole text must be the number.
bool ParseNumber(const std::string& s, float& out) {
    // strtof would skip leading blanks by itself. An empty text has to go here too: strtof would
    // consume nothing, leave end at the start, and the length test below would pass it as 0.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtof sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would spoil a good number.
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    // "nan" and "inf" get through here, so the callers bound the value themselves, with
    // comparisons that a NaN fails or with isfinite.
    return errno == 0 && end == s.c_str() + s.size();
}

// "x,y,w,h", finite, with a positive width and height.
bool ParseSafeArea(const std::string& s, std::optional<std::array<float, 4>>& out) {
    std::array<float, 4> r{};
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth number runs to the end of the text, so a fifth value is refused:
        // "0,0,630,1060,5" leaves "1060,5" for it. For "0,0,630,1060" the parts start at 0, 2, 4
        // and 8.
        const size_t comma = i < 3 ? s.find(',', from) : s.size();
        if (comma == std::string::npos || !ParseNumber(s.substr(from, comma - from), r[i]) || !std::isfinite(r[i]))
            return false;
        // After the first three numbers this is at most s.size(), so substr cannot throw; a
        // trailing comma just gives an empty part, which ParseNumber refuses.
        from = comma + 1;
    }
    if (!(r[2] > 0.0f && r[3] > 0.0f)) return false;
    // Stored only once all four values have passed, so a bad text leaves the earlier safe area as
    // it was.
    out = r;
    return true;
}
}  // namespace

// One row per option: the help and the parser both read it.
const std::vector<HarnessOption>& HarnessOptions::Table() {
    using O = HarnessOptions;
    // Built on the first call and kept for the life of the process. Most readers write straight
    // into the options before judging the value, so a refused one can stay behind: "--frames -5"
    // leaves frames at -5. The options are therefore of no use once Parse answers a message.
    static const std::vector<HarnessOption> table = {
        {"--help", "-h", "", "this list, then stop", "", "",
         [](const std::string&, O& o) { return o.help = true; }},
        {"--headless", "", "", "no window, GL or sound device", "a window when there is a display", "",
         [](const std::string&, O& o) { return o.headless = true; }},
        {"--frames", "", "N", "run N frames, then stop", "until the window closes (headless: 600)",
         "a whole number of frames", [](const std::string& v, O& o) { return ParseNumber(v, o.frames) && o.frames >= 0; }},
        {"--dt", "", "SECONDS", "the time of one frame", "1/60 (a live game runs such frames against the clock)",
         "seconds between 0 and 1", [](const std::string& v, O& o) { return ParseNumber(v, o.dt) && o.dt > 0.0f && o.dt <= 1.0f; }},
        {"--screen", "", "WxH", "the screen size in pixels", "630x1120", "WIDTHxHEIGHT in pixels, like 630x1120",
         [](const std::string& v, O& o) {
             // Split at the first small x: "630x1120" gives 630 and 1120, while "630x11x20" leaves
             // "11x20" for the height, which is refused.
             const size_t x = v.find('x');
             return x != std::string::npos && ParseNumber(v.substr(0, x), o.screenWidth) &&
                    ParseNumber(v.substr(x + 1), o.screenHeight) && o.screenWidth >= 1 && o.screenHeight >= 1;
         }},
        {"--data-dir", "", "DIR", "the data folder (save, settings, log), made when missing",
         "~/.local/share/FlingDoll/FlingDoll", "a folder", [](const std::string& v, O& o) { return !(o.dataDir = v).empty(); }},
        {"--scene", "", "NAME", "the first scene: B_Title, B_Game or StageCreater", "B_Title", "a scene name",
         [](const std::string& v, O& o) { return !(o.scene = v).empty(); }},
        {"--stage", "", "N", "the stage to play, from 1 (a locked one too); with --scene StageCreater the stage to edit",
         "the save's first stage without stars", "a stage number from 1",
         [](const std::string& v, O& o) { return ParseNumber(v, o.stage) && o.stage >= 1; }},
        {"--lang", "", "CODE", "the system language the game sees (en, ja or a locale like ja_JP.UTF-8)", "the system's",
         "a language code: en (English) or ja (Japanese)",
         [](const std::string& v, O& o) { return !engine::App::LanguageOfLocale(o.language = v).empty(); }},
        {"--input", "", "FILE", "play scripted input (see docs/harness.md)", "none", "a file",
         [](const std::string& v, O& o) {
             o.inputFile = v;
             return true;
         }},
        {"--seed", "", "N", "the seed of the random source", "12345", "a whole number",
         [](const std::string& v, O& o) {
             // Read into a plain number first, since the field is an optional: an unset seed stays
             // distinct from seed 0.
             unsigned s = 0;
             if (!ParseNumber(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--dump", "", "FILE", "write the state dump after the last frame", "none", "a file",
         [](const std::string& v, O& o) {
             o.dumpFile = v;
             return true;
         }},
        {"--screenshot", "", "FILE", "write the last frame as PNG (needs GL)", "none", "a file",
         [](const std::string& v, O& o) {
             o.screenshotFile = v;
             return true;
         }},
        {"--frames-out", "", "DIR", "write every frame as DIR/frame_NNNNN.png (needs GL)", "none", "a folder",
         [](const std::string& v, O& o) { return !(o.framesOutDir = v).empty(); }},
        {"--record", "", "FILE", "write the run as a recording after the last frame", "none", "a file",
         [](const std::string& v, O& o) { return !(o.recordFile = v).empty(); }},
        {"--replay", "", "FILE", "run a recording again and compare every frame", "none", "a file",
         [](const std::string& v, O& o) { return !(o.replayFile = v).empty(); }},
        {"--audio-out", "", "FILE.wav", "render the run's sound into a WAV file", "none", "a file",
         [](const std::string& v, O& o) { return !(o.audioOutFile = v).empty(); }},
        {"--safe-area", "", "X,Y,W,H", "the screen's safe area in pixels, origin bottom-left", "the whole screen",
         "X,Y,WIDTH,HEIGHT in pixels, like 0,0,630,1060", [](const std::string& v, O& o) { return ParseSafeArea(v, o.safeArea); }},
        {"--ads", "", "CHOICE", "the ad networks: config, always, never, fail or seed=N", "config in a window, never headless",
         "config, always, never, fail or seed=N",
         [](const std::string& v, O& o) { return AdNetworksConfig::IsChoice(o.ads = v); }},
        {"--refresh", "", "HZ", "headless: run through the live loop on a simulated display of HZ refreshes a second",
         "off: one frame a step", "a display rate in hertz, from 1 to 1000",
         [](const std::string& v, O& o) {
             // Read as a float to get the strtof overload; a double would pick the from_chars
             // template. The negated range test also refuses a NaN, and the lower bound of 1 keeps
             // 0 free to mean "off".
             float hz = 0.0f;
             if (!ParseNumber(v, hz) || !(hz >= 1.0f && hz <= 1000.0f)) return false;
             o.refreshHz = hz;
             return true;
         }},
        {"--debug-switch", "", "", "show the options' debug unlock-all switch", "off (a debug build always shows it)", "",
         [](const std::string&, O& o) { return o.debugSwitch = true; }},
        {"--assets", "", "DIR", "the assets folder", "the source tree's assets/", "a folder",
         [](const std::string& v, O& o) {
             // Empty is accepted and means the built-in folder, as when the option is left out.
             o.assetsDir = v;
             return true;
         }},
    };
    return table;
}

std::string HarnessOptions::Usage() {
    constexpr size_t kColumn = 27, kWidth = 118;  // where the help starts; where a line wraps
    std::string out = "usage: flingdoll [OPTION]...\n"
                      "Plays Fling Doll in a window; with --headless it runs without one, as the test harness.\n\n";
    for (const HarnessOption& option : Table()) {
        std::string head = "  " + option.name;
        if (!option.alias.empty()) head += ", " + option.alias;
        if (!option.argument.empty()) head += " " + option.argument;
        // The max keeps a long head from being cut by resize and leaves one blank after it. "
        // --screenshot FILE" has 19 characters and gets 8 blanks.
        head.resize(std::max(kColumn, head.size() + 1), ' ');
        std::string text = option.help;
        if (!option.byDefault.empty()) text += "; default: " + option.byDefault;
        // Word by word, continuation lines under the help's column.
        std::string line = head;
        size_t from = 0;
        while (from < text.size()) {
            size_t to = text.find(' ', from);
            if (to == std::string::npos) to = text.size();
            // "default:" stays on the line of what follows it.
            if (text.compare(from, to - from, "default:") == 0) to = std::min(text.find(' ', to + 1), text.size());
            const std::string word = text.substr(from, to - from);
            // The first test keeps a word that is too long for any line from pushing out an empty
            // line before it. Each word is added with a blank behind it, which is dropped again
            // when the line is written.
            if (line.size() > kColumn && line.size() + word.size() > kWidth) {
                line.pop_back();
                out += line + "\n";
                line = std::string(kColumn, ' ');
            }
            line += word + " ";
            from = to + 1;
        }
        line.pop_back();
        out += line + "\n";
    }
    return out;
}

// A warning and not a parse error: --lang refuses only a text that yields no language code at all,
// so a code other than en or ja passes Parse and is told about here.
std::optional<std::string> HarnessOptions::LanguageWarning() const {
    const std::string code = engine::App::LanguageOfLocale(language);
    if (language.empty() || code == "en" || code == "ja") return std::nullopt;
    return "the game has no texts in '" + language + "' and runs in English; its languages are en (English) and ja (Japanese)";
}

// Stops at the first mistake, with the options before it already stored. An option given twice
// keeps the later value, and --help only sets its flag, so a mistake after it is still reported.
std::optional<std::string> HarnessOptions::Parse(const std::vector<std::string>& args, HarnessOptions& o) {
    const std::vector<HarnessOption>& table = Table();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Names must match exactly, so "--frames=10" is unknown. Without the test for an empty
        // alias, an empty argument would match --headless, the first row that has none.
        const auto option = std::find_if(table.begin(), table.end(), [&](const HarnessOption& t) {
            return a == t.name || (!t.alias.empty() && a == t.alias);
        });
        if (option == table.end()) return "unknown option '" + a + "'";
        if (option->argument.empty()) {
            option->read("", o);
            continue;
        }
        // The bounds test comes first, so ++i never steps past the end. The next argument is taken
        // as the value even when it looks like an option: "--data-dir --headless" names a folder.
        if (i + 1 >= args.size() || !option->read(args[++i], o)) return option->name + " needs " + option->needs;
    }
    if (!o.replayFile.empty() && !o.inputFile.empty()) return "--replay brings its own input; leave out --input";
    // The reader accepts nothing below 1, so a rate above 0 means the option was given.
    if (o.refreshHz > 0.0 && !o.headless) return "--refresh simulates a display for a --headless run; a window has its own";
    return std::nullopt;
}
