// The respawn singleton registers on its first frame.
#include "game_flow/CRespawn.h"

#include "platform/core/Engine.h"

void CRespawn::ResetData() {
    m_bRespawn = false;
    m_ColliderPos = engine::Vec3(0.0f);
    m_OpeCount = 0;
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
