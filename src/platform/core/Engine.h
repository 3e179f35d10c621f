// The frame loop, the loaded scenes and object lifetimes. One Engine runs at a time (Engine::Current()).
// EngineSystems (platform/systems) builds the engine with its systems; the systems named below are
// the ones it runs, in this order within each moment.
//
// One frame, in this order:
//   1. BeginFrame: the input script feeds the frame's events, input gathers them, the UI turns
//      pointers into clicks, drags and scrolls;
//   2. Start for components that have not started; then as many fixed steps as the accumulated
//      time asks (0.02 s each, at most ten; a longer stall drops the rest): FixedUpdate on all (the puppet's
//      muscles and pins among them), the physics step (bodies synced in, the Bullet step, poses
//      written back, triggers and collisions told), routines waiting for the end of the fixed step;
//   3. Start for components that have not started; Update on all; routines waiting on frames or
//      seconds; tweens advance;
//   4. LateUpdate on all; the animators evaluate with their IK pass; then each camera brain places
//      its camera (a system of its own, joined at its Awake);
//   5. Render: audio sources are sent to the device and time moves on, then the scene is drawn;
//   6. deferred destroys, then requested scene loads (sceneLoaded follows the new scene's Awake/OnEnable).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace engine {

class Engine {
public:
    using SceneBuilder = std::function<bool(Scene& scene)>;  // fills a new scene by its name; false if unknown
    using SceneLoadedHandler = std::function<void(Scene& scene, LoadSceneMode mode)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    void Frame(float dt);

    // Scenes.
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    // Loads at the end of the current frame; Single replaces every loaded scene.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads alone in the background: ready at the end of the next frame.
    void LoadSceneAsync(const std::string& name);
    // Loads now (start-up and tests).
    bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene& ActiveScene();
    Scene& PersistentScene() { return *persistent_; }
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    Scene* FindScene(const std::string& name) const;
    // The handler lives as long as its owner.
    void AddSceneLoadedHandler(Object& owner, SceneLoadedHandler handler);

    // Objects.
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Starts the lifecycle of an object built by a loader (Awake/OnEnable when active).
    void BringToLife(GameObject& root);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(GameObject& object);

    // Every component of type T on an active object not about to be destroyed, in scene order then
    // hierarchy order (the persistent scene last).
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        const std::vector<void*>& found = OfType(typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    RoutineScheduler& Routines() { return routines_; }
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Focus change of the application window.
    void SetFocus(bool focus);

    // Called by GameObject and Behaviour when flags change.
    void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void OnEnabledChanged(Behaviour& behaviour);

private:
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void RunStarts();
    void CallOnAll(FrameHook hook);
    // The enabled components of live, active objects in walk order, all of them and those whose
    // class defines each frame hook; kept while the scenes do not change; a holder keeps its lists
    // through changes.
    struct LiveComponents {
        std::vector<Ref<Component>> all;
        std::vector<Ref<Component>> fixedUpdate, update, lateUpdate;
    };
    using LiveList = std::shared_ptr<const LiveComponents>;
    const LiveList& Live() const;
    void CollectLive(std::vector<Ref<Component>>& out) const;
    template <class Enter, class Visit>
    void WalkObjects(Enter enter, Visit visit) const;
    // The active objects not about to be destroyed, in walk order, kept the same way.
    const std::vector<GameObject*>& ActiveObjects() const;
    // The components of ActiveObjects() that `match` finds to be of one type, kept the same way.
    const std::vector<void*>& OfType(std::type_index type, void* (*match)(Component&)) const;
    void FlushDestroys();
    void ProcessSceneLoads();
    void BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadScene(Scene& scene);
    std::unique_ptr<GameObject> Detach(GameObject& object);

    struct LoadRequest {
        std::string name;
        LoadSceneMode mode;
        int framesLeft;
    };
    struct LoadedHandler {
        Ref<Object> owner;
        SceneLoadedHandler fn;
    };

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    SceneBuilder sceneBuilder_;
    std::vector<LoadRequest> loadRequests_;
    std::vector<LoadedHandler> loadedHandlers_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<EngineSystem*> systems_;
    mutable LiveList live_;
    mutable uint64_t liveVersion_ = 0;
    // The scenes' version when a pass found nothing left to start: nothing can be until they change.
    uint64_t startedVersion_ = UINT64_MAX;
    mutable std::vector<GameObject*> active_objects_;
    mutable uint64_t activeVersion_ = 0;
    mutable bool activeValid_ = false;
    struct TypeList {
        uint64_t version = 0;
        std::vector<void*> found;
    };
    mutable std::unordered_map<std::type_index, TypeList> ofType_;
    RoutineScheduler routines_;
    double fixedAccumulator_ = 0.0;
};

// Unity-style shorthands for the game.
inline void Destroy(GameObject* o) { Engine::Current().Destroy(o); }
inline void DestroyImmediate(GameObject* o) { Engine::Current().DestroyImmediate(o); }
inline void DontDestroyOnLoad(GameObject& o) { Engine::Current().DontDestroyOnLoad(o); }

}  // namespace engine
