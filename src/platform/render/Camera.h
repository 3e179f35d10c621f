// A camera component: perspective projection from its object's placement, and the maths between
// world points and screen pixels (origin bottom-left). Works without a window.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/render/RenderView.h"

namespace engine {

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int32_t depth = 0;  // cameras draw in increasing depth

    // The enabled camera tagged "MainCamera", else the one on the object named "Main Camera".
    static Camera* main();
    // The camera drawing right now (during its renderers' OnWillRenderObject), or null.
    static Camera* Current() { return current_; }
    static void SetCurrent(Camera* camera) { current_ = camera; }

    Mat4 ViewMatrix() const;        // world to eye; the object's +z is the viewing direction
    Mat4 ProjectionMatrix() const;  // for the current screen aspect
    RenderView View() const;
    // x, y in pixels from the bottom-left; z the distance in front of the camera (world units).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point at screen (x, y) pixels and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // Whether a sphere (world centre and radius) is inside the view.
    bool SeesSphere(const Vec3& centre, float radius) const;

    static void Fields(FieldList<Camera>& f);

private:
    static inline Camera* current_ = nullptr;
};

}  // namespace engine
