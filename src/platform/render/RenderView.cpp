// RenderView helpers.
#include "platform/render/RenderView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

// Recovers the eye's world position from the translation column of the inverted view matrix, and
// builds projections from an angle in degrees.
glm::vec3 RenderView::Position() const { return glm::vec3(glm::inverse(view)[3]); }

glm::mat4 PerspectiveProjection(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

}  // namespace engine
