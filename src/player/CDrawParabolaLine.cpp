// The arc under the physics gravity, sampled at fixed times and drawn as a fading, widening line.
#include "player/CDrawParabolaLine.h"

#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"
#include "platform/physics/PhysicsSystem.h"

using namespace engine;

// Previews a ballistic flight as a line that widens and fades. Start builds the line object and
// sizes the point array, SetParam supplies the launch position and velocity, and SetDrawFlag turns
// the preview on or off. While it is on, each FixedUpdate recomputes the points and copies them to
// the renderer, so a new launch velocity shows at the next physics step.
void CDrawParabolaLine::Fields(FieldList<CDrawParabolaLine>& f) {
    f("m_SegmentCount", &CDrawParabolaLine::m_SegmentCount);
    f("m_DrawSegment", &CDrawParabolaLine::m_DrawSegment);
    f("m_PredictionTime", &CDrawParabolaLine::m_PredictionTime);
    f("m_LineMaterial", &CDrawParabolaLine::m_LineMaterial);
    f("m_LineWidth", &CDrawParabolaLine::m_LineWidth);
    f("m_ParabolaRender", &CDrawParabolaLine::m_ParabolaRender);
    f("m_ParabolaPos", &CDrawParabolaLine::m_ParabolaPos);
    f("m_InitVelocity", &CDrawParabolaLine::m_InitVelocity);
    f("m_StartPos", &CDrawParabolaLine::m_StartPos);
    f("m_bDraw", &CDrawParabolaLine::m_bDraw);
    f("m_fAlphaLine", &CDrawParabolaLine::m_fAlphaLine);
}

void CDrawParabolaLine::Start() {
    GameObject* arc = Engine::Current().CreateGameObject("ArcObject");
    GameObject* parabola = Engine::Current().CreateGameObject("Parabola", &arc->transform());
    LineRenderer* line = parabola->AddComponent<LineRenderer>();
    m_ParabolaRender = line;
    // A line of n segments has n + 1 ends, so 10 segments need 11 points. A negative count is
    // treated as zero and leaves one point.
    m_ParabolaPos.assign(static_cast<size_t>(std::max(0, m_DrawSegment) + 1), Vec3(0.0f));
    line->SetPositionCount(std::max(0, m_DrawSegment) + 1);
    line->receiveShadows = line->castShadows = line->useReflectionProbes = line->useLightProbes = false;
    line->startWidth = m_LineWidth;
    // The end grows by 0.1 per segment: the default width of 1 and 10 segments end at a width of
    // 2.
    line->endWidth = m_LineWidth + static_cast<float>(m_DrawSegment) * 0.1f;
    line->numCapVertices = 5;
    line->sortingOrder = 100;
    line->colorGradient.colorKeys = {{m_LineMaterial, 0.0f}, {m_LineMaterial, 1.0f}};
    // Opacity falls from 1 at the start to 0 at m_fAlphaLine, and the last key holds it at 0 for
    // the rest of the length.
    line->colorGradient.alphaKeys = {{1.0f, 0.0f}, {0.0f, m_fAlphaLine}, {0.0f, 1.0f}};
    // The line stays hidden until FixedUpdate has points to show.
    line->SetEnabled(false);
}

void CDrawParabolaLine::SetDrawFlag(bool bFlag) {
    m_bDraw = bFlag;
    if (!bFlag && m_ParabolaRender) m_ParabolaRender->SetEnabled(false);
}

Vec3 CDrawParabolaLine::GetArcPositionAtTime(float time) const {
    // Constant acceleration: start + velocity * t + half of gravity * t squared, with no drag.
    return m_StartPos + m_InitVelocity * time + Physics::gravity() * (time * 0.5f * time);
}

void CDrawParabolaLine::SetParabolaRendererPosition(int idx, float startTime, float endTime, bool draw) {
    // Writes both ends of a segment, so idx + 1 must be inside the array. Neighbouring segments
    // share a point, which is simply computed twice.
    m_ParabolaPos[idx] = GetArcPositionAtTime(startTime);
    m_ParabolaPos[idx + 1] = GetArcPositionAtTime(endTime);
    if (m_ParabolaRender) m_ParabolaRender->SetEnabled(draw);
}

void CDrawParabolaLine::FixedUpdate() {
    if (!m_bDraw) return;
    // The step depends on m_SegmentCount, not on the number drawn: 6 s over 60 steps is 0.1 s, so
    // 10 drawn segments show the first second of flight.
    const float dt = m_PredictionTime / static_cast<float>(m_SegmentCount);
    // The size test keeps the writes in range if m_DrawSegment is raised after Start has sized the
    // array.
    for (int idx = 0; idx < m_DrawSegment && idx + 1 < static_cast<int>(m_ParabolaPos.size()); ++idx)
        SetParabolaRendererPosition(idx, dt * idx, dt + dt * idx, true);
    if (m_ParabolaRender) m_ParabolaRender->positions = m_ParabolaPos;
}
