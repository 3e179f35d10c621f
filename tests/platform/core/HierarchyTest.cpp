// Transforms, re-parenting, handles and lookup by name.
#include <glm/gtc/epsilon.hpp>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
bool Near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
}  // namespace

class Hierarchy : public test::EngineFixture {};

TEST_F(Hierarchy, WorldPlacementComposesParents) {
    GameObject* p = eng.CreateGameObject("p");
    p->transform().localPosition = {1, 2, 3};
    p->transform().SetLocalEulerAngles({0, 90, 0});
    p->transform().localScale = Vec3(2.0f);
    GameObject* c = eng.CreateGameObject("c", &p->transform());
    c->transform().localPosition = {1, 0, 0};
    // 90 degrees about y turns +x into -z; scale 2 doubles it.
    EXPECT_TRUE(Near(c->transform().position(), {1, 2, 1}));
    c->transform().SetPosition({5, 5, 5});
    EXPECT_TRUE(Near(c->transform().position(), {5, 5, 5}));
}

TEST_F(Hierarchy, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* a = eng.CreateGameObject("a");
    a->transform().localPosition = {10, 0, 0};
    GameObject* b = eng.CreateGameObject("b");
    b->transform().localPosition = {1, 1, 1};

    b->transform().SetParent(&a->transform(), true);
    EXPECT_TRUE(Near(b->transform().position(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->transform().localPosition, {-9, 1, 1}));

    b->transform().SetParent(nullptr, true);
    b->transform().SetParent(&a->transform(), false);
    EXPECT_TRUE(Near(b->transform().localPosition, {1, 1, 1}));
    EXPECT_TRUE(Near(b->transform().position(), {11, 1, 1}));
}

TEST_F(Hierarchy, ChildOrderFollowsAttachment) {
    GameObject* p = eng.CreateGameObject("p");
    for (const char* n : {"x", "y", "z"}) eng.CreateGameObject(n, &p->transform());
    Transform* y = p->transform().Find("y");
    y->SetParent(nullptr);
    y->SetParent(&p->transform());
    std::string order;
    for (int i = 0; i < p->transform().childCount(); ++i) order += p->transform().GetChild(i)->gameObject().name;
    EXPECT_EQ(order, "xzy");
    EXPECT_EQ(y->GetSiblingIndex(), 2);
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
    EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(Hierarchy, FindSkipsInactiveAndTakesPaths) {
    GameObject* root = eng.CreateGameObject("Canvas");
    GameObject* hud = eng.CreateGameObject("Hud", &root->transform());
    GameObject* digit = eng.CreateGameObject("Digit", &hud->transform());
    EXPECT_EQ(GameObject::Find("Digit"), digit);
    EXPECT_EQ(GameObject::Find("Canvas/Hud/Digit"), digit);
    EXPECT_EQ(GameObject::Find("/Canvas/Hud"), hud);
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
    Destroy(leaving);
    EXPECT_EQ(GameObject::Find("Ads"), kept);
    EXPECT_EQ(GameObject::Find("Banner"), keptBanner);
    EXPECT_EQ(GameObject::Find("/Ads/Banner"), keptBanner);
}

TEST(EulerAngles, RoundTripInZxyOrder) {
    for (Vec3 e : {Vec3(0, 180, 19), Vec3(0, 270, 19), Vec3(30, 45, 60), Vec3(10, 0, 359)}) {
        const Vec3 back = EulerFromQuat(QuatFromEuler(e));
        const Quat q1 = QuatFromEuler(e), q2 = QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_TRUE(Near(EulerFromQuat(QuatFromEuler({0, -90, 19})), {0, 270, 19}));
}
