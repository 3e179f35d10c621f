// Camera maths on glm: the view looks along the object's +z with +x to the right of the screen.
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/data/FieldList.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    Camera* named = nullptr;
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!named && c->gameObject().name == "Main Camera") named = c;
    }
    return named;
}

Mat4 Camera::ViewMatrix() const {
    // The eye space looks down -z with +x to the right; the scene's cameras look along their +z
    // with +x to the right too, so the scene is seen through a mirror in z (a left-handed world).
    const Mat4 world = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation()) *
                       glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    return PerspectiveProjection(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

RenderView Camera::View() const {
    RenderView v;
    v.view = ViewMatrix();
    v.projection = ProjectionMatrix();
    return v;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * eye;
    const float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    const Vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * Screen::width(), (ndc.y * 0.5f + 0.5f) * Screen::height(), -eye.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec2 ndc(screen.x / Screen::width() * 2.0f - 1.0f, screen.y / Screen::height() * 2.0f - 1.0f);
    const Mat4 p = ProjectionMatrix();
    // Eye-space point at depth z: x_ndc = p[0][0] * x / z, y_ndc = p[1][1] * y / z.
    const float z = screen.z;
    const glm::vec4 eye(ndc.x * z / p[0][0], ndc.y * z / p[1][1], -z, 1.0f);
    return Vec3(glm::inverse(ViewMatrix()) * eye);
}

bool Camera::SeesSphere(const Vec3& centre, float radius) const {
    const Vec3 eye = Vec3(ViewMatrix() * glm::vec4(centre, 1.0f));
    const float depthAhead = -eye.z;
    if (depthAhead + radius < nearClipPlane || depthAhead - radius > farClipPlane) return false;
    const Mat4 p = ProjectionMatrix();
    // Half extents of the view at that depth, widened by the radius.
    const float halfH = depthAhead / p[1][1], halfW = depthAhead / p[0][0];
    return std::abs(eye.x) <= halfW + radius * 1.5f && std::abs(eye.y) <= halfH + radius * 1.5f;
}

void Camera::Fields(FieldList<Camera>& f) {
    f("fieldOfView", &Camera::fieldOfView, Within{1, 179});
    f("nearClipPlane", &Camera::nearClipPlane, Within{1e-4, 1e4});
    f("farClipPlane", &Camera::farClipPlane, Within{1e-3, 1e6});
    f("backgroundColor", &Camera::backgroundColor);
    f("depth", &Camera::depth);
}

}  // namespace engine
