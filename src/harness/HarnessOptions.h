// Command-line options of the game and its headless harness.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/DesignScreen.h"

struct HarnessOptions;

// One command-line option: its help and how its value is read.
struct HarnessOption {
    std::string name;      // "--frames"
    std::string alias;     // "-h"; empty: none
    std::string argument;  // the value's placeholder, "N"; empty: a switch without a value
    std::string help;      // what it does
    std::string byDefault; // the default; empty: none to tell
    std::string needs;     // what a bad value lacks: "--frames needs <this>"
    std::function<bool(const std::string& value, HarnessOptions& out)> read;  // false: a bad value
};

struct HarnessOptions {
    bool headless = false;
    int frames = -1;            // -1: until the window closes (headless: 600)
    float dt = 1.0f / 60.0f;    // seconds per frame
    int screenWidth = static_cast<int>(DesignScreen::kWidth), screenHeight = static_cast<int>(DesignScreen::kHeight);
    std::string dataDir;        // empty: the per-user data folder
    std::string scene = "B_Title";
    int stage = 0;              // 1-based; 0: the catalogue's own choice
    std::string inputFile;
    std::optional<unsigned> seed;
    std::string dumpFile;
    std::string screenshotFile;
    std::string assetsDir;      // empty: the built-in assets folder
    std::string language;       // "ja", "en"...: instead of the system's language
    std::string recordFile;     // write the run as a recording
    std::string replayFile;     // run a recording again and compare it frame by frame
    std::optional<std::array<float, 4>> safeArea;  // x, y, width, height in pixels; none: the whole screen
    std::string audioOutFile;   // the mixed sound as WAV, rendered in step with the frames
    std::string framesOutDir;   // every frame as DIR/frame_NNNNN.png (needs GL)
    std::string ads;            // the ad networks' behaviour: config, always, never, fail or seed=N; empty: config (headless: never)
    double refreshHz = 0.0;     // headless: run through the live loop on a display of this rate; 0: one frame a step
    bool debugSwitch = false;   // show the options' debug unlock-all switch
    bool help = false;

    // Parses argv; on a bad option answers the message to print.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, HarnessOptions& out);
    // Every option, in the help's order.
    static const std::vector<HarnessOption>& Table();
    // The help: a line per option with what it does and its default.
    static std::string Usage();
    // Why the game will not speak the --lang language, or none.
    std::optional<std::string> LanguageWarning() const;
};
