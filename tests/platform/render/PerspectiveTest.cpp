// The perspective helper and the camera position taken from a view matrix.
#include "platform/render/RenderView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <cmath>

namespace engine {
namespace {

// Pushes eye-space points through the perspective matrix, divides by w and compares the result
// with the edges of the -1..1 clip cube; a second test recovers the eye from a view matrix. The
// points must not lie at eye depth 0, where w is 0 and the division has no result.
glm::vec3 ToNdc(const glm::mat4& projection, const glm::vec3& eye) {
    const glm::vec4 clip = projection * glm::vec4(eye, 1.0f);
    return glm::vec3(clip) / clip.w;
}

struct Lens {
    float fovDegrees;
    float aspect;
    float nearPlane;
    float farPlane;
};

TEST(PerspectiveTest, MapsFrustumEdgesToClipEdges) {
    const Lens lenses[] = {{60.0f, 630.0f / 1120.0f, 0.3f, 100.0f}, {90.0f, 2.0f, 1.0f, 10.0f}, {30.0f, 1.0f, 0.1f, 1000.0f}};
    for (const Lens& lens : lenses) {
        SCOPED_TRACE(lens.fovDegrees);
        const glm::mat4 p = PerspectiveProjection(lens.fovDegrees, lens.aspect, lens.nearPlane, lens.farPlane);
        EXPECT_NEAR(ToNdc(p, {0, 0, -lens.nearPlane}).z, -1.0f, 1e-4f);
        EXPECT_NEAR(ToNdc(p, {0, 0, -lens.farPlane}).z, 1.0f, 1e-3f);
        // At any depth d the frustum reaches d * tan(fov / 2) up and aspect times that sideways.
        const float d = 0.5f * (lens.nearPlane + lens.farPlane);
        // For the 90 degree lens with planes at 1 and 10, d = 5.5 and tan 45 = 1, so the corner is
        // (11, 5.5, -5.5).
        const float up = d * std::tan(glm::radians(lens.fovDegrees) * 0.5f);
        const glm::vec3 corner = ToNdc(p, {up * lens.aspect, up, -d});
        EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
        EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
        // Here w is -1, so the division flips the sign: with planes at 1 and 10, clip z is -31/9
        // and the result about 3.4.
        EXPECT_GT(ToNdc(p, {0, 0, 1.0f}).z, 1.0f) << "behind the eye must fall outside the depth range";
    }
}

TEST(PerspectiveTest, CameraPositionComesFromTheView) {
    const glm::vec3 eye{3.0f, -2.0f, 7.5f};
    RenderView camera;
    camera.view = glm::lookAt(eye, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 position = camera.Position();
    EXPECT_NEAR(position.x, eye.x, 1e-4f);
    EXPECT_NEAR(position.y, eye.y, 1e-4f);
    EXPECT_NEAR(position.z, eye.z, 1e-4f);
}

}  // namespace
}  // namespace engine
