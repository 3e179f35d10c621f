/*
 * Builds the optional systems on request and passes each engine hook on to those that exist. The
 * constructor registers this object with the engine, whose frame then comes back through
 * BeginFrame, PhysicsStep and the later hooks; a system that was not enabled is skipped. Switching
 * on drawing also installs the debug overlay as DebugDraw's painter, and opening storage publishes
 * the analytics and settings stores through static pointers. Those pointers reach beyond this
 * object, so they are cleared again on the way out.
 */
#include "platform/systems/EngineSystems.h"

#include "platform/core/AppPaths.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/DebugDraw.h"
#include "platform/systems/DebugOverlay.h"

namespace engine {

EngineSystems::EngineSystems() : EngineSystems(Options{}) {}

EngineSystems::EngineSystems(Options options) {
    engine.AddSystem(this);
    engine.SetSceneBuilder(&SceneLoader::BuildScene);
    if (options.physics) EnablePhysics();
    if (options.ui) EnableUi();
    if (options.animation) EnableAnimation();
}

EngineSystems::~EngineSystems() {
    // The painter is cleared only if this object still has drawing on, so one set elsewhere is
    // left alone. The engine must let go of this object here, before the systems its hooks use are
    // destroyed.
    if (renderer_) DebugDraw::SetPainter(nullptr);
    engine.RemoveSystem(this);
}

// This body runs before the members are freed, so the static pointers never point at a destroyed
// store. A store that was not made here leaves its pointer untouched.
EngineSystems::CurrentStores::~CurrentStores() {
    if (analytics) Analytics::SetCurrent(nullptr);
    if (settings) SettingsStore::SetCurrent(nullptr);
}

PhysicsSystem& EngineSystems::EnablePhysics() {
    // A second call returns the system already running, with its state, so references handed out
    // earlier stay valid.
    if (!physics_) physics_ = std::make_unique<PhysicsSystem>();
    return *physics_;
}

UiEventSystem& EngineSystems::EnableUi() {
    if (!ui_) ui_ = std::make_unique<UiEventSystem>();
    return *ui_;
}

AnimatorSystem& EngineSystems::EnableAnimation() {
    if (!animation_) animation_ = std::make_unique<AnimatorSystem>();
    return *animation_;
}

AudioSystem& EngineSystems::EnableAudio(AudioDevice* device, AudioSystem::Sink sink) {
    // Assignment alone would build the new system while the old one was still alive.
    audio_.reset();  // one audio system at a time
    audio_ = std::make_unique<AudioSystem>(device, std::move(sink));
    return *audio_;
}

void EngineSystems::DisableAudio() { audio_.reset(); }

SceneRenderer& EngineSystems::EnableRendering(Renderer& renderer) {
    renderer_ = std::make_unique<SceneRenderer>(renderer);
    DebugDraw::SetPainter(&DrawDebugOverlay);
    return *renderer_;
}

void EngineSystems::DisableRendering() {
    DebugDraw::SetPainter(nullptr);
    renderer_.reset();
}

bool EngineSystems::OpenStorage(const std::string& org, const std::string& app, const std::string& folder,
                                LogSink log) {
    storage_ = PersistentData::Open(org, app, folder);
    // On failure the data path and the stores stay as they were.
    if (!storage_) return false;
    AppPaths::SetPersistentDataPath(storage_->Path());
    stores_.analytics = std::make_unique<Analytics>(storage_->Path(), log);
    Analytics::SetCurrent(stores_.analytics.get());
    stores_.settings = std::make_unique<SettingsStore>(storage_->Path(), std::move(log));
    SettingsStore::SetCurrent(stores_.settings.get());
    return true;
}

void EngineSystems::UseDataFolder(const std::string& folder) { AppPaths::SetPersistentDataPath(folder); }

void EngineSystems::BeginFrame() {
    script.BeginFrame();  // feeds the frame's events before input reads them
    input.BeginFrame();
    if (ui_) ui_->BeginFrame();
    if (Input::GetKeyDown("F1")) DebugDraw::SetEnabled(!DebugDraw::enabled());  // the debug lines
}

void EngineSystems::PhysicsStep() {
    if (physics_) physics_->PhysicsStep();
}

void EngineSystems::AfterUpdate() { tweens.AfterUpdate(); }

void EngineSystems::AfterLateUpdate() {
    if (animation_) animation_->AfterLateUpdate();
}

void EngineSystems::Render() {
    if (audio_) audio_->Render();
    if (renderer_) renderer_->Render();
}

}  // namespace engine
