// The engine and the systems it runs, built in one place and called in the frame order:
//   BeginFrame:      the input script, input, the UI's pointer events;
//   PhysicsStep:     physics (the step, its triggers and collisions);
//   AfterUpdate:     tweens;
//   AfterLateUpdate: animation with its IK pass (camera brains follow with their own hook);
//   Render:          audio, then the scene renderer.
// The puppet and the camera rig are components and run from the object hooks. Physics, UI,
// animation, audio and drawing are switched on by whoever runs the engine; input, its script and
// tweens are always there. Storage opens the data folder, with analytics and the settings in it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SceneRenderer.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEventSystem.h"

namespace engine {

class EngineSystems final : private EngineSystem {
public:
    struct Options {
        bool physics = false;
        bool ui = false;
        bool animation = false;
    };
    // Every system a game frame uses.
    static Options All() { return {true, true, true}; }

    EngineSystems();  // input, its script and tweens alone
    explicit EngineSystems(Options options);
    ~EngineSystems() override;
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    void Frame(float dt) { engine.Frame(dt); }

    PhysicsSystem& EnablePhysics();
    UiEventSystem& EnableUi();
    AnimatorSystem& EnableAnimation();
    // Sources play on the device when there is one; the sink hears a loopback device's mix.
    AudioSystem& EnableAudio(AudioDevice* device = nullptr, AudioSystem::Sink sink = {});
    void DisableAudio();
    // Drawing through a renderer that outlives these systems.
    SceneRenderer& EnableRendering(Renderer& renderer);
    void DisableRendering();

    // The data folder: the platform's own for the organisation and the game (or the given folder),
    // with analytics and the settings store in it; false when it cannot be made (the reason is logged).
    bool OpenStorage(const std::string& org, const std::string& app, const std::string& folder, LogSink log = {});
    // A given data folder without analytics or settings (tests, benchmarks).
    void UseDataFolder(const std::string& folder);

private:
    // The stores outlive the engine, so objects going away at the end may still use them.
    struct CurrentStores {
        std::unique_ptr<Analytics> analytics;
        std::unique_ptr<SettingsStore> settings;
        ~CurrentStores();
    };
    std::optional<PersistentData> storage_;
    CurrentStores stores_;

public:
    Engine engine;
    Input input;
    ScriptedInput script{input};
    Tweens tweens;
    PhysicsSystem* physics() { return physics_.get(); }
    UiEventSystem* ui() { return ui_.get(); }
    AnimatorSystem* animation() { return animation_.get(); }
    AudioSystem* audio() { return audio_.get(); }
    SceneRenderer* renderer() { return renderer_.get(); }

private:
    void BeginFrame() override;
    void PhysicsStep() override;
    void AfterUpdate() override;
    void AfterLateUpdate() override;
    void Render() override;

    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<UiEventSystem> ui_;
    std::unique_ptr<AnimatorSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SceneRenderer> renderer_;
};

}  // namespace engine
