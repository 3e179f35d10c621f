// Transforms, re-parenting, handles, lookup by name and components by type.
#include <functional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Tests the transform tree, component lookup, object handles and search by name on a live engine.
// World placement is compared with numbers worked by hand, or with values rebuilt by walking up
// the parents from the local values alone, which cannot repeat a stale cached result. Positions go
// through one comparison with 1e-4 of slack on each axis, for float rounding. The other tests
// follow pointers and handles while objects are added, moved, switched off and destroyed.
bool Near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// The world matrix composed from the local values up the parents, with no cache.
Mat4 Composed(const Transform& t) {
    // The product works from right to left: scale first, then rotation, then translation. The
    // parent's matrix goes on the left, so that it scales and turns the child's offset too.
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    return t.parent() ? Composed(*t.parent()) * local : local;
}
// Built from the rotations alone and not taken from the matrix: a turned child under an uneven
// parent scale is sheared, and a rotation can't be read straight back from such a matrix.
Quat ComposedRotation(const Transform& t) {
    return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
// Multiplies axis by axis and ignores rotation, so the result can differ from the axis lengths of
// the composed matrix when a turned child sits under an uneven scale.
Vec3 ComposedScale(const Transform& t) { return t.parent() ? ComposedScale(*t.parent()) * t.localScale() : t.localScale(); }
}  // namespace

class Hierarchy : public test::EngineFixture {};

namespace {
// Ball derives from Shape, so a lookup by the base type can be answered by a derived component;
// Label is unrelated to both and is never added, which gives a lookup with no answer.
struct Shape : Behaviour {};
struct Ball : Shape {};
struct Label : Behaviour {};
}  // namespace

TEST_F(Hierarchy, GetComponentFollowsComponentsComingAndGoing) {
    GameObject* go = eng.CreateGameObject("go");
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);  // a remembered "none" ...
    Ball* ball = go->AddComponent<Ball>();
    EXPECT_EQ(go->GetComponent<Shape>(), ball);     // ... is forgotten when a component comes
    EXPECT_EQ(go->GetComponent<Ball>(), ball);
    EXPECT_EQ(go->GetComponent<Label>(), nullptr);
    Shape* shape = go->AddComponent<Shape>();
    EXPECT_EQ(go->GetComponent<Shape>(), ball) << "the first in the list wins";
    // Removing the first match must uncover the second one, so a remembered answer has to be
    // dropped on removal as well as on adding.
    eng.DestroyImmediate(ball);
    EXPECT_EQ(go->GetComponent<Shape>(), shape);
    EXPECT_EQ(go->GetComponent<Ball>(), nullptr);
    eng.Destroy(shape);
    EXPECT_EQ(go->GetComponent<Shape>(), shape) << "a queued destroy leaves it in place until the frame's end";
    eng.Frame(1.0f / 60.0f);
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
}

TEST_F(Hierarchy, WorldPlacementComposesParents) {
    GameObject* p = eng.CreateGameObject("p");
    p->transform().SetLocalPosition({1, 2, 3});
    p->transform().SetLocalEulerAngles({0, 90, 0});
    p->transform().SetLocalScale(Vec3(2.0f));
    GameObject* c = eng.CreateGameObject("c", &p->transform());
    c->transform().SetLocalPosition({1, 0, 0});
    // 90 degrees about y turns +x into -z; scale 2 doubles it.
    EXPECT_TRUE(Near(c->transform().position(), {1, 2, 1}));
    // The setter has to go back through the parent: (5,5,5) less (1,2,3) is (4,3,2), turned back
    // (-2,3,4), and halved for the scale it gives a local position of (-1,1.5,2).
    c->transform().SetPosition({5, 5, 5});
    EXPECT_TRUE(Near(c->transform().position(), {5, 5, 5}));
}

TEST_F(Hierarchy, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* a = eng.CreateGameObject("a");
    a->transform().SetLocalPosition({10, 0, 0});
    GameObject* b = eng.CreateGameObject("b");
    b->transform().SetLocalPosition({1, 1, 1});

    // With true the world place is kept, so the local position becomes (1,1,1) - (10,0,0) =
    // (-9,1,1).
    b->transform().SetParent(&a->transform(), true);
    EXPECT_TRUE(Near(b->transform().position(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->transform().localPosition(), {-9, 1, 1}));

    // Detaching with the world place kept makes the local position (1,1,1) again; attaching with
    // false then keeps that local value, and the parent's 10 carries the world x to 11.
    b->transform().SetParent(nullptr, true);
    b->transform().SetParent(&a->transform(), false);
    EXPECT_TRUE(Near(b->transform().localPosition(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->transform().position(), {11, 1, 1}));
}

// Each change comes after every world value of a three-deep chain (and a bystander) was read, so a
// stale cache would show: every object's world values must still be those its locals compose to.
TEST_F(Hierarchy, CachedWorldPlacementFollowsEveryChangeAbove) {
    struct Chain {
        Transform *top, *middle, *bottom, *other;
    };
    // The text labels failures, but it also steers the test: a name containing "world kept" turns
    // on the check that middle did not move.
    const struct {
        const char* what;
        std::function<void(Chain&)> change;
    } cases[] = {
        {"top moved", [](Chain& c) { c.top->SetLocalPosition({-4, 1, 2}); }},
        {"top turned", [](Chain& c) { c.top->SetLocalRotation(QuatFromEuler({0, 0, 90})); }},
        {"top scaled", [](Chain& c) { c.top->SetLocalScale({3, 1, 0.5f}); }},
        {"middle placed in world", [](Chain& c) { c.middle->SetPosition({7, 7, 7}); }},
        {"middle turned in world", [](Chain& c) { c.middle->SetEulerAngles({10, 20, 30}); }},
        {"middle under the other, world kept", [](Chain& c) { c.middle->SetParent(c.other, true); }},
        {"middle under the other, local kept", [](Chain& c) { c.middle->SetParent(c.other, false); }},
        {"middle to the top of the scene", [](Chain& c) { c.middle->SetParent(nullptr, true); }},
        {"bottom moved, then top", [](Chain& c) {
             // The read between the two moves refreshes bottom's world value, so the later move of
             // top has to invalidate it a second time.
             c.bottom->SetLocalPosition({0, 2, 0});
             (void)c.bottom->position();
             c.top->SetLocalPosition({1, 1, 1});
         }},
        {"reparented, then the new parent moved", [](Chain& c) {
             // Here the read settles bottom under its new ancestors, and the turn of other must
             // then reach it two levels down through the link just made.
             c.middle->SetParent(c.other, false);
             (void)c.bottom->position();
             c.other->SetLocalEulerAngles({0, 45, 0});
         }},
    };
    for (const auto& k : cases) {
        GameObject* top = eng.CreateGameObject("top");
        GameObject* middle = eng.CreateGameObject("middle", &top->transform());
        GameObject* bottom = eng.CreateGameObject("bottom", &middle->transform());
        GameObject* other = eng.CreateGameObject("other");
        Chain c{&top->transform(), &middle->transform(), &bottom->transform(), &other->transform()};
        c.top->SetLocalPosition({1, 2, 3});
        c.top->SetLocalEulerAngles({0, 90, 0});
        c.top->SetLocalScale(Vec3(2.0f));
        c.middle->SetLocalPosition({1, 0, 0});
        c.middle->SetLocalEulerAngles({30, 0, 0});
        c.bottom->SetLocalPosition({0, 0, 1});
        c.other->SetLocalPosition({-3, 0, 0});
        // An uneven scale shears whatever is turned beneath it, so rotation and scale are checked
        // on their own below and not derived from the matrix.
        c.other->SetLocalScale({1, 2, 1});
        for (Transform* t : {c.top, c.middle, c.bottom, c.other}) {
            (void)t->localToWorldMatrix();
            (void)t->rotation();
            (void)t->lossyScale();
            (void)t->InverseTransformPoint({0, 0, 0});
        }
        const Vec3 middleWorld = c.middle->position();
        k.change(c);
        for (Transform* t : {c.top, c.middle, c.bottom, c.other}) {
            const std::string at = std::string(k.what) + ": " + t->gameObject().name;
            const Mat4 m = Composed(*t);
            // glm indexes a matrix by column: m[3] holds the translation, m[0] and m[1] the images
            // of the x and y axes.
            EXPECT_TRUE(Near(t->position(), Vec3(m[3]))) << at;
            EXPECT_TRUE(Near(Vec3(t->localToWorldMatrix()[0]), Vec3(m[0]))) << at;
            EXPECT_TRUE(Near(Vec3(t->localToWorldMatrix()[1]), Vec3(m[1]))) << at;
            // A quaternion and its negative are the same rotation, so the dot product of two equal
            // ones may be 1 or -1.
            EXPECT_NEAR(std::abs(glm::dot(t->rotation(), ComposedRotation(*t))), 1.0f, 1e-5f) << at;
            EXPECT_TRUE(Near(t->lossyScale(), ComposedScale(*t))) << at;
            EXPECT_TRUE(Near(t->TransformPoint({1, 2, 3}), Vec3(m * glm::vec4(1, 2, 3, 1)))) << at;
            EXPECT_TRUE(Near(t->InverseTransformPoint(Vec3(m * glm::vec4(1, 2, 3, 1))), {1, 2, 3})) << at;
        }
        if (std::string(k.what).find("world kept") != std::string::npos) {
            EXPECT_TRUE(Near(c.middle->position(), middleWorld)) << k.what;
        }
        for (GameObject* go : {top, other}) engine::DestroyImmediate(go);
    }
}

TEST_F(Hierarchy, ChildOrderFollowsAttachment) {
    GameObject* p = eng.CreateGameObject("p");
    for (const char* n : {"x", "y", "z"}) eng.CreateGameObject(n, &p->transform());
    Transform* y = p->transform().Find("y");
    // Coming back puts y behind its siblings: x y z becomes x z, then x z y.
    y->SetParent(nullptr);
    y->SetParent(&p->transform());
    std::string order;
    for (int i = 0; i < p->transform().childCount(); ++i) order += p->transform().GetChild(i)->gameObject().name;
    EXPECT_EQ(order, "xzy");
    EXPECT_EQ(y->GetSiblingIndex(), 2);
    // Three children have the indices 0 to 2; one past the end gives null.
    EXPECT_EQ(p->transform().GetChild(3), nullptr);
}

TEST_F(Hierarchy, RefsTurnNullAndStayNullAfterSlotReuse) {
    GameObject* a = eng.CreateGameObject("a");
    Ref<GameObject> ref(a);
    engine::DestroyImmediate(a);
    EXPECT_FALSE(ref);
    // A new object may take the same slot: the old handle must not see it.
    GameObject* b = eng.CreateGameObject("b");
    EXPECT_FALSE(ref);
    // A fresh handle to the new object does read it, so validity belongs to the handle and not to
    // the slot.
    EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(Hierarchy, FindSkipsInactiveAndTakesPaths) {
    GameObject* root = eng.CreateGameObject("Canvas");
    GameObject* hud = eng.CreateGameObject("Hud", &root->transform());
    GameObject* digit = eng.CreateGameObject("Digit", &hud->transform());
    EXPECT_EQ(GameObject::Find("Digit"), digit);
    EXPECT_EQ(GameObject::Find("Canvas/Hud/Digit"), digit);
    EXPECT_EQ(GameObject::Find("/Canvas/Hud"), hud);
    // Digit itself stays active; an inactive parent is enough to hide it from the search.
    hud->SetActive(false);
    EXPECT_EQ(GameObject::Find("Digit"), nullptr);
    EXPECT_EQ(GameObject::Find("Nothing"), nullptr);
}

TEST_F(Hierarchy, FindPassesOverObjectsDestroyedThisFrame) {
    GameObject* leaving = eng.CreateGameObject("Ads");
    eng.CreateGameObject("Banner", &leaving->transform());
    GameObject* kept = eng.CreateGameObject("Ads");
    GameObject* keptBanner = eng.CreateGameObject("Banner", &kept->transform());
    EXPECT_EQ(GameObject::Find("Ads"), leaving);
    // No frame runs in this test, so the object is only queued and still exists, yet the search
    // must already reach the later one of the same name.
    Destroy(leaving);
    EXPECT_EQ(GameObject::Find("Ads"), kept);
    // The first Banner was never named in a destroy; it is passed over because its parent is
    // leaving.
    EXPECT_EQ(GameObject::Find("Banner"), keptBanner);
    EXPECT_EQ(GameObject::Find("/Ads/Banner"), keptBanner);
}

TEST(EulerAngles, RoundTripInZxyOrder) {
    for (Vec3 e : {Vec3(0, 180, 19), Vec3(0, 270, 19), Vec3(30, 45, 60), Vec3(10, 0, 359)}) {
        // Different angle triples can describe one rotation, so the round trip is judged by the
        // rotations and not by the angles.
        const Vec3 back = EulerFromQuat(QuatFromEuler(e));
        const Quat q1 = QuatFromEuler(e), q2 = QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // The angles themselves are compared here: -90 comes back with 360 added, as 270.
    EXPECT_TRUE(Near(EulerFromQuat(QuatFromEuler({0, -90, 19})), {0, 270, 19}));
}
