// The view and projection one world pass is drawn with.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct RenderView {
    glm::mat4 view{1.0f};        // world to eye (the eye looks down its -z)
    glm::mat4 projection{1.0f};  // eye to clip
    bool clearDepth = false;     // clear the depth buffer before this pass

    glm::vec3 Position() const;  // world
};

// Right-handed perspective projection to GL clip space (depth -1..1).
glm::mat4 PerspectiveProjection(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

}  // namespace engine
