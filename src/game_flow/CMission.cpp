// Mission texts and grading.
#include "game_flow/CMission.h"

void CMission::Start() {
    m_MissionStr.clear();
    for (const MissionData& m : m_Mission)
        m_MissionStr.push_back(m.MissionType == EnMissionType::OperationCount
                                   ? "Cleared in " + std::to_string(m.ClearValue) + " jumps or less"
                                   : std::string());
}

std::string CMission::GetMissionStr(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(m_MissionStr.size())) return {};
    return m_MissionStr[idx];
}

void CMission::Grade(int n) {
    for (MissionData& m : m_Mission) {
        if (m.MissionType != EnMissionType::OperationCount) continue;
        if (n <= m.ClearValue) m.Clear = true;
        m.StarNum = n <= m.Star3 ? 3 : n <= m.Star2 ? 2 : 1;
    }
}
