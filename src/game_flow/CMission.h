// A stage's missions: jump thresholds that grade a win with one to three stars.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class CMission : public engine::Behaviour {
public:
    enum class EnMissionType : int32_t { OperationCount = 0 };

    struct MissionData {
        EnMissionType MissionType = EnMissionType::OperationCount;
        int32_t ClearValue = 0;  // most jumps for the mission to count as cleared
        int32_t Star1 = 0;       // not used by the grading: every success earns a star
        int32_t Star2 = 0;       // most jumps for two stars
        int32_t Star3 = 0;       // most jumps for three stars; the HUD's target
        bool Clear = false;      // output
        int32_t StarNum = 0;     // output: 1..3 after a success

        static void Fields(engine::FieldList<MissionData>& f);
    };

    std::vector<MissionData> m_Mission;
    std::vector<std::string> m_MissionStr;

    // The display text of mission idx, or the empty text outside the list.
    std::string GetMissionStr(int idx) const;
    // Grades every jump-count mission with n jumps.
    void Grade(int n);
    // The stars a win with n jumps earns on a mission: 3 up to Star3 jumps, 2 up to Star2, else 1.
    static int StarsFor(const MissionData& m, int n);

    void Start() override;

    static void Fields(engine::FieldList<CMission>& f);
};

ENGINE_ENUM_NAMES(CMission::EnMissionType, "OperationCount")
