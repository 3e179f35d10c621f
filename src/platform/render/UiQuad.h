// One screen-space quad of the UI pass: an image, or a glyph from a one-channel font atlas.
#pragma once

#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct UiQuad {
    glm::vec2 position{0.0f};                      // bottom-left corner, pixels from the bottom-left of the screen
    glm::vec2 size{0.0f};                          // pixels
    const Texture* texture = nullptr;              // null for plain tint; R8 textures tint by coverage
    glm::vec4 tint{1.0f};                          // RGBA
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};      // u0, v0 (bottom-left), u1, v1 (top-right)
    float fillAmount = 1.0f;                       // 0..1: share of the width shown, from the left edge
    glm::vec4 clip{-1e30f, -1e30f, 1e30f, 1e30f};  // pixels: x0, y0, x1, y1 of what may be drawn
    float rotation = 0.0f;                         // degrees counter-clockwise about `pivot`
    glm::vec2 pivot{0.0f};                         // pixels from the bottom-left of the screen
};

}  // namespace engine
