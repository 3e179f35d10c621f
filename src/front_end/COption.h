// The options panel: music and sound-effect switches with on and off indicators. A switch takes
// effect on the sound and in the save record at once; the file is written when the panel closes.
// The debug all-unlock switch changes nothing and is for testers: shown only in a debug build or when
// the command line asks for it.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "services/SoundManager.h"

class CSaveData;

class COption : public engine::Behaviour {
public:
    bool m_BGM = false;
    bool m_SE = false;
    engine::Ref<SoundManager> m_SoundMgr;
    engine::Ref<CSaveData> m_SaveData;
    engine::Ref<engine::GameObject> m_BGM_On, m_BGM_Off;
    engine::Ref<engine::GameObject> m_SE_On, m_SE_Off;
    engine::Ref<engine::GameObject> m_DebugAllUnclock_On, m_DebugAllUnclock_Off;
    engine::Ref<engine::GameObject> m_DebugSwitch;  // the debug switch's row, hidden unless shown

    void SwitchBGM(bool enable);
    void SwitchSE(bool enable);
    void SwitchAllUnlock(bool enable);
    static bool IsAllUnlcok() { return false; }
    // Whether the debug switch shows: always in a debug build, otherwise when asked for.
    static bool DebugSwitchShown();
    static void AskForDebugSwitch(bool asked) { debugSwitchAsked_ = asked; }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(engine::FieldList<COption>& f);

private:
    static inline bool debugSwitchAsked_ = false;
};
