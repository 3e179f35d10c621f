// How a mesh surface is coloured.
#pragma once

#include "platform/render/Texture.h"

#include <glm/vec4.hpp>

namespace engine {

struct Material {
    glm::vec4 color{1.0f};             // RGBA; alpha < 1 draws in the transparent pass
    const Texture* texture = nullptr;  // multiplied with color; null for none
    bool unlit = false;                // ignore the light: show color * texture as is
};

}  // namespace engine
