// Resizing the record's lists.
#include "game_flow/CustomSaveData.h"

#include "platform/data/FieldList.h"

#include <algorithm>

void CustomSaveData::StageInit(int stageNum) {
    m_StageNum = stageNum;
    m_StageStarNum.resize(static_cast<size_t>(std::max(0, stageNum)), 0);
}

void CustomSaveData::SkinInit(int skinNum) {
    m_SkinNum = skinNum;
    m_SkinFlag.resize(static_cast<size_t>(std::max(0, skinNum)), 0);
    if (!m_SkinFlag.empty()) m_SkinFlag[0] = 1;
}

void CustomSaveData::Fields(engine::FieldList<CustomSaveData>& f) {
    f("m_HaveStar", &CustomSaveData::m_HaveStar);
    f("m_SkinNum", &CustomSaveData::m_SkinNum);
    f("m_StageNum", &CustomSaveData::m_StageNum);
    f("m_BGMOp", &CustomSaveData::m_BGMOp);
    f("m_SEOp", &CustomSaveData::m_SEOp);
    f("m_SkinFlag", &CustomSaveData::m_SkinFlag);
    f("m_StageStarNum", &CustomSaveData::m_StageStarNum);
}
