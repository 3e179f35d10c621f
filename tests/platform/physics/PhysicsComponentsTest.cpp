// Rigid bodies, colliders and joints as components: transforms follow the simulation, the game's
// moves reach the bodies, and trigger and collision notices arrive at the components.
#include <functional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Small scenes of balls and boxes are stepped at 0.02 s a frame, and the tests compare transforms,
// bodies and notices afterwards. Moves go both ways: a simulated body writes its pose to the
// transform, and a transform set by the test reaches the body at the next step. Listener
// components write the notices they get into a Heard that the test owns, and several listeners may
// share one, so its log also proves the order across objects. Table tests reuse one world for all
// rows, so each row destroys its objects before its Heard goes out of scope.
struct Heard {
    std::vector<std::string> log;
    std::vector<Vec3> normals;
};

// An exit can arrive with a null collider once the partner has been removed; the fixed text lets
// the tables expect that case as a plain string.
std::string NameOf(const Collider* c) { return c ? c->gameObject().name : "(gone)"; }

class Listener : public Behaviour {
public:
    // Not owned, and used without a null check, so it must be set before the first step that can
    // bring a notice.
    Heard* heard = nullptr;
    std::function<void(Collider& other)> onEnter;  // after the notice is written down
    void OnTriggerEnter(Collider& o) override {
        heard->log.push_back(gameObject().name + " enter " + o.gameObject().name);
        // Called last because the handler may destroy the other object; its name is already in the
        // log by then.
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay(Collider& o) override { heard->log.push_back(gameObject().name + " stay " + o.gameObject().name); }
    void OnTriggerExit(Collider* o) override { heard->log.push_back(gameObject().name + " exit " + NameOf(o)); }
    void OnCollisionEnter(const Collision& c) override {
        heard->log.push_back(gameObject().name + " hit " + c.gameObject->name);
        // One normal is stored per contact point, so a single hit can add several.
        for (auto& p : c.contacts) heard->normals.push_back(p.normal);
        if (onEnter) onEnter(*c.collider);
    }
    void OnCollisionExit(const Collision& c) override {
        heard->log.push_back(gameObject().name + " leave " + NameOf(c.collider));
        // The object and its collider must go null together; a notice with just one of them
        // missing fails the test.
        EXPECT_EQ(c.gameObject == nullptr, c.collider == nullptr);
    }
};

class PhysicsComponents : public test::EngineFixture {
protected:

    // The object is off while it is put together, so position, mass and radius are all set by the
    // time it is switched on.
    GameObject* Ball(const std::string& name, Vec3 at, float mass = 1.0f) {
        GameObject* go = eng.CreateGameObject(name);
        go->SetActive(false);
        go->transform().SetLocalPosition(at);
        go->AddComponent<RigidBody>()->SetMass(mass);
        go->AddComponent<SphereCollider>()->radius = 0.25f;
        go->SetActive(true);
        return go;
    }
    // Without a RigidBody this is a static collider. The size is the full edge length: height 1 at
    // y = 0 puts the top at 0.5.
    GameObject* Box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        GameObject* go = eng.CreateGameObject(name);
        go->SetActive(false);
        go->transform().SetLocalPosition(at);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        go->SetActive(true);
        return go;
    }
    void Steps(int n) { Frames(n, 0.02f); }

    // Initialised after the EngineFixture base, which supplies systems, and before any test body
    // runs, so physics is on when the first object is made.
    PhysicsSystem& physics = systems.EnablePhysics();
};
}  // namespace

TEST_F(PhysicsComponents, TheTransformFollowsTheSimulatedFall) {
    GameObject* ball = Ball("ball", {0, 10, 0});
    Steps(50);  // one second of 0.02 s steps
    // Semi-implicit Euler: y = y0 - g dt^2 n (n + 1) / 2.
    const float dt = 0.02f, n = 50;
    // With n = 50 the fall is 9.81 * 0.0004 * 1275 = 5.003 m, so y ends near 4.997. The continuous
    // formula would give a fall of 4.905 m, which the tolerance tells apart.
    EXPECT_NEAR(ball->transform().position().y, 10.0f - 9.81f * dt * dt * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(ball->GetComponent<RigidBody>()->velocity().y, -9.81f, 1e-3f);
}

// The body's pose comes back through a turned parent, and an object under the body follows it,
// though the world values of both were read (and kept) before every step.
TEST_F(PhysicsComponents, ObjectsUnderASimulatedBodyFollowIt) {
    GameObject* holder = eng.CreateGameObject("holder");
    holder->transform().SetLocalPosition({2, 0, 0});
    holder->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* ball = eng.CreateGameObject("ball", &holder->transform());
    ball->SetActive(false);
    ball->transform().SetLocalPosition({0, 10, 0});
    ball->AddComponent<RigidBody>();
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    ball->SetActive(true);
    GameObject* marker = eng.CreateGameObject("marker", &ball->transform());
    marker->transform().SetLocalPosition({0.5f, 0, 0});
    auto* rb = ball->GetComponent<RigidBody>();
    for (int i = 0; i < 30; ++i) {
        (void)marker->transform().position();
        (void)ball->transform().localToWorldMatrix();
        Steps(1);
        const Vec3 body = rb->position();
        EXPECT_LT(glm::length(ball->transform().position() - body), 1e-4f) << i;
        // The parent's turn of 90 degrees about y sends the marker's local x offset of 0.5 to -0.5
        // on world z.
        EXPECT_LT(glm::length(marker->transform().position() - (body + Vec3(0, 0, -0.5f))), 1e-4f) << i;
    }
    // Thirty steps drop the ball about 1.8 m, to near 8.2. This shows that it really fell, so the
    // comparisons in the loop were not made on a body at rest.
    EXPECT_LT(rb->position().y, 9.0f);
    // Moving the parent between steps carries the body and the object under it.
    holder->transform().SetLocalPosition({-3, 0, 0});
    // Checked before any step: the transforms follow the parent at once, while the body gets the
    // new place in the step below. The marker's offset lies along z, so its x equals the parent's.
    EXPECT_NEAR(marker->transform().position().x, -3.0f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(rb->position().x, -3.0f, 1e-3f);
}

TEST_F(PhysicsComponents, VelocityChangeIsTheSameForEveryMass) {
    std::vector<RigidBody*> bodies;
    // Placing them at three times their mass, at x = 0.3, 3, 15 and 120, keeps the balls from
    // touching each other.
    for (float m : {0.1f, 1.0f, 5.0f, 40.0f}) bodies.push_back(Ball("b" + std::to_string(m), {m * 3, 50, 0}, m)->GetComponent<RigidBody>());
    Steps(1);
    for (RigidBody* rb : bodies) rb->AddForce({4, 2, 0}, ForceMode::VelocityChange);
    // No step runs in between, so the force must show in the velocity at once. If mass counted,
    // the 0.1 ball would get 40 and the 40 ball 0.1.
    for (RigidBody* rb : bodies) EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-4f) << rb->mass();
}

TEST_F(PhysicsComponents, MovingAStaticColliderMovesItsBody) {
    GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1});
    Steps(1);
    wall->transform().SetLocalPosition({5, 0, 0});
    Steps(1);
    // The ray goes down at x = 5, which misses a wall still at the origin, since that one only
    // reaches x = 0.5. A hit therefore proves that the body moved along with the transform.
    auto hit = Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsComponents, TriggerNoticesArriveInOrder) {
    Heard heard;
    GameObject* gate = Box("gate", {0, 5, 0}, {2, 0.5f, 2}, true);
    gate->AddComponent<Listener>()->heard = &heard;
    Ball("ball", {0, 6, 0});
    // The gate spans y from 4.75 to 5.25 and the ball's radius is 0.25, so they overlap from about
    // y = 5.5 down to 4.5. Eighty steps are a fall of about 12.7 m, enough for the enter, the
    // stays and the exit.
    Steps(80);
    ASSERT_GE(heard.log.size(), 3u);
    EXPECT_EQ(heard.log.front(), "gate enter ball");
    EXPECT_EQ(heard.log.back(), "gate exit ball");
    for (size_t i = 1; i + 1 < heard.log.size(); ++i) EXPECT_EQ(heard.log[i], "gate stay ball");
}

TEST_F(PhysicsComponents, CollisionNormalsPointOutOfTheListenersCollider) {
    Heard ballHeard, floorHeard;
    GameObject* floor = Box("floor", {0, 0, 0}, {10, 1, 10});
    floor->AddComponent<Listener>()->heard = &floorHeard;
    GameObject* ball = Ball("ball", {0, 2, 0});
    ball->AddComponent<Listener>()->heard = &ballHeard;
    // The ball has to fall 1.25 m before it touches the floor, which takes about 25 steps.
    Steps(60);
    ASSERT_FALSE(ballHeard.normals.empty());
    ASSERT_FALSE(floorHeard.normals.empty());
    EXPECT_EQ(ballHeard.log.front(), "ball hit floor");
    EXPECT_LT(ballHeard.normals.front().y, -0.99f);  // from the ball down into the floor
    EXPECT_GT(floorHeard.normals.front().y, 0.99f);  // from the floor up into the ball
}

TEST_F(PhysicsComponents, AJointToAKinematicBodyCarriesItsPartner) {
    GameObject* carrier = Box("carrier", {0, 5, 0}, {1, 0.2f, 1});
    // Box switches its object on, so it is turned off again while the body is added and made
    // kinematic; otherwise it could come to life as a dynamic body.
    carrier->SetActive(false);
    auto* rb = carrier->AddComponent<RigidBody>();
    rb->SetKinematic(true);
    carrier->SetActive(true);
    GameObject* ball = Ball("ball", {0, 4, 0});
    auto* joint = ball->AddComponent<ConfigurableJoint>();
    joint->connectedBody = rb;
    // In the ball's own space this is 1 m above its centre, at y = 5, which is the carrier's
    // centre, so the joint starts out unstretched.
    joint->anchor = {0, 1, 0};
    joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    Steps(5);
    for (int i = 1; i <= 50; ++i) {
        // 0.05 m per step is 2.5 m/s, and after 50 steps the carrier stands at x = 2.5.
        carrier->transform().SetLocalPosition({i * 0.05f, 5, 0});
        Steps(1);
    }
    // The ball hangs 1 m under the carrier and moved with it.
    const Vec3 offset = ball->transform().position() - carrier->transform().position();
    EXPECT_NEAR(glm::length(offset), 1.0f, 0.05f);
    EXPECT_NEAR(ball->transform().position().x, 2.5f, 0.3f);
    // Letting go: the ball falls.
    eng.DestroyImmediate(joint);
    Steps(20);
    // Twenty steps of free fall are about 0.8 m, from y = 4 to about 3.2. A ball still held by the
    // joint would stay near 4.
    EXPECT_LT(ball->transform().position().y, 3.5f);
}

TEST_F(PhysicsComponents, IgnoredPairsPassThrough) {
    GameObject* floor = Box("floor", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 1, 0});
    Steps(1);
    // Called after a step, so both bodies are already in the world when the pair is switched off,
    // and before the ball has crossed the gap of 0.25 m to the floor.
    Physics::IgnoreCollision(*floor->GetComponent<BoxCollider>(), *ball->GetComponent<SphereCollider>());
    Steps(30);
    // A ball stopped by the floor would rest at 0.75; one that passes through is near -0.95 by
    // now.
    EXPECT_LT(ball->transform().position().y, 0.0f);
}

// The survivor of a touching pair hears the exit when the other side goes, however it goes.
TEST_F(PhysicsComponents, AnExitReachesTheSurvivorWhenThePartnerGoes) {
    struct Case {
        const char* name;
        bool trigger;
        bool destroyFirst;  // the first-made of the two goes, else the second
        std::function<void(Engine&, GameObject&)> removal;
        std::vector<std::string> heard;  // in the two steps after
    };
    const auto queued = [](Engine& e, GameObject& go) { e.Destroy(&go); };
    const auto now = [](Engine& e, GameObject& go) { e.DestroyImmediate(&go); };
    // Only the collider goes and its object lives on, yet the survivor still gets a null partner,
    // so these rows expect "(gone)" as well.
    const auto collider = [](Engine& e, GameObject& go) { e.DestroyImmediate(go.GetComponent<Collider>()); };
    const Case cases[] = {
        // A queued destroy lands at the end of the frame: one more stay first.
        {"trigger, the ball destroyed", true, false, queued, {"gate stay ball", "ball stay gate", "gate exit (gone)"}},
        {"trigger, the ball destroyed now", true, false, now, {"gate exit (gone)"}},
        {"trigger, the gate destroyed", true, true, queued, {"gate stay ball", "ball stay gate", "ball exit (gone)"}},
        {"trigger, the ball's collider removed", true, false, collider, {"gate exit (gone)"}},
        {"collision, the ball destroyed", false, false, queued, {"gate leave (gone)"}},
        {"collision, the floor destroyed now", false, true, now, {"ball leave (gone)"}},
        {"collision, the ball's collider removed", false, false, collider, {"gate leave (gone)"}},
    };
    for (const Case& c : cases) {
        Heard heard;
        // A trigger around the ball, or a floor under it that it rests on.
        GameObject* gate = c.trigger ? Box("gate", {0, 5, 0}, {4, 4, 4}, true) : Box("gate", {0, 0, 0}, {10, 1, 10});
        // The floor's top is at 0.5 and the radius is 0.25, so 0.74 starts the ball 1 cm deep, in
        // contact from the first step. In the trigger rows it starts at the centre of a 4 m cube
        // and falls only a few centimetres during the test.
        GameObject* ball = Ball("ball", c.trigger ? Vec3(0, 5, 0) : Vec3(0, 0.74f, 0));
        gate->AddComponent<Listener>()->heard = &heard;
        ball->AddComponent<Listener>()->heard = &heard;
        Steps(3);
        ASSERT_FALSE(heard.log.empty()) << c.name;
        // A Ref reads as null once its object is destroyed, which the cleanup below relies on; the
        // plain pointers cannot tell.
        Ref<GameObject> gateRef(gate), ballRef(ball);
        c.removal(eng, c.destroyFirst ? *gate : *ball);
        // Cleared after the removal, so a notice sent from inside the destroy call would be lost
        // and the row would fail: the exit has to come from a later step.
        heard.log.clear();
        Steps(2);
        // The whole log is compared, so a second exit fails too. Listener has no handler for
        // collision stays, which is why the collision rows list just the exit.
        EXPECT_EQ(heard.log, c.heard) << c.name;
        for (GameObject* left : {gateRef.Get(), ballRef.Get()})
            if (left) eng.DestroyImmediate(left);
        // Lets the world settle without the old objects before the next row builds at the same
        // places.
        Steps(1);
    }
}

// A handler that destroys the other side of a contact: the step's remaining notices still arrive
// in order, none reaches a destroyed component, and the destroyed side's exit follows a step later.
TEST_F(PhysicsComponents, DestroyingThePartnerInsideAContactHandler) {
    struct Case {
        const char* name;
        bool trigger;
        bool immediate;
        // The log of two steps. When the destroy is immediate, "a enter gate" is missing because
        // its receiver is already gone; when it is queued, a lives to the end of the frame and
        // still hears it.
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"trigger, queued", true, false,
         {"gate enter a", "a enter gate", "gate enter b", "b enter gate", "gate exit (gone)", "gate stay b",
          "b stay gate"}},
        {"trigger, now", true, true, {"gate enter a", "gate enter b", "b enter gate", "gate exit (gone)", "gate stay b", "b stay gate"}},
        {"collision, queued", false, false,
         {"gate hit a", "a hit gate", "gate hit b", "b hit gate", "gate leave (gone)"}},
        {"collision, now", false, true, {"gate hit a", "gate hit b", "b hit gate", "gate leave (gone)"}},
    };
    for (const Case& c : cases) {
        Heard heard;
        GameObject* gate = c.trigger ? Box("gate", {0, 5, 0}, {4, 4, 4}, true) : Box("gate", {0, 0, 0}, {10, 1, 10});
        const float y = c.trigger ? 5.0f : 0.74f;
        // The balls are 2 m apart, so they touch the gate but not each other. The first is made
        // before the second, and its notices are expected first.
        Ref<GameObject> a(Ball("a", {-1, y, 0})), b(Ball("b", {1, y, 0}));
        a->AddComponent<Listener>()->heard = &heard;
        b->AddComponent<Listener>()->heard = &heard;
        auto* listener = gate->AddComponent<Listener>();
        listener->heard = &heard;
        // Runs while the step's notices are still being handed out, with the notices for b yet to
        // come.
        listener->onEnter = [&](Collider& other) {
            // Only a is destroyed; b stays as the bystander whose enter and stay must arrive
            // unharmed.
            if (other.gameObject().name != "a") return;
            if (c.immediate) eng.DestroyImmediate(&other.gameObject());
            else eng.Destroy(&other.gameObject());
        };
        // The first step brings the enters and the destroy, the second the exit for the gate.
        Steps(2);
        EXPECT_FALSE(a) << c.name;
        EXPECT_EQ(heard.log, c.heard) << c.name;
        eng.DestroyImmediate(gate);
        eng.DestroyImmediate(b.Get());
        Steps(1);
    }
}

// Switching a jointed body off and on, or kinematic off and on, keeps it jointed.
TEST_F(PhysicsComponents, AJointOutlivesItsBodiesBeingSwitchedOffAndOn) {
    struct Case {
        const char* name;
        std::function<void(GameObject& carrier, GameObject& ball)> toggle;
        bool sameJoint;  // the world's joint itself lives on, else the component makes it again
    };
    const Case cases[] = {
        {"the carrier kinematic off and on",
         [](GameObject& carrier, GameObject&) {
             // No step runs between the two calls, so the carrier has no time to fall. What is
             // tested is whether the switch itself drops the joint.
             carrier.GetComponent<RigidBody>()->SetKinematic(false);
             carrier.GetComponent<RigidBody>()->SetKinematic(true);
         },
         true},
        {"the ball kinematic on and off",
         [](GameObject&, GameObject& ball) {
             ball.GetComponent<RigidBody>()->SetKinematic(true);
             ball.GetComponent<RigidBody>()->SetKinematic(false);
         },
         true},
        {"the ball's mass changed", [](GameObject&, GameObject& ball) { ball.GetComponent<RigidBody>()->SetMass(3.0f); }, true},
        {"the carrier's object off and on",
         [](GameObject& carrier, GameObject&) {
             // Here the joint is expected to come back under a new id, so an id kept from before
             // the switch would no longer name it.
             carrier.SetActive(false);
             carrier.SetActive(true);
         },
         false},
        {"the carrier's collider off and on",
         [](GameObject& carrier, GameObject&) {
             carrier.GetComponent<BoxCollider>()->SetEnabled(false);
             carrier.GetComponent<BoxCollider>()->SetEnabled(true);
         },
         false},
        {"the ball's object off and on",
         [](GameObject&, GameObject& ball) {
             ball.SetActive(false);
             ball.SetActive(true);
         },
         false},
    };
    for (const Case& c : cases) {
        GameObject* carrier = Box("carrier", {0, 5, 0}, {1, 0.2f, 1});
        carrier->SetActive(false);
        carrier->AddComponent<RigidBody>()->SetKinematic(true);
        carrier->SetActive(true);
        GameObject* ball = Ball("ball", {0, 4, 0});
        auto* joint = ball->AddComponent<ConfigurableJoint>();
        joint->connectedBody = carrier->GetComponent<RigidBody>();
        joint->anchor = {0, 1, 0};
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
        Steps(5);
        // Kept to tell a joint that lived on from one that was made again.
        const JointId before = joint->joint();
        c.toggle(*carrier, *ball);
        Steps(1);
        // The id is read again after a step, which gives the component its chance to make the
        // joint anew.
        EXPECT_TRUE(physics.World().IsValid(joint->joint())) << c.name;
        EXPECT_EQ(joint->joint() == before, c.sameJoint) << c.name;
        // A valid id alone does not prove that the joint still holds, so the carrier pulls the
        // ball 2.5 m sideways and the distance is measured.
        for (int i = 1; i <= 50; ++i) {
            carrier->transform().SetLocalPosition({i * 0.05f, 5, 0});
            Steps(1);
        }
        const Vec3 offset = ball->transform().position() - carrier->transform().position();
        EXPECT_NEAR(glm::length(offset), 1.0f, 0.05f) << c.name;
        EXPECT_NEAR(ball->transform().position().x, 2.5f, 0.3f) << c.name;
        // Each row starts at the same places, so both objects must go. The ball holds the joint
        // and goes before the body it is tied to.
        eng.DestroyImmediate(ball);
        eng.DestroyImmediate(carrier);
    }
}
