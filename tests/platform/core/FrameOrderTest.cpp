// The order of the lifecycle hooks within a frame and across frames.
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Recorder components and a SystemProbe append a line to one shared list, g_calls, whenever the
// engine calls one of their hooks, and the tests compare that list with the order they expect. The
// fixture empties the list when it is built, and a test that cares about later calls clears it
// again after its setup, since making an object already logs Awake and OnEnable. Frames are driven
// by hand, often with a chosen length, which fixes how many physics steps fall into them.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    std::string tag = "r";
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { g_calls.push_back(tag + (f ? ".Focus" : ".Blur")); }
};

struct SystemProbe : EngineSystem {
    void PhysicsStep() override { g_calls.push_back("physics"); }
    void AfterLateUpdate() override { g_calls.push_back("animation"); }
    void Render() override { g_calls.push_back("render"); }
};

class FrameOrder : public test::EngineFixture {
protected:
    FrameOrder() { g_calls.clear(); }
    // Awake and OnEnable are logged inside the last SetActive, so both are in g_calls before this
    // returns; Start waits for a frame.
    Recorder* Make(const std::string& tag) {
        GameObject* go = eng.CreateGameObject(tag);
        go->SetActive(false);  // so the tag is set before Awake
        auto* r = go->AddComponent<Recorder>();
        r->tag = tag;
        go->SetActive(true);
        return r;
    }
};
}  // namespace

TEST_F(FrameOrder, FirstFrameRunsHooksInEngineOrder) {
    SystemProbe probe;
    eng.AddSystem(&probe);
    Make("a");
    // 0.02 s frame: exactly one fixed step.
    eng.Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "physics", "a.Update",
                                                 "a.LateUpdate", "animation", "render"}));
    // The probe lives on this test's stack and the engine was given its address, so it has to come
    // out before the function returns.
    eng.RemoveSystem(&probe);
}

TEST_F(FrameOrder, FixedStepsFollowAccumulatedTime) {
    Make("a");
    g_calls.clear();
    int fixed = 0;
    for (int i = 0; i < 60; ++i) {
        eng.Frame(1.0f / 60.0f);
    }
    for (auto& c : g_calls) fixed += c == "a.FixedUpdate";
    // A frame brings about 0.0167 s, less than one step, so the remainder must carry over from
    // frame to frame; if it were dropped, no step would ever run.
    EXPECT_EQ(fixed, 50);  // one second of 0.02 s steps
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
}

TEST_F(FrameOrder, DestroyWaitsForTheEndOfTheFrame) {
    Recorder* r = Make("a");
    Ref<Recorder> ref(r);
    Frames(1);
    g_calls.clear();
    engine::Destroy(&r->gameObject());
    EXPECT_TRUE(ref);  // still there until the frame ends
    // At 0.001 s this frame adds no fixed step, which keeps FixedUpdate out of the expected list.
    eng.Frame(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(FrameOrder, DestroyImmediateTakesEffectAtOnceWithChildren) {
    Recorder* parent = Make("p");
    GameObject* child = eng.CreateGameObject("c", &parent->transform());
    child->SetActive(false);
    child->AddComponent<Recorder>()->tag = "c";
    child->SetActive(true);
    Ref<GameObject> childRef(child);
    g_calls.clear();
    engine::DestroyImmediate(&parent->gameObject());
    EXPECT_FALSE(childRef);
    // The whole subtree is disabled first, parent before child, and then destroyed in the same
    // order, so the parent's OnDestroy runs when the child is already disabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(FrameOrder, InactiveObjectsWakeWhenActivated) {
    GameObject* go = eng.CreateGameObject("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->tag = "a";
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(g_calls.back(), "a.OnDisable");
}

TEST_F(FrameOrder, DisabledBehaviourSkipsUpdatesAndStart) {
    Recorder* r = Make("a");
    r->SetEnabled(false);
    g_calls.clear();
    Frames(3);
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(true);
    Frames(1);
    // Start was still owed, because no frame had passed while the behaviour was enabled.
    EXPECT_EQ(g_calls[0], "a.OnEnable");
    EXPECT_EQ(g_calls[1], "a.Start");
}

TEST_F(FrameOrder, FocusChangeReachesActiveComponents) {
    Make("a");
    Frames(1);
    g_calls.clear();
    eng.SetFocus(false);
    eng.SetFocus(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Blur", "a.Focus"}));
}
