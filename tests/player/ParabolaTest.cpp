// The trajectory preview's arc and when the line shows.
#include "platform/physics/PhysicsSystem.h"
#include "player/CDrawParabolaLine.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
class Parabola : public test::GameFixture {
protected:
    CDrawParabolaLine* Make(int drawSegments = 10) {
        GameObject* go = eng.CreateGameObject("Player");
        // Kept inactive while the component is added, so that m_DrawSegment is already set when
        // the object is activated and the frame below runs.
        go->SetActive(false);
        auto* p = go->AddComponent<CDrawParabolaLine>();
        p->m_DrawSegment = drawSegments;
        go->SetActive(true);
        Frames(1, 0.02f);
        return p;
    }
    PhysicsSystem& physics = systems.EnablePhysics();
};
}  // namespace

TEST_F(Parabola, TheArcFollowsTheBallisticFormula) {
    CDrawParabolaLine* p = Make();
    ASSERT_TRUE(p->m_ParabolaRender);
    // Ten segments need eleven points, one more than the segments they join.
    EXPECT_EQ(p->m_ParabolaRender->positionCount(), 11);
    EXPECT_FLOAT_EQ(p->m_ParabolaRender->endWidth, 2.0f);
    EXPECT_FALSE(p->m_ParabolaRender->enabled());
    p->SetParam({0, 1, 0}, {0, 3, 0});
    p->SetDrawFlag(true);
    EXPECT_FALSE(p->m_ParabolaRender->enabled());  // shown from the next physics step
    Frames(1, 0.02f);
    EXPECT_TRUE(p->m_ParabolaRender->enabled());
    // The last point lies one second along the arc: start height 1, plus 3 from the upward speed,
    // minus half of 9.81, which gives -0.905.
    EXPECT_NEAR(p->m_ParabolaRender->positions.back().y, 1 + 3 - 4.905f, 1e-4f);
    EXPECT_EQ(p->m_ParabolaRender->positions.front(), Vec3(0, 1, 0));
    // Hiding takes effect at once, whereas showing waited for a step.
    p->SetDrawFlag(false);
    EXPECT_FALSE(p->m_ParabolaRender->enabled());
}

TEST_F(Parabola, NoDrawnSegmentsKeepTheLineHidden) {
    CDrawParabolaLine* p = Make(0);
    // Zero segments still leave the starting point, hence 1.
    EXPECT_EQ(p->m_ParabolaRender->positionCount(), 1);
    p->SetDrawFlag(true);
    Frames(3, 0.02f);
    EXPECT_FALSE(p->m_ParabolaRender->enabled());
}
