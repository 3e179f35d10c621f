// The switches, their indicators and the record's option values.
#include "front_end/COption.h"

#include "game_flow/CSaveData.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {
// Keeps the sound manager, the save record and a pair of indicators in step for the music and
// effect switches. OnEnable reads the record and applies it through SwitchBGM and SwitchSE, so
// opening the panel and using a switch take the same path. The switches change the record in
// memory, and OnDisable saves it.
void ShowIndicators(GameObject* on, GameObject* off, bool enable) {
    if (on) on->SetActive(enable);
    if (off) off->SetActive(!enable);
}
}  // namespace

bool COption::DebugSwitchShown() {
#ifndef NDEBUG
    return true;
#else
    return debugSwitchAsked_;
#endif
}

void COption::OnEnable() {
    if (m_DebugSwitch) m_DebugSwitch->SetActive(DebugSwitchShown());
    // Both references must be set before the switch calls below, which skip whichever one is
    // missing.
    m_SoundMgr = SoundManager::instance.Get();
    m_SaveData = CSaveData::Instance();
    // Without a record the flags and indicators stay as they were.
    if (!m_SaveData || !m_SaveData->m_SaveData) return;
    // Any nonzero number counts as on, while SwitchBGM writes back just 1 or 0.
    m_BGM = m_SaveData->m_SaveData->m_BGMOp != 0;
    SwitchBGM(m_BGM);
    m_SE = m_SaveData->m_SaveData->m_SEOp != 0;
    SwitchSE(m_SE);
}

void COption::SwitchBGM(bool enable) {
    m_BGM = enable;
    if (m_SoundMgr) m_SoundMgr->SetMusic(m_BGM);
    if (m_SaveData && m_SaveData->m_SaveData) m_SaveData->m_SaveData->m_BGMOp = m_BGM ? 1 : 0;
    ShowIndicators(m_BGM_On.Get(), m_BGM_Off.Get(), enable);
}

void COption::SwitchSE(bool enable) {
    m_SE = enable;
    if (m_SoundMgr) m_SoundMgr->SetSFX(m_SE);
    if (m_SaveData && m_SaveData->m_SaveData) m_SaveData->m_SaveData->m_SEOp = m_SE ? 1 : 0;
    ShowIndicators(m_SE_On.Get(), m_SE_Off.Get(), enable);
}

void COption::SwitchAllUnlock(bool) {}

void COption::OnDisable() {
    if (m_SaveData && m_SaveData->m_SaveData) m_SaveData->Save();
}

void COption::Fields(engine::FieldList<COption>& f) {
    f("m_BGM", &COption::m_BGM);
    f("m_SE", &COption::m_SE);
    f("m_SoundMgr", &COption::m_SoundMgr);
    f("m_SaveData", &COption::m_SaveData);
    f("m_BGM_On", &COption::m_BGM_On);
    f("m_BGM_Off", &COption::m_BGM_Off);
    f("m_SE_On", &COption::m_SE_On);
    f("m_SE_Off", &COption::m_SE_Off);
    f("m_DebugAllUnclock_On", &COption::m_DebugAllUnclock_On);
    f("m_DebugAllUnclock_Off", &COption::m_DebugAllUnclock_Off);
    f("m_DebugSwitch", &COption::m_DebugSwitch);
}
