// Building the catalogue from the stage templates and the save record, and building a stage.
#include "game_flow/CParameter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "game_flow/CSaveData.h"
#include "game_flow/WornSkin.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "stage_objects/Wall.h"

using namespace engine;

// Builds the stage catalogue from numbered templates and the save record, then tracks the current
// stage and its progress. FindOrMake creates the persistent object once, has StageDataLoad fill it
// and restores the skin last. The save record must already be loaded by then: without one, only
// stage 1 is selectable and no stars are carried over. Most later calls go through Current or
// GetStageData, which give null outside the list, so on an empty catalogue they change nothing and
// report false or 0.
CParameter* CParameter::FindOrMake(GameObject** object) {
    GameObject* go = GameObject::Find("GameParameter");
    bool made = false;
    if (!go) {
        TemplatePtr res = Resources::Load("GameParameter");
        if (!res) return nullptr;
        go = SceneLoader::Instantiate(*res);
        go->name = "GameParameter";
        DontDestroyOnLoad(*go);
        made = true;
    }
    if (object) *object = go;
    CParameter* p = go->GetComponent<CParameter>();
    // Only a new object is loaded. Loading one that was found would rebuild the list and lose
    // progress not yet in the save record.
    if (made && p) {
        p->StageDataLoad();
        const CSaveData* save = CSaveData::Instance();
        WornSkin::Restore(*p, save && save->m_SaveData ? &*save->m_SaveData : nullptr);
    }
    return p;
}

void CParameter::StageDataLoad() {
    CSaveData* save = CSaveData::Instance();
    bool scan = true;
    bool endedByDamage = false;  // a stage file is there but does not load
    m_StageList.clear();
    for (int n = 1;; ++n) {
        const std::string path = "Stage/Stage" + std::to_string(n);
        if (n > kMaxStages) {
            Debug::LogWarning("the catalogue holds at most " + std::to_string(kMaxStages) + " stages; " + path + " and later are left out");
            break;
        }
        TemplatePtr stage = Resources::Load(path);
        // The numbers must run without a gap: with files 1, 2 and 4 the catalogue ends at two
        // stages.
        if (!stage) {
            endedByDamage = Resources::Present(path);
            if (endedByDamage) Debug::Log("The stage file " + path + ".json could not be read; the catalogue ends before it.");
            else LogHiddenStages(n);
            break;
        }
        StageData data;
        data.stageObject = stage;
        data.bGoal = true;
        data.bSelect = n == 1;
        // Follows the saved stars up to the first stage without any. With stars {3, 1, 0, 0},
        // stages 1 to 3 become selectable, the first two carry their stars, and m_StageNo ends at
        // 2, the third stage. If every recorded stage has stars, the last one stays current.
        if (save && save->m_SaveData && scan && n - 1 < save->m_SaveData->m_StageNum) {
            m_StageNo = n - 1;
            data.bGoal = true;
            data.bSelect = true;
            const auto& stars = save->m_SaveData->m_StageStarNum;
            // The star list can be shorter than m_StageNum; an absent entry counts as no stars.
            const int saved = n - 1 < static_cast<int>(stars.size()) ? stars[n - 1] : 0;
            if (saved >= 1) {
                data.bFirst = true;
                data.m_StarNum = saved;
            } else {
                scan = false;
            }
        }
        m_StageList.push_back(std::move(data));
    }
    // A damaged stage file never shortens the record: the stars past it are there again once it is mended.
    const int count = GetAllStageNum();
    // Fits the record to the catalogue, growing or shrinking it. If file 5 of 10 is damaged, count
    // is 4 and a record of 10 stages is left at 10.
    if (save && save->m_SaveData && save->m_SaveData->m_StageNum != count &&
        !(endedByDamage && save->m_SaveData->m_StageNum > count))
        save->m_SaveData->StageInit(count);
}

void CParameter::LogHiddenStages(int missing) {
    // One reading of the folder's names rather than a probe for every number up to the limit.
    const std::optional<std::string> folder = Assets::Resolve("resources/Stage");
    if (!folder) return;
    int later = 0;
    std::error_code error;
    // With the error argument, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("Stage") || !name.ends_with(".json")) continue;
        // Cuts off "Stage" (5 characters) and ".json" (another 5), so "Stage12.json" leaves "12".
        // The two tests above guarantee at least 10 characters, so the length cannot wrap below
        // zero.
        const std::string digits = name.substr(5, name.size() - 10);
        // Four digits are enough for kMaxStages and keep std::stoi within the range of int.
        if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
        const int n = std::stoi(digits);
        // Rebuilding the name rejects leading zeros: "Stage07.json" is not a name StageDataLoad
        // would ask for. Folder order is unspecified, so the smallest number after the gap is
        // searched for.
        if (name == "Stage" + std::to_string(n) + ".json" && n > missing && n <= kMaxStages && (!later || n < later)) later = n;
    }
    if (later)
        Debug::Log("There is no stage file Stage/Stage" + std::to_string(missing) + ".json; the catalogue holds " +
                   std::to_string(missing - 1) + " stages and leaves out Stage/Stage" + std::to_string(later) +
                   ".json and any after it.");
}

void CParameter::CreateStage(Transform* parent) {
    if (m_StageList.empty() || m_StageNo < 0 || m_StageNo >= GetAllStageNum()) return;
    const TemplatePtr& source = m_StageList[m_StageNo].stageObject;
    if (!source) return;
    GameObject* stage = SceneLoader::Instantiate(*source, parent);
    stage->SetActive(true);
    if (Transform* wall = stage->transform().Find("wall")) {
        wall->SetPosition({0.0f, 9.5f, 2.1f});
        if (auto* w = wall->gameObject().GetComponent<Wall>(); w && !m_BackWallColor.empty()) {
            // The colours repeat over the stages: with 3 colours, stage index 4 takes colour 1.
            // The guard at the top keeps the index from being negative here. The alpha in the list
            // is ignored.
            Color c = m_BackWallColor[m_StageNo % m_BackWallColor.size()];
            c.a = 1.0f;
            w->Init(c);
        }
    }
    if (Transform* floor = stage->transform().Find("floor")) floor->SetPosition({0.0f, 0.0f, 2.0f});
}

CParameter::StageData* CParameter::Current() { return GetStageData(m_StageNo); }
const CParameter::StageData* CParameter::Current() const {
    return m_StageNo >= 0 && m_StageNo < GetAllStageNum() ? &m_StageList[m_StageNo] : nullptr;
}

// Stays on the last stage instead of running past the list.
void CParameter::NextState() {
    if (m_StageNo + 1 < GetAllStageNum()) ++m_StageNo;
}

// bFirst means the stage was already cleared or started, hence the negation. NowStagePlay sets it,
// so this must be asked before that call.
bool CParameter::IsNowStageFirstTime() const { return Current() && !Current()->bFirst; }
bool CParameter::IsShowGoal() const { return Current() && Current()->bGoal; }

// Starting a stage unlocks it and uses up its goal preview; SetStageNo makes the preview due
// again.
void CParameter::NowStagePlay() {
    if (StageData* s = Current()) {
        s->bFirst = true;
        s->bSelect = true;
        s->bGoal = false;
    }
}

CParameter::StageData* CParameter::GetStageData(int idx) {
    return idx >= 0 && idx < GetAllStageNum() ? &m_StageList[idx] : nullptr;
}

// Overwrites the stars without comparing, so a caller that wants to keep a better result must
// check GetStarNum first.
void CParameter::SetStarNum(int num) {
    if (StageData* s = Current()) s->m_StarNum = num;
}
int CParameter::GetStarNum() const { return Current() ? Current()->m_StarNum : 0; }
int CParameter::GetStarNum(int idx) const { return idx >= 0 && idx < GetAllStageNum() ? m_StageList[idx].m_StarNum : 0; }

// A number outside the catalogue falls back to index 0, also when the list is empty; Current is
// then null and no preview is marked.
void CParameter::SetStageNo(int no) {
    m_StageNo = no >= 0 && no < GetAllStageNum() ? no : 0;
    if (StageData* s = Current()) s->bGoal = true;
}

// Does nothing on the last stage, where GetStageData gives null.
void CParameter::EnableNextStageSelect() {
    if (StageData* next = GetStageData(m_StageNo + 1)) next->bSelect = true;
}

void CParameter::StageData::Fields(engine::FieldList<StageData>& f) {
    f("stageObject", &StageData::stageObject);
    f("bFirst", &StageData::bFirst);
    f("bGoal", &StageData::bGoal);
    f("m_StarNum", &StageData::m_StarNum);
    f("bSelect", &StageData::bSelect);
}

void CParameter::Fields(engine::FieldList<CParameter>& f) {
    f("m_StageList", &CParameter::m_StageList);
    f("m_StageNo", &CParameter::m_StageNo);
    f("m_UseModelIndex", &CParameter::m_UseModelIndex);
    f("m_BackWallColor", &CParameter::m_BackWallColor);
}
