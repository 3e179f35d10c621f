// The trajectory preview: the first part of the ballistic arc the character would fly now.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/render/LineRenderer.h"

class CDrawParabolaLine : public engine::Behaviour {
public:
    int32_t m_SegmentCount = 60;     // time steps over m_PredictionTime
    int32_t m_DrawSegment = 10;      // steps drawn
    float m_PredictionTime = 6.0f;   // seconds
    engine::Color m_LineMaterial{1, 1, 1, 1};  // the line's colour
    float m_LineWidth = 1.0f;        // world units at the start
    engine::Ref<engine::LineRenderer> m_ParabolaRender;
    std::vector<engine::Vec3> m_ParabolaPos;
    engine::Vec3 m_InitVelocity{0.0f};  // world units per second
    engine::Vec3 m_StartPos{0.0f};
    bool m_bDraw = false;
    float m_fAlphaLine = 0.8f;  // share of the length at which the line has faded out

    void SetParam(engine::Vec3 startPos, engine::Vec3 velocity) {
        m_StartPos = startPos;
        m_InitVelocity = velocity;
    }
    void SetDrawFlag(bool bFlag);

    void Start() override;
    void FixedUpdate() override;

    static void Fields(engine::FieldList<CDrawParabolaLine>& f);

private:
    engine::Vec3 GetArcPositionAtTime(float time) const;
    void SetParabolaRendererPosition(int idx, float startTime, float endTime, bool draw);
};
