// Components that exist once per run: the singleton base and the respawn singleton.
#include "game_flow/CRespawn.h"
#include "services/SingletonComponent.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
class Solo : public SingletonComponent<Solo> {};

class Singletons : public test::GameFixture {};
}  // namespace

TEST_F(Singletons, TheFirstFoundStaysAndCopiesRemoveTheirObjects) {
    EXPECT_EQ(Solo::Instance(), nullptr);  // before any exists
    GameObject* a = eng.CreateGameObject("a");
    GameObject* b = eng.CreateGameObject("b");
    Solo* first = a->AddComponent<Solo>();
    b->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), first);
    Ref<GameObject> bRef(b);
    Frames(1);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(a->scene(), &eng.PersistentScene());
    // A later copy, as a reloaded scene brings, removes itself too.
    eng.CreateGameObject("c")->AddComponent<Solo>();
    Frames(1);
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_EQ(eng.FindObjectsOfType<Solo>().size(), 1u);
}

TEST_F(Singletons, RespawnKeepsTheFirstAndItsValues) {
    eng.LoadSceneNow("B_Game");
    Frames(1);
    CRespawn* r = CRespawn::Instance();
    ASSERT_NE(r, nullptr);
    r->m_OpeCount = 3;
    r->m_bRespawn = true;
    eng.LoadSceneNow("B_Game");  // brings a second copy
    Frames(2);
    EXPECT_EQ(CRespawn::Instance(), r);
    EXPECT_EQ(r->m_OpeCount, 3);
    EXPECT_EQ(eng.FindObjectsOfType<CRespawn>().size(), 1u);
    r->ResetData();
    EXPECT_FALSE(r->m_bRespawn);
    EXPECT_EQ(r->m_OpeCount, 0);
}
