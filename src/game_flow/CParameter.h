// The stage catalogue: every stage with its in-memory progress, the current stage, the chosen skin
// and the backdrop colours. Lives on the persistent object "GameParameter".
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

class CParameter : public engine::Behaviour {
public:
    struct StageData {
        engine::TemplatePtr stageObject;  // "Stage/Stage" + number
        bool bFirst = false;              // cleared before or started in this run
        bool bGoal = false;               // the goal preview is due
        int32_t m_StarNum = 0;            // best stars 0..3
        bool bSelect = false;             // unlocked in stage select

        static void Fields(engine::FieldList<StageData>& f);
    };

    std::vector<StageData> m_StageList;
    int32_t m_StageNo = 0;        // current stage index (0 = stage 1)
    int32_t m_UseModelIndex = 0;  // chosen skin; kept across runs by WornSkin
    std::vector<engine::Color> m_BackWallColor;

    // The persistent "GameParameter" object's catalogue; when there is none yet, it is made from the
    // resource "GameParameter", named, kept across scene loads and loaded. Null without the resource.
    static constexpr int kMaxStages = 1000;  // stage files past this are not looked for
    static CParameter* FindOrMake(engine::GameObject** object = nullptr);

    void StageDataLoad();
    bool IsStageLoad() const { return !m_StageList.empty(); }
    void CreateStage(engine::Transform* parent);
    void NextState();
    int GetAllStageNum() const { return static_cast<int>(m_StageList.size()); }
    int GetStageNo() const { return m_StageNo; }
    bool IsNowStageFirstTime() const;
    bool IsShowGoal() const;
    void NowStagePlay();
    StageData* GetStageData(int idx);
    void SetStarNum(int num);
    int GetStarNum() const;
    int GetStarNum(int idx) const;
    void SetStageNo(int no);
    void EnableNextStageSelect();

    static void Fields(engine::FieldList<CParameter>& f);

private:
    // Logs when stage files after the missing one are there: the numbering has a gap that hides them.
    static void LogHiddenStages(int missing);
    StageData* Current();
    const StageData* Current() const;
};
