// The particle burst: fired on enable, falls under gravity, gone after its lifetime, fired again on Play.
#include "platform/render/ParticleBurst.h"
#include "support/EngineFixture.h"

using namespace engine;

class Particles : public test::EngineFixture {};

TEST_F(Particles, BurstRisesFallsAndEnds) {
    GameObject* go = eng.CreateGameObject("burst");
    go->SetActive(false);
    go->transform().SetLocalPosition({0, 5, 0});
    auto* b = go->AddComponent<ParticleBurst>();
    b->count = 20;
    b->spread = 0.0f;  // straight up
    b->minSpeed = b->maxSpeed = 5.0f;
    b->lifetime = 1.0f;
    go->SetActive(true);
    ASSERT_EQ(b->particles().size(), 20u);
    Frames(15, 0.02f);  // 0.3 s: v = 5 - 9.81 * 0.3 > 0, still rising
    for (auto& p : b->particles()) EXPECT_GT(p.position.y, 5.5f);
    Frames(20, 0.02f);  // 0.7 s: falling
    for (auto& p : b->particles()) EXPECT_LT(p.velocity.y, 0.0f);
    Frames(20, 0.02f);  // past the lifetime
    EXPECT_FALSE(b->playing());
    b->Play();
    EXPECT_EQ(b->particles().size(), 20u);
}
