// The tap-to-start prompt fades from wherever it starts down to 0, then up to 1 and down again.
#include "front_end/CPushToStart.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
class PushToStart : public test::GameFixture {};
}  // namespace

TEST_F(PushToStart, FadesFromItsStartDownThenUpAndDown) {
    GameObject* go = eng.CreateGameObject("Prompt");
    auto* image = go->AddComponent<Image>();
    image->color = {1, 1, 1, 0.4f};
    auto* prompt = go->AddComponent<CPushToStart>();
    prompt->m_PushToStart = image;
    prompt->Speed = 1.0f;
    const float dt = 0.05f;
    auto run = [&](float seconds) { for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) eng.Frame(dt); };
    run(0.05f);  // the first frame starts the first fade
    EXPECT_LT(image->color.a, 0.4f);
    EXPECT_GT(image->color.a, 0.0f);
    run(0.95f);
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4f);
    run(1.0f);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
    run(0.5f);
    EXPECT_LT(image->color.a, 1.0f);
    run(0.5f);
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4f);
    EXPECT_EQ(image->color.r, 1.0f) << "only the alpha changes";
}
