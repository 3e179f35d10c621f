// Destroys asked for from inside destroy handlers and from frame hooks: each object's OnDestroy runs
// once, nothing recurses, and every asked-for object is gone by the end of the frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs a reaction from inside its OnDestroy and its Update.
struct Reacting : Behaviour {
    // An empty function means no reaction, so a test sets just the hooks it needs and the others
    // do nothing.
    std::function<void(Reacting&)> onDestroy;
    std::function<void(Reacting&)> onUpdate;
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

class Lifetimes : public test::EngineFixture {
protected:
    Reacting* Make(const std::string& name, Transform* parent = nullptr) {
        return eng.CreateGameObject(name, parent)->AddComponent<Reacting>();
    }
};

struct DestroyCase {
    const char* name;
    // What the first object's OnDestroy does, given it and its partner.
    std::function<void(Engine&, GameObject& self, GameObject& partner)> reaction;
    // True when the reaction takes the partner along. False means the partner must outlive the
    // frame with its OnDestroy never called.
    bool partnerGone;
};

TEST_F(Lifetimes, DestroysFromInsideADestroyHandler) {
    const DestroyCase cases[] = {
        {"queues itself again", [](Engine& e, GameObject& self, GameObject&) { e.Destroy(&self); }, false},
        {"destroys itself now", [](Engine& e, GameObject& self, GameObject&) { e.DestroyImmediate(&self); }, false},
        {"queues its partner", [](Engine& e, GameObject&, GameObject& partner) { e.Destroy(&partner); }, true},
        {"destroys its partner now", [](Engine& e, GameObject&, GameObject& partner) { e.DestroyImmediate(&partner); }, true},
        {"destroys its own component now",
         [](Engine& e, GameObject& self, GameObject&) { e.DestroyImmediate(self.GetComponent<Reacting>()); }, false},
    };
    for (const DestroyCase& c : cases) {
        Reacting* first = Make(std::string("first ") + c.name);
        Reacting* partner = Make(std::string("partner ") + c.name);
        // Handles, not the raw pointers, tell afterwards whether the objects are gone: a raw
        // pointer would still hold its old address once the object was destroyed.
        Ref<GameObject> firstRef(&first->gameObject()), partnerRef(&partner->gameObject());
        int firstDestroyed = 0, partnerDestroyed = 0;
        // The handler runs inside Frames(1) below, while the counters and pointers it captures by
        // reference are still in scope. It counts before it reacts, so a second run of OnDestroy
        // would show as 2.
        first->onDestroy = [&, c](Reacting& self) {
            ++firstDestroyed;
            c.reaction(eng, self.gameObject(), partner->gameObject());
        };
        partner->onDestroy = [&](Reacting&) { ++partnerDestroyed; };
        eng.Destroy(&first->gameObject());
        Frames(1);
        EXPECT_FALSE(firstRef) << c.name;
        EXPECT_EQ(firstDestroyed, 1) << c.name << ": OnDestroy once";
        EXPECT_EQ(!partnerRef, c.partnerGone) << c.name;
        EXPECT_EQ(partnerDestroyed, c.partnerGone ? 1 : 0) << c.name;
        // A partner that survived has to go before the loop body ends: its handler holds a
        // reference to partnerDestroyed, which would dangle if the object were destroyed later, at
        // teardown.
        if (partnerRef) eng.DestroyImmediate(partnerRef.Get());
    }
}

// Each handler asks for the other object at once, so a destroy that did not notice one already
// under way would go from parent to child and back without end.
TEST_F(Lifetimes, AParentAndItsChildDestroyingEachOther) {
    Reacting* parent = Make("parent");
    Reacting* child = Make("child", &parent->transform());
    Ref<GameObject> parentRef(&parent->gameObject()), childRef(&child->gameObject());
    child->onDestroy = [&](Reacting&) { eng.DestroyImmediate(parentRef.Get()); };
    parent->onDestroy = [&](Reacting&) { eng.DestroyImmediate(childRef.Get()); };
    eng.Destroy(&parent->gameObject());
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
}

// The test leans on creation order: a updates before b, so b must miss even the first frame it was
// due in. In the second frame bRef is already stale and a passes null to DestroyImmediate.
TEST_F(Lifetimes, AnUpdateDestroyingTheNextObjectStopsItsUpdate) {
    Reacting* a = Make("a");
    Reacting* b = Make("b");
    Ref<GameObject> bRef(&b->gameObject());
    int bUpdates = 0;
    a->onUpdate = [&](Reacting&) { eng.DestroyImmediate(bRef.Get()); };
    b->onUpdate = [&](Reacting&) { ++bUpdates; };
    Frames(2);
    EXPECT_EQ(bUpdates, 0);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(Lifetimes, AStaleHandleReadsAsNull) {
    Reacting* r = Make("gone");
    Ref<Reacting> component(r);
    Ref<GameObject> object(&r->gameObject());
    eng.DestroyImmediate(&r->gameObject());
    // The new object may get the memory just freed. A handle that trusted the address alone would
    // then read the newcomer as its old object.
    Make("new one in the freed place");
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_FALSE(component);
}

TEST_F(Lifetimes, DereferencingAStaleHandleIsLoggedInDebugBuilds) {
    Reacting* r = Make("gone");
    Ref<Reacting> stale(r);
    Ref<Reacting> live(Make("kept"));
    Ref<Reacting> empty;
    eng.DestroyImmediate(&r->gameObject());
    // Starts from an empty log, so the checks below see just what the dereferences add.
    Debug::Clear();
    EXPECT_EQ(empty.operator->(), nullptr);  // a handle that never had an object is no fault
    EXPECT_NE(live.operator->(), nullptr);
    EXPECT_TRUE(Debug::Lines().empty());
    EXPECT_EQ(stale.operator->(), nullptr);
#ifdef NDEBUG
    EXPECT_TRUE(Debug::Lines().empty());
#else
    // Compares the whole log, so the stale handle must add exactly one line and the empty and live
    // ones none.
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"error: a handle to a destroyed object was dereferenced"});
#endif
}

}  // namespace
