// The backdrop wall: a grid of tiles tinted in the stage's colour, made once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

class Wall : public engine::Behaviour {
public:
    engine::TemplatePtr m_WallObject;  // the tile, with a sprite renderer on its root
    int32_t x_count = 0;               // tiles per row
    int32_t y_count = 0;               // rows
    engine::Vec3 startPos{0.0f};       // world units; the wall's own z is added
    engine::Vec3 offset{0.0f};         // step between columns (x) and rows (y)
    bool m_bReady = false;
    static constexpr int64_t kMaxTiles = 4096;  // a wall asking for more makes none

    void Init(engine::Color wallColor);

    static void Fields(engine::FieldList<Wall>& f);
};
