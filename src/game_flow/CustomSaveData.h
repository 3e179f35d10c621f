// The save record: the player's durable progress and option switches, serialised as the save file.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/Fields.h"

struct CustomSaveData {
    int32_t m_HaveStar = 0;  // stars held, to spend in the skin shop
    int32_t m_SkinNum = 0;   // equals m_SkinFlag's length
    int32_t m_StageNum = 0;  // equals m_StageStarNum's length
    int32_t m_BGMOp = 0;     // music: 0 off, anything else on
    int32_t m_SEOp = 0;      // sound effects: 0 off, anything else on
    std::vector<int32_t> m_SkinFlag;      // per skin: 0 not owned
    std::vector<int32_t> m_StageStarNum;  // per stage: best stars 0..3

    // Resize the star list to stageNum entries (new ones 0).
    void StageInit(int stageNum);
    // Resize the skin flags to skinNum entries (new ones 0); the first skin is always owned.
    void SkinInit(int skinNum);

    // A new record, made when there is no usable file: music and effects on, nothing else.
    static CustomSaveData Fresh();

    // Member order here is the file's member order; the ranges beside the fields are the ones a
    // file's values must lie in (SaveRecordReader repairs a value outside them).
    static void Fields(engine::FieldList<CustomSaveData>& f);
};
