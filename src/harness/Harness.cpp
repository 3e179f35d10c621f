// The game's start-up and frame loop, with or without a window.
#include "harness/Harness.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "GameComponents.h"
#include "game_flow/CParameter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/StateDump.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RegisterRender.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/AppPaths.h"
#include "platform/storage/PersistentData.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RegisterUi.h"

#ifndef FD_ASSET_DIR
#define FD_ASSET_DIR "assets"
#endif

using namespace engine;

namespace {
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

int RunGame(const HarnessOptions& o) {
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterGameComponents();
    Assets::SetRoot(o.assetsDir.empty() ? FD_ASSET_DIR : o.assetsDir);
    std::optional<PersistentData> data = PersistentData::Open("FlingDoll", "FlingDoll", o.dataDir);
    if (!data) return 1;  // the reason is logged
    AppPaths::SetPersistentDataPath(data->Path());
    Analytics analytics(data->Path(), [](const std::string& line) { Debug::Log(line); });
    Analytics::SetCurrent(&analytics);
    struct ClearOnExit {
        ~ClearOnExit() { Analytics::SetCurrent(nullptr); }
    } clearAnalytics;
    if (o.seed) Random::InitState(*o.seed);
    Screen::SetSize(o.screenWidth, o.screenHeight);

    Engine engine;
    Input input;
    ScriptedInput script(input);
    Tweens tweens;
    if (!o.inputFile.empty()) {
        auto text = ReadText(o.inputFile);
        if (!text) {
            std::fprintf(stderr, "flingdoll: cannot read the input file %s\n", o.inputFile.c_str());
            return 2;
        }
        if (auto error = script.Parse(*text)) {
            std::fprintf(stderr, "flingdoll: %s: %s\n", o.inputFile.c_str(), error->c_str());
            return 2;
        }
    }
    engine.AddSystem(&script);
    engine.AddSystem(&input);
    engine.AddSystem(&tweens);
    engine.SetSceneBuilder(&SceneLoader::BuildScene);

    if (!engine.LoadSceneNow(o.scene)) {
        std::fprintf(stderr, "flingdoll: no scene named %s\n", o.scene.c_str());
        return 2;
    }
    if (o.stage > 0) {
        // As stage select does: the catalogue's current stage, with its goal preview due.
        CParameter* catalogue = CParameter::FindOrMake();
        if (!catalogue || o.stage > catalogue->GetAllStageNum()) {
            std::fprintf(stderr, "flingdoll: there is no stage %d\n", o.stage);
            return 2;
        }
        catalogue->SetStageNo(o.stage - 1);
    }

    const int frames = o.frames >= 0 ? o.frames : 600;
    for (int f = 0; f < frames; ++f) engine.Frame(o.dt);

    if (!o.dumpFile.empty()) {
        std::ofstream out(o.dumpFile);
        out << StateDump::Make(engine).dump(1) << "\n";
        if (!out) {
            std::fprintf(stderr, "flingdoll: cannot write the dump %s\n", o.dumpFile.c_str());
            return 1;
        }
    }
    return 0;
}
