// The backdrop wall: a grid of tiles tinted in the stage's colour, made once.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldList.h"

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

    static void Fields(engine::FieldList<Wall>& f) {
        f("m_WallObject", &Wall::m_WallObject)("x_count", &Wall::x_count)("y_count", &Wall::y_count)(
            "startPos", &Wall::startPos)("offset", &Wall::offset)("m_bReady", &Wall::m_bReady);
    }
};
