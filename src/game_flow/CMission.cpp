// Mission texts and grading.
#include "game_flow/CMission.h"

#include "platform/data/FieldList.h"

// Prepares the display texts of a stage's missions and grades the missions against a jump count.
// Start stores one text per mission, an empty one for other types, so an index into m_Mission also
// fits GetMissionStr. Grade works on m_Mission directly and does not need the texts.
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
        // Clear is set here but not taken back by a worse later grade, while StarNum is
        // overwritten each time.
        if (n <= m.ClearValue) m.Clear = true;
        m.StarNum = StarsFor(m, n);
    }
}

// The strictest limit is tested first. With Star3 = 3 and Star2 = 5, 3 jumps give 3 stars, 5 give
// 2 and 6 give 1.
int CMission::StarsFor(const MissionData& m, int n) { return n <= m.Star3 ? 3 : n <= m.Star2 ? 2 : 1; }

void CMission::MissionData::Fields(engine::FieldList<MissionData>& f) {
    f("MissionType", &MissionData::MissionType);
    f("ClearValue", &MissionData::ClearValue);
    f("Star1", &MissionData::Star1);
    f("Star2", &MissionData::Star2);
    f("Star3", &MissionData::Star3);
    f("Clear", &MissionData::Clear);
    f("StarNum", &MissionData::StarNum);
}

void CMission::Fields(engine::FieldList<CMission>& f) {
    f("m_Mission", &CMission::m_Mission);
    f("m_MissionStr", &CMission::m_MissionStr);
}
