// One directional light plus flat ambient, used by lit meshes.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Lighting {
    glm::vec3 direction{-0.3f, -1.0f, -0.5f};  // the way the light travels, world; need not be unit
    glm::vec3 color{1.0f, 1.0f, 1.0f};         // RGB
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.35f, 0.4f};  // RGB added to every lit surface
};

}  // namespace engine
