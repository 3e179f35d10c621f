// The respawn singleton registers on its first frame.
#include "game_flow/CRespawn.h"

#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"

// Keeps the first CRespawn as the instance across scene loads and destroys later copies with their
// objects. ResetData empties the pose, which marks it as not kept, but leaves m_HangBlock and
// m_HangBlockPath as they were.
void CRespawn::ResetData() {
    m_bRespawn = false;
    m_ColliderPos = engine::Vec3(0.0f);
    m_OpeCount = 0;
    m_HangPose.clear();
}

void CRespawn::Start() {
    if (instance) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    ResetData();
}

void CRespawn::Fields(engine::FieldList<CRespawn>& f) {
    f("m_bRespawn", &CRespawn::m_bRespawn);
    f("m_ColliderPos", &CRespawn::m_ColliderPos);
    f("m_OpeCount", &CRespawn::m_OpeCount);
}
