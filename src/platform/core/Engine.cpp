// The frame loop and scene switching.
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/HierarchyVersion.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// Runs the frame loop and owns the scenes, the lifecycle of their objects and their deferred
// destruction. Frame calls systems, hooks and routines in a fixed order and leaves queued destroys
// and scene loads to its end. HierarchyVersion is the shared signal: changes made here raise it,
// and the lists cached by Live, ActiveObjects and OfType are rebuilt when their version is out of
// date. Callbacks may change the scenes, so the loops that call them work on Ref snapshots and
// check an entry again before using it.
Engine* g_current = nullptr;
// Without a cap, a slow frame would need more fixed steps in the next one, which would make that
// one slower still.
constexpr int kMaxFixedStepsPerFrame = 10;
}  // namespace

Engine::Engine() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    assert(!g_current && "one Engine at a time");
    g_current = this;
    Time::deltaTime_ = Time::frameDelta_ = Time::time_ = 0.0f;
    Time::frameCount_ = 0;
    Time::inFixed_ = false;
}

Engine::~Engine() {
    // Tear down as at application end: every object gets OnDisable and OnDestroy.
    loadRequests_.clear();
    // Newest scene first and the persistent one last. OnDisable and OnDestroy run here and may ask
    // for the current engine, so g_current is cleared only after the last object is gone.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) UnloadScene(**it);
    UnloadScene(*persistent_);
    scenes_.clear();
    HierarchyVersion::Changed();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current);
    return *g_current;
}
bool Engine::Exists() { return g_current != nullptr; }

// ---- the frame ------------------------------------------------------------------------------

void Engine::Frame(float dt) {
    for (auto* s : systems_) s->BeginFrame();

    // Start has to come before a component's first FixedUpdate, and CallOnAll passes over
    // components that haven't started.
    RunStarts();
    fixedAccumulator_ += dt;
    const double fixedDt = Time::fixedDeltaTime();
    int steps = 0;
    // The 1e-9 absorbs rounding, so a step that is due isn't put off to the next frame. With a
    // fixed step of 0.02 and dt 0.05, two steps run and 0.01 is carried over.
    while (fixedAccumulator_ + 1e-9 >= fixedDt && steps < kMaxFixedStepsPerFrame) {
        Time::inFixed_ = true;
        // Code run within the step reads the fixed step as its delta time; the frame's own value
        // is put back before Update.
        Time::deltaTime_ = Time::fixedDeltaTime();
        CallOnAll(kFixedUpdateHook);
        for (auto* s : systems_) s->PhysicsStep();
        routines_.ResumeFixed();
        Time::inFixed_ = false;
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;  // a long stall: drop the backlog

    Time::deltaTime_ = Time::frameDelta_ = dt;
    Time::time_ += dt;
    // Run again for components woken during the fixed steps, so that their Start also precedes
    // their first Update.
    RunStarts();
    CallOnAll(kUpdateHook);
    routines_.ResumeFrame();
    for (auto* s : systems_) s->AfterUpdate();

    CallOnAll(kLateUpdateHook);
    for (auto* s : systems_) s->AfterLateUpdate();

    for (auto* s : systems_) s->Render();

    // Destroyed objects last through rendering and are gone before a new scene is built.
    FlushDestroys();
    ProcessSceneLoads();
    ++Time::frameCount_;
}

// Visits inactive objects too, parents before children. It walks the real lists without a
// snapshot, so fn must not add, remove or move objects.
void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
        fn(go);
        for (int i = 0; i < go.transform().childCount(); ++i) walk(go.transform().GetChild(i)->gameObject());
    };
    for (auto& s : scenes_)
        for (auto& r : s->roots_) walk(*r);
    for (auto& r : persistent_->roots_) walk(*r);
}

// A rebuild makes a new list instead of refilling the old one, so a caller that holds the returned
// pointer can go on looping while a hook changes the scenes and asks for the list again.
const Engine::LiveList& Engine::Live() const {
    if (!live_ || liveVersion_ != HierarchyVersion::Now()) {
        auto fresh = std::make_shared<LiveComponents>();
        CollectLive(fresh->all);
        for (const Ref<Component>& ref : fresh->all) {
            const uint8_t hooks = ref.Get()->frameHooks_;
            if (hooks & kFixedUpdateHook) fresh->fixedUpdate.push_back(ref);
            if (hooks & kUpdateHook) fresh->update.push_back(ref);
            if (hooks & kLateUpdateHook) fresh->lateUpdate.push_back(ref);
        }
        live_ = std::move(fresh);
        liveVersion_ = HierarchyVersion::Now();
    }
    return live_;
}

// Every object of the loaded scenes and then the persistent one, parents before children in child
// order; below an object that `enter` refuses nothing is visited.
template <class Enter, class Visit>
void Engine::WalkObjects(Enter enter, Visit visit) const {
    std::vector<GameObject*> stack;
    auto walk = [&](const std::vector<std::unique_ptr<GameObject>>& roots) {
        // Pushed in reverse so that the first root is popped first. For roots A and B the stack
        // holds B below A, and A's children then land above B, so A's whole subtree is visited
        // before B.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!enter(*go)) continue;
            visit(*go);
            auto& kids = go->transform_->children_;
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
        }
    };
    for (auto& sc : scenes_) walk(sc->roots_);
    walk(persistent_->roots_);
}

const std::vector<GameObject*>& Engine::ActiveObjects() const {
    // activeValid_ covers the first call, when no version has been stored yet.
    if (activeVersion_ == HierarchyVersion::Now() && activeValid_) return active_objects_;
    active_objects_.clear();
    WalkObjects([](const GameObject& go) { return go.activeSelf_; },  // nor anything below it
                [&](GameObject& go) {
                    if (!go.destroyQueued_) active_objects_.push_back(&go);
                });
    activeVersion_ = HierarchyVersion::Now();
    activeValid_ = true;
    return active_objects_;
}

// match returns the component as a pointer to the wanted type, or null, so the search needs no
// knowledge of that type. The returned vector is cleared and refilled after a change, so a caller
// must not loop over it while changing the hierarchy and asking again.
const std::vector<void*>& Engine::OfType(std::type_index type, void* (*match)(Component&)) const {
    // Called first because it brings activeVersion_ up to date, and the cached list is compared
    // with that.
    const std::vector<GameObject*>& objects = ActiveObjects();
    TypeList& list = ofType_[type];
    if (list.version == activeVersion_ && list.version != 0) return list.found;
    list.found.clear();
    for (GameObject* go : objects)
        for (auto& c : go->components_)
            if (void* p = match(*c)) list.found.push_back(p);
    list.version = activeVersion_;
    return list.found;
}

void Engine::CollectLive(std::vector<Ref<Component>>& out) const {
    out.clear();
    // Roots of a new scene that BringToLife hasn't reached yet are not lifecycleLive_ and stay
    // out. Objects queued for destruction stay in until the flush, so they go on receiving hooks
    // for the rest of the frame.
    WalkObjects([](const GameObject& go) { return go.activeSelf_ && go.lifecycleLive_; },
                [&](GameObject& go) {
                    for (auto& c : go.components_)
                        if (c->IsEnabled()) out.emplace_back(c.get());
                });
}

void Engine::RunStarts() {
    // Waking, enabling and activating all change the scenes' version.
    if (startedVersion_ == HierarchyVersion::Now()) return;
    const uint64_t before = HierarchyVersion::Now();
    const LiveList pending = Live();  // held: a Start may change the scenes
    for (auto& ref : pending->all) {
        Component* c = ref.Get();
        if (!c || c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // Only a pass during which nothing changed settles this version. If a Start woke or enabled
    // something, the next RunStarts looks through the list again.
    if (HierarchyVersion::Now() == before) startedVersion_ = before;
}

void Engine::CallOnAll(FrameHook which) {
    const LiveList live = Live();  // held: a hook may change the scenes
    const uint64_t built = HierarchyVersion::Now();
    // These point to virtual functions, so calling through them reaches each class's own override.
    void (Component::*hook)() = which == kFixedUpdateHook ? &Component::FixedUpdate
                                : which == kUpdateHook    ? &Component::Update
                                                          : &Component::LateUpdate;
    const std::vector<Ref<Component>>& list = which == kFixedUpdateHook ? live->fixedUpdate
                                              : which == kUpdateHook    ? live->update
                                                                        : live->lateUpdate;
    for (auto& ref : list) {
        Component* c = ref.Get();
        // A component woken after the last RunStarts waits until it has had its Start.
        if (!c || !c->started_) continue;
        // While nothing has changed, everything listed is still active and enabled.
        if (HierarchyVersion::Now() != built && !c->IsActiveAndEnabled()) continue;
        (c->*hook)();
    }
}

// Components that are awake but not yet started are told as well, so OnApplicationFocus can come
// before Start.
void Engine::SetFocus(bool focus) {
    std::vector<Ref<Component>> live;
    CollectLive(live);
    for (auto& ref : live)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationFocus(focus);
}

// Systems run in the order they were added and aren't owned, so one must be removed before it is
// deleted. Adding or removing changes the vector Frame is looping over and must not happen inside
// a system's hook.
void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---- lifecycle ------------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
    GameObject* go;
    if (parent) {
        auto owned = std::make_unique<GameObject>(name);
        go = owned.get();
        go->scene_ = parent->gameObject().scene_;
        owned->transform_->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        HierarchyVersion::Changed();
    } else {
        go = ActiveScene().CreateRoot(name);
    }
    // Marked at once because no BringToLife follows for an object made this way.
    go->lifecycleLive_ = true;
    HierarchyVersion::Changed();
    return go;
}

void Engine::BringToLife(GameObject& root) {
    std::function<void(GameObject&)> mark = [&](GameObject& go) {
        go.lifecycleLive_ = true;
        for (auto& k : go.transform_->children_) mark(*k);
    };
    // The whole tree is marked before anything wakes, so an Awake that switches an object or
    // behaviour further down isn't ignored by OnActiveChanged or OnEnabledChanged.
    mark(root);
    HierarchyVersion::Changed();
    if (root.activeInHierarchy()) Activate(root);
}

// Goes through the objects parents first and finishes one component before the next: Awake if it
// hasn't had it, then OnEnable if it is enabled. A disabled behaviour is still woken.
void Engine::Activate(GameObject& root) {
    // Snapshot first: Awake and OnEnable may change the hierarchy.
    std::vector<Ref<GameObject>> objects;
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        // An inactive child and everything below it is left asleep until it is activated itself.
        if (!go.activeSelf_) return;
        objects.emplace_back(&go);
        for (auto& k : go.transform_->children_) collect(*k);
    };
    collect(root);
    for (auto& ref : objects) {
        GameObject* go = ref.Get();
        if (!go || !go->activeInHierarchy() || go->destroyQueued_) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.Get();
            if (!c || !go->activeInHierarchy()) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            c = cref.Get();  // Awake may have destroyed it
            if (c && c->IsEnabled() && !c->enabledNotified_ && go->activeInHierarchy()) {
                // Set before the call, so a behaviour that switches itself off inside OnEnable
                // still gets the matching OnDisable.
                c->enabledNotified_ = true;
                c->OnEnable();
            }
        }
    }
}

void Engine::Deactivate(GameObject& root) {
    std::vector<Ref<Component>> comps;
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        // Inactive branches are collected too: enabledNotified_ alone tells which components are
        // still owed an OnDisable, whatever the active flags say by now.
        for (auto& c : go.components_) comps.emplace_back(c.get());
        for (auto& k : go.transform_->children_) collect(*k);
    };
    collect(root);
    for (auto& cref : comps) {
        Component* c = cref.Get();
        if (c && c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->OnDisable();
        }
    }
}

void Engine::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
    // Objects of a scene still being built get no callbacks here; BringToLife wakes them later
    // according to their final state.
    if (!object.lifecycleLive_) return;
    const bool now = object.activeInHierarchy();
    if (now && !wasActiveInHierarchy) Activate(object);
    if (!now && wasActiveInHierarchy) Deactivate(object);
}

void Engine::OnEnabledChanged(Behaviour& b) {
    GameObject& go = b.gameObject();
    if (!go.lifecycleLive_ || !go.activeInHierarchy()) return;
    if (b.enabled() && !b.enabledNotified_) {
        // Another component's Awake can switch this one on before Activate has reached it. It is
        // then woken here, and Activate later finds both flags set and calls nothing twice.
        if (!b.awoken_) {
            b.awoken_ = true;
            b.Awake();
        }
        b.enabledNotified_ = true;
        b.OnEnable();
    } else if (!b.enabled() && b.enabledNotified_) {
        b.enabledNotified_ = false;
        b.OnDisable();
    }
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    // Keeps the object from being queued twice and takes it out of ActiveObjects at once, while
    // its actual end waits for FlushDestroys.
    object->destroyQueued_ = true;
    HierarchyVersion::Changed();
    destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    // An object's transform can't be destroyed on its own.
    if (component && component != &component->transform()) destroyComponents_.emplace_back(component);
}

// Takes the object out of its parent's or scene's list and hands over ownership. DestroyImmediate
// lets the result go, which deletes the tree, and DontDestroyOnLoad puts it in another scene.
std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
        if (it == list.end()) return nullptr;
        // Moved out before the erase, which would otherwise delete the object.
        auto owned = std::move(*it);
        list.erase(it);
        HierarchyVersion::Changed();
        return owned;
    };
    if (Transform* parent = object.transform_->parent_) {
        object.transform_->parent_ = nullptr;
        // The world placement was worked out through the parent that has just been dropped.
        object.transform_->MarkWorldStale();
        return take(parent->children_);
    }
    return object.scene_ ? take(object.scene_->roots_) : nullptr;
}

void Engine::DestroyImmediate(GameObject* object) {
    // Asked again from inside its own destruction (or an ancestor's): that destruction finishes it.
    if (!object || object->destroying_) return;
    Ref<GameObject> ref(object);
    object->destroyQueued_ = true;
    object->destroying_ = true;
    HierarchyVersion::Changed();
    // The whole tree gets its OnDisable before the first OnDestroy, so no component is torn down
    // while another below the same root is still enabled.
    Deactivate(*object);
    std::vector<Ref<Component>> comps;
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        // Marking the children as well makes a destroy asked for on any of them during the
        // callbacks return at once.
        go.destroyQueued_ = true;
        go.destroying_ = true;
        for (auto& c : go.components_) comps.emplace_back(c.get());
        for (auto& k : go.transform_->children_) collect(*k);
    };
    collect(*object);
    // Components that were never woken get no OnDestroy.
    for (auto& cref : comps)
        if (Component* c = cref.Get(); c && c->awoken_ && !c->destroying_) {
            c->destroying_ = true;
            c->OnDestroy();
        }
    // A callback may have destroyed a parent, and this object with it; the ref is then empty and
    // nothing is left to detach.
    if (ref) auto owned = Detach(*object);  // deleting it deletes its children
}

void Engine::DestroyImmediate(Component* component) {
    if (!component || component == &component->transform() || component->destroying_) return;
    GameObject& go = component->gameObject();
    if (go.destroying_) return;  // it goes with its object
    component->destroying_ = true;
    // OnDisable and OnDestroy are sent only when OnEnable and Awake had their turn, which keeps
    // the calls paired.
    if (component->enabledNotified_) {
        component->enabledNotified_ = false;
        component->OnDisable();
    }
    if (component->awoken_) component->OnDestroy();
    auto& list = go.components_;
    std::erase_if(list, [&](auto& p) { return p.get() == component; });
    go.ComponentsChanged();
    HierarchyVersion::Changed();
}

void Engine::FlushDestroys() {
    // Destroys asked for during these destructions run in the same flush.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Moved to a local first, because the callbacks may append to the member list while this
        // loop runs. An entry whose target is already gone gives null, which DestroyImmediate
        // ignores.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps) DestroyImmediate(c.Get());
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objs) DestroyImmediate(o.Get());
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Scenes hold only roots, so the whole tree moves: asking for a child takes its parents and
    // siblings along. The objects live on through the move and get no lifecycle callbacks.
    GameObject* root = &object;
    while (root->transform_->parent_) root = &root->transform_->parent_->gameObject();
    if (root->scene_ == persistent_.get()) return;
    auto owned = Detach(*root);
    if (!owned) return;
    std::function<void(GameObject&)> move = [&](GameObject& go) {
        go.scene_ = persistent_.get();
        for (auto& k : go.transform_->children_) move(*k);
    };
    move(*owned);
    persistent_->roots_.push_back(std::move(owned));
    HierarchyVersion::Changed();
}

// ---- scenes ---------------------------------------------------------------------------------

Scene& Engine::ActiveScene() {
    // Lets objects be created before any scene has been loaded.
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        HierarchyVersion::Changed();
        active_ = scenes_.back().get();
    }
    return *active_;
}

Scene* Engine::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name == name) return s.get();
    return nullptr;
}

void Engine::AddSceneLoadedHandler(Object& owner, SceneLoadedHandler handler) {
    loadedHandlers_.push_back({Ref<Object>(&owner), std::move(handler)});
}

void Engine::LoadScene(const std::string& name, LoadSceneMode mode) { loadRequests_.push_back({name, mode, 0}); }
// The 1 makes the request wait one more frame than LoadScene: asked for during frame 5, it is
// counted down at the end of frame 5 and built at the end of frame 6.
void Engine::LoadSceneAsync(const std::string& name) { loadRequests_.push_back({name, LoadSceneMode::Single, 1}); }

void Engine::ProcessSceneLoads() {
    // Taken out first, so a load requested while a scene is being built waits for the end of the
    // next frame.
    auto requests = std::move(loadRequests_);
    loadRequests_.clear();
    for (auto& r : requests) {
        if (r.framesLeft > 0) {
            loadRequests_.push_back({r.name, r.mode, r.framesLeft - 1});
            continue;
        }
        BuildScene(r.name, r.mode);
    }
}

// Builds at once instead of at the end of the frame, so in Single mode the calling object may be
// destroyed before this returns.
bool Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    BuildScene(name, mode);
    return FindScene(name) != nullptr;
}

// Looks at the list again after each destruction, so roots that an OnDestroy adds to this scene
// are destroyed too.
void Engine::UnloadScene(Scene& scene) {
    while (!scene.roots_.empty()) DestroyImmediate(scene.roots_.back().get());
}

void Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto scene = std::make_unique<Scene>(name);
    // The new scene is built before the old ones are unloaded, so a name the builder refuses
    // leaves the running scenes untouched.
    if (!sceneBuilder_ || !sceneBuilder_(*scene)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: it is not among the game's scenes.");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // The persistent scene isn't in scenes_, which is how its objects outlive the switch.
        for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) UnloadScene(**it);
        scenes_.clear();
        active_ = nullptr;
    }
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    HierarchyVersion::Changed();
    if (mode == LoadSceneMode::Single || !active_) active_ = s;
    std::vector<Ref<GameObject>> roots;
    // A snapshot, as an Awake may add or destroy roots of this scene.
    for (auto& r : s->roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) BringToLife(*r);
    // Copied because a handler may register another one while this loop runs; the new one is first
    // called for the next scene.
    auto handlers = loadedHandlers_;
    for (auto& h : handlers)
        if (h.owner) h.fn(*s, mode);
    std::erase_if(loadedHandlers_, [](auto& h) { return !h.owner; });
}

}  // namespace engine
