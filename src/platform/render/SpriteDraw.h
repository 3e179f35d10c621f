// One textured quad in the world, drawn in the transparent pass.
#pragma once

#include "platform/render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct SpriteDraw {
    const Texture* texture = nullptr;          // null for plain tint
    glm::mat4 model{1.0f};                     // places the unit quad: -0.5..0.5 in x and y, facing +z
    glm::vec4 tint{1.0f};                      // RGBA, multiplied with the texture
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (bottom-left), u1, v1 (top-right)
    int sortingOrder = 0;                      // higher draws later (on top); ties: farther first
};

}  // namespace engine
