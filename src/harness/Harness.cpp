// The game's start-up and frame loop, with a window or headless.
#include "harness/Harness.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <fstream>

#include "front_end/COption.h"
#include "harness/HarnessAudio.h"
#include "harness/HeadlessGame.h"
#include "harness/RunTrace.h"
#include "harness/SimulatedDisplay.h"
#include "harness/WindowLoop.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/StateDump.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/systems/EngineSystems.h"

using namespace engine;

namespace {
// The input file: an array of events, or a recording, whose events are played.
std::optional<std::string> ReadScript(const std::string& path, ScriptedInput& script) {
    std::string error;
    std::optional<Json> j = ReadJsonFile(path, error);
    if (!j) return error;
    // An object without "events" is passed on whole, so ParseEvents gives the verdict on it.
    const Json& events = j->is_object() && j->contains("events") ? (*j)["events"] : *j;
    if (auto bad = script.ParseEvents(events)) return path + ": " + *bad;
    return std::nullopt;
}

// The window and its GL renderer, or nothing at all.
struct Graphics {
    // Declared before the renderer, so it is destroyed after it; Close keeps the same order,
    // because the renderer's GL objects belong to the window's context.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;

    bool Open(const HarnessOptions& o, bool hidden, std::string& error) {
        window = Window::Create({"Fling Doll", o.screenWidth, o.screenHeight, true, true, hidden}, error);
        if (!window) return false;
        renderer = Renderer::Create(error);
        if (!renderer) return false;
        const glm::ivec2 px = window->DrawableSize();
        // The drawable can have more pixels than the window size asked for, as on high-density
        // displays, so the screen takes the real size.
        Screen::SetSize(px.x, px.y);
        return true;
    }
    void Close() {
        renderer.reset();
        window.reset();
    }
};

// The frame just drawn as DIR/frame_NNNNN.png.
bool SaveFrame(Graphics& gfx, const std::string& dir, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
    std::string error;
    if (gfx.renderer->SaveScreenshot(dir + name, error)) return true;
    std::fprintf(stderr, "flingdoll: cannot write the frame: %s\n", error.c_str());
    return false;
}

// The run's whole log in the data folder, beside the save; the terminal hears only warnings and
// errors. In the browser the data folder is the page's storage, which the log stays out of.
struct LogFile {
    static constexpr const char* kName = "/flingdoll.log";
    LogFile() {
#ifndef __EMSCRIPTEN__
        const std::string path = AppPaths::persistentDataPath() + kName;
        if (!Debug::KeepInFile(path)) Debug::LogWarning("the log file " + path + " cannot be written; the log stays on screen");
#endif
    }
    ~LogFile() { Debug::KeepInFile(""); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
};

bool WriteDump(const std::string& path, const Engine& engine, const RunTrace& trace) {
    Json dump = StateDump::Make(engine);
    dump["replayHash"] = trace.HashHex();
    std::ofstream out(path);
    out << engine::DumpJson(dump, 1) << "\n";
    return static_cast<bool>(out);
}
}  // namespace

int RunGame(const HarnessOptions& given) {
    HarnessOptions o = given;
    // The local ad networks: the config file's behaviour in the window, off headless unless asked.
    if (o.ads.empty()) o.ads = o.headless || !Window::HasDisplay() ? "never" : "config";
    RunTrace trace;
    if (auto error = trace.Prepare(o)) {
        std::fprintf(stderr, "flingdoll: %s\n", error->c_str());
        return 2;
    }
    COption::AskForDebugSwitch(o.debugSwitch);
    // The graphics outlive the systems that draw with them.
    Graphics gfx;
    HeadlessGame::Setup setup;
    setup.assetsDir = o.assetsDir;
    setup.dataDir = o.dataDir;
    setup.screenWidth = o.screenWidth;
    setup.screenHeight = o.screenHeight;
    setup.language = o.language;
    setup.seed = o.seed;
    setup.ads = o.ads;
    HeadlessGame game(setup);
    if (auto warning = o.LanguageWarning()) Debug::LogWarning(*warning);
    if (o.safeArea) Screen::SetSafeArea({(*o.safeArea)[0], (*o.safeArea)[1], (*o.safeArea)[2], (*o.safeArea)[3]});
    if (game.error()) return 1;  // the reason is logged
    EngineSystems& systems = game.systems();
    Engine& engine = game.engine();
    LogFile logFile;

    if (!o.headless && !Window::HasDisplay()) {
        std::fprintf(stderr, "flingdoll: no display found (DISPLAY is not set); running headless instead.\n");
        o.headless = true;
        if (o.frames < 0) o.frames = 600;
    }
    if (!o.headless || !o.screenshotFile.empty() || !o.framesOutDir.empty()) {
        std::string error;
        if (!gfx.Open(o, o.headless, error)) {
            std::fprintf(stderr, "flingdoll: cannot open the window: %s\n", error.c_str());
            if (!o.screenshotFile.empty() || !o.framesOutDir.empty()) return 1;
            std::fprintf(stderr, "flingdoll: running headless instead.\n");
            gfx.Close();
            o.headless = true;
        }
    }
    game.app().SetHeadless(o.headless);
    // The title asks a desktop window for its size; a window opened at another --screen keeps it,
    // and the browser's page decides its canvas.
    struct ResolutionRequests {
        ~ResolutionRequests() { Screen::SetResolutionHandler(nullptr); }
    } resolutionRequests;
#ifndef __EMSCRIPTEN__
    if (!o.headless && gfx.window && o.screenWidth == HeadlessGame::kScreenWidth && o.screenHeight == HeadlessGame::kScreenHeight)
        Screen::SetResolutionHandler([&gfx](int width, int height, bool fullScreen) { gfx.window->SetSize(width, height, fullScreen); });
#endif

    HarnessAudio audio(systems);
    if (!audio.Open(o)) return 1;
    std::optional<std::string> inputError =
        o.inputFile.empty() ? std::nullopt : ReadScript(o.inputFile, systems.script);
    if (!inputError) inputError = trace.Attach(systems.input, systems.script, *systems.physics());
    if (inputError) {
        std::fprintf(stderr, "flingdoll: %s\n", inputError->c_str());
        return 2;
    }
    SceneRenderer* scene = gfx.renderer ? &systems.EnableRendering(*gfx.renderer) : nullptr;
    if (scene) scene->drawEveryFrame = !o.headless;

    if (auto error = game.Start(o.scene, o.stage)) {
        std::fprintf(stderr, "flingdoll: %s\n", error->c_str());
        return 2;
    }

    if (o.headless) {
        const int frames = o.frames >= 0 ? o.frames : 600;
        if (o.refreshHz > 0.0) {
            RunOnSimulatedDisplay(o.refreshHz, o.dt, frames, engine, systems.script, [&trace] { trace.AfterFrame(); });
        } else {
            for (int f = 0; f < frames; ++f) {
                engine.Frame(o.dt);
                trace.AfterFrame();
                if (!o.framesOutDir.empty()) {
                    scene->DrawFrame();
                    if (!SaveFrame(gfx, o.framesOutDir, f)) return 1;
                }
            }
        }
        if (scene) scene->DrawFrame();
    } else {
        // In the window a frame is drawn by the frame itself (a live game's last of a refresh; the
        // others are drawn here when they are wanted); it is read back before the swap.
        int frame = 0;
        bool framesWritten = true;
        RunWindowLoop(o, engine, systems.input, *gfx.window, *scene, [&] {
            trace.AfterFrame();
            if (o.framesOutDir.empty() || !framesWritten) return;
            if (!scene->drawEveryFrame) scene->DrawFrame();
            framesWritten = SaveFrame(gfx, o.framesOutDir, frame++);
        });
        if (!framesWritten) return 1;
    }
    if (!o.screenshotFile.empty() && gfx.renderer) {
        std::string error;
        if (!gfx.renderer->SaveScreenshot(o.screenshotFile, error)) {
            std::fprintf(stderr, "flingdoll: cannot write the screenshot: %s\n", error.c_str());
            return 1;
        }
    }
    if (!o.dumpFile.empty() && !WriteDump(o.dumpFile, engine, trace)) {
        std::fprintf(stderr, "flingdoll: cannot write the dump %s\n", o.dumpFile.c_str());
        return 1;
    }
    systems.DisableRendering();
    if (!audio.Close()) {
        std::fprintf(stderr, "flingdoll: cannot write the sound file %s\n", o.audioOutFile.c_str());
        return 1;
    }
    return trace.Finish();
}
