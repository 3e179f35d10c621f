// Scene loads alone, on top, and in the background; survivors; the scene-loaded notification.
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Loads scenes built in code and checks which ones are loaded afterwards and in what order their
// objects wake, get announced and die. The builder gives each scene one root carrying a Marker,
// and Marker's callbacks write to this shared log. LoadSceneNow acts at once, while LoadScene and
// LoadSceneAsync need frames to pass before their result shows.
std::vector<std::string> g_events;
class Marker : public Behaviour {
public:
    std::string label;
    void Awake() override { g_events.push_back("Awake " + gameObject().name); }
    void OnDestroy() override { g_events.push_back("OnDestroy " + gameObject().name); }
    static void Fields(FieldList<Marker>& f) { f("label", &Marker::label); }
};

class SceneLoads : public test::EngineFixture {
protected:
    SceneLoads() {
        ComponentRegistry::Register<Marker>("Marker");
        // The log is global and outlives each fixture, so events left by an earlier test must go
        // first.
        g_events.clear();
        // Scenes built in code: one object named after the scene.
        eng.SetSceneBuilder([](Scene& s) {
            // Returning false reports that there is no such scene, which is how a failed load is
            // produced without files.
            if (s.name == "Missing") return false;
            s.CreateRoot(s.name + "Root")->AddComponent<Marker>();
            return true;
        });
    }
    std::vector<std::string> Names() {
        std::vector<std::string> n;
        for (auto& s : eng.LoadedScenes()) n.push_back(s->name);
        return n;
    }
};
}  // namespace

TEST_F(SceneLoads, SingleReplacesAdditiveStacks) {
    eng.LoadSceneNow("A");
    eng.LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});  // requests wait for the end of the frame
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(eng.ActiveScene().name, "A");
    eng.LoadScene("C");
    Frames(1);
    EXPECT_EQ(Names(), std::vector<std::string>{"C"});
    EXPECT_EQ(GameObject::Find("ARoot"), nullptr);
}

TEST_F(SceneLoads, SurvivorsStayAndDuplicatesCanBeTold) {
    eng.LoadSceneNow("A");
    GameObject* keep = GameObject::Find("ARoot");
    eng.DontDestroyOnLoad(*keep);
    eng.LoadSceneNow("B");
    EXPECT_EQ(GameObject::Find("ARoot"), keep);
    // Surviving means moving to the persistent scene, which the single load of B does not replace.
    EXPECT_EQ(keep->scene(), &eng.PersistentScene());
    // The two are the surviving ARoot and the new BRoot.
    EXPECT_EQ(eng.FindObjectsOfType<Marker>().size(), 2u);
}

TEST_F(SceneLoads, LoadedNotificationFollowsAwakeAndEndsWithItsOwner) {
    GameObject* listener = eng.CreateGameObject("listener");
    eng.DontDestroyOnLoad(*listener);
    eng.AddSceneLoadedHandler(*listener, [](Scene& s, LoadSceneMode m) {
        g_events.push_back("loaded " + s.name + (m == LoadSceneMode::Additive ? " additive" : ""));
    });
    eng.LoadSceneNow("A");
    eng.LoadSceneNow("B", LoadSceneMode::Additive);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake ARoot", "loaded A", "Awake BRoot", "loaded B additive"}));
    // The handler belongs to the listener and goes with it, so loading C below adds no "loaded C".
    engine::DestroyImmediate(listener);
    g_events.clear();
    eng.LoadSceneNow("C");
    // The old scenes go before the new one wakes, the last loaded first. The listener itself had
    // no Marker and so logged nothing.
    EXPECT_EQ(g_events, (std::vector<std::string>{"OnDestroy BRoot", "OnDestroy ARoot", "Awake CRoot"}));
}

TEST_F(SceneLoads, BackgroundLoadIsReadyAFrameLater) {
    eng.LoadSceneNow("A");
    eng.LoadSceneAsync("B");
    Frames(1);
    // After one frame the background load has not yet replaced A; the second frame makes the
    // switch.
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    Frames(1);
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
}

TEST_F(SceneLoads, AnUnknownSceneIsLoggedAndChangesNothing) {
    eng.LoadSceneNow("A");
    eng.LoadScene("Missing");
    Frames(1);
    // The failed load must not have unloaded the current scene on the way.
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    EXPECT_NE(Debug::Lines().back().find("Missing"), std::string::npos);
}
