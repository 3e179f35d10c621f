// Resizing the record's lists.
#include "game_flow/CustomSaveData.h"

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
