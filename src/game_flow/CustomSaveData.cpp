// The record's fields and ranges, and resizing its lists.
#include "game_flow/CustomSaveData.h"

#include "platform/data/FieldList.h"

#include <algorithm>
#include <limits>

// Resizes the record's lists, makes the starting record and declares the ranges of its numbers.
// Resizing keeps the entries that still fit, adds zeros and drops what lies past the new count:
// stars {3, 2} resized to 3 stages become {3, 2, 0}.
void CustomSaveData::StageInit(int stageNum) {
    m_StageNum = stageNum;
    m_StageStarNum.resize(static_cast<size_t>(std::max(0, stageNum)), 0);
}

void CustomSaveData::SkinInit(int skinNum) {
    m_SkinNum = skinNum;
    m_SkinFlag.resize(static_cast<size_t>(std::max(0, skinNum)), 0);
    // Skin 0 is flagged whatever the list held before, unless there are no skins.
    if (!m_SkinFlag.empty()) m_SkinFlag[0] = 1;
}

CustomSaveData CustomSaveData::Fresh() {
    CustomSaveData d;
    d.m_BGMOp = 1;
    d.m_SEOp = 1;
    return d;
}

void CustomSaveData::Fields(engine::FieldList<CustomSaveData>& f) {
    using engine::Within;
    // A double holds the largest int32_t exactly, so the limit is not rounded.
    constexpr double kMost = std::numeric_limits<int32_t>::max();
    f("m_HaveStar", &CustomSaveData::m_HaveStar, Within{0, kMost});
    f("m_SkinNum", &CustomSaveData::m_SkinNum, Within{0, kMost});
    f("m_StageNum", &CustomSaveData::m_StageNum, Within{0, kMost});
    f("m_BGMOp", &CustomSaveData::m_BGMOp);
    f("m_SEOp", &CustomSaveData::m_SEOp);
    f("m_SkinFlag", &CustomSaveData::m_SkinFlag);
    f("m_StageStarNum", &CustomSaveData::m_StageStarNum, Within{0, 3});
}
