// Tiles row by row, named "wallobj_<column>_<row>".
#include "stage_objects/Wall.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

// Builds the grid on the first call to Init and tints each tile that has a sprite renderer.
// m_bReady is set before the checks, so a call that finds no template or too many tiles is not
// tried again. WorldEdges waits for that flag and reads its colour from the tile named
// wallobj_0_0.
void Wall::Init(Color wallColor) {
    if (m_bReady) return;
    m_bReady = true;
    if (!m_WallObject) return;
    // Widened before multiplying, as two large 32-bit counts could overflow; 64 x 64 = 4096 still
    // passes.
    const int64_t tiles = static_cast<int64_t>(std::max(0, x_count)) * std::max(0, y_count);
    if (tiles > kMaxTiles) {
        Debug::LogWarning(gameObject().Path() + ": Wall: " + std::to_string(x_count) + " x " + std::to_string(y_count) +
                          " tiles asked, at most " + std::to_string(kMaxTiles) + "; no tiles are made");
        return;
    }
    for (int y = 0; y < y_count; ++y)
        for (int x = 0; x < x_count; ++x) {
            GameObject* tile = SceneLoader::Instantiate(*m_WallObject, &transform());
            tile->name = "wallobj_" + std::to_string(x) + "_" + std::to_string(y);
            if (auto* sprite = tile->GetComponent<SpriteRenderer>()) sprite->color = wallColor;
            // A world position: the wall's own x and y do not shift the grid.
            tile->transform().SetPosition({startPos.x + offset.x * x, startPos.y + offset.y * y,
                                           startPos.z + transform().position().z});
        }
}

void Wall::Fields(engine::FieldList<Wall>& f) {
    f("m_WallObject", &Wall::m_WallObject);
    f("x_count", &Wall::x_count);
    f("y_count", &Wall::y_count);
    f("startPos", &Wall::startPos);
    f("offset", &Wall::offset);
    f("m_bReady", &Wall::m_bReady);
}
