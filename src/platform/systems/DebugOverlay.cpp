// Outlines of boxes, spheres and capsules in their object's pose, joint lines and path points.
#include "platform/systems/DebugOverlay.h"

#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/DebugShapes.h"
#include "platform/render/LineRenderer.h"

namespace engine {
namespace {
const Color kSolid{0.2f, 1.0f, 0.3f, 1.0f};
const Color kTrigger{1.0f, 0.85f, 0.1f, 1.0f};
const Color kJoint{1.0f, 0.2f, 0.9f, 1.0f};
const Color kPoint{0.2f, 0.9f, 1.0f, 1.0f};
constexpr int kCircleSteps = 24;

// A circle of `radius` round `centre` in the plane of the unit axes u and v.
void Circle(const Vec3& centre, const Vec3& u, const Vec3& v, float radius, const Color& c) {
    // A full turn is 2 pi, so 24 steps are 15 degrees each: k = 0 lies on u, k = 6 on v, and k =
    // 24 would only repeat the first point.
    const float step = 6.2831855f / kCircleSteps;
    std::array<Vec3, kCircleSteps> points;
    for (int k = 0; k < kCircleSteps; ++k) {
        const float a = step * static_cast<float>(k);
        points[k] = centre + radius * (std::cos(a) * u + std::sin(a) * v);
    }
    DebugShapes::Ring(points, c);
}

void Box(const Vec3& centre, const Quat& turn, const Vec3& half, const Color& c) {
    std::array<Vec3, 8> corner;
    // The bits of i choose the signs, bit 0 for x, bit 1 for y and bit 2 for z: corner 5 (binary
    // 101) is (+x, -y, +z). BoxEdges tells the corners apart by their index alone, so this order
    // must not change.
    for (int i = 0; i < 8; ++i)
        corner[i] = centre + turn * Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    DebugShapes::BoxEdges(corner, c);
}

// Only the object's rotation and position are applied here, never a scale, so the sizes and the
// centre offset are drawn just as WorldShape gives them.
void Outline(const Collider& collider) {
    const ShapeDesc shape = collider.WorldShape();
    const Transform& t = collider.transform();
    const Quat turn = t.rotation();
    const Vec3 centre = t.position() + turn * shape.centre;
    const Color& c = collider.isTrigger ? kTrigger : kSolid;
    const Vec3 x = turn * Vec3(1, 0, 0), y = turn * Vec3(0, 1, 0), z = turn * Vec3(0, 0, 1);
    switch (shape.type) {
        case ShapeType::Box: Box(centre, turn, shape.halfExtents, c); break;
        case ShapeType::Sphere:
            Circle(centre, x, y, shape.radius, c);
            Circle(centre, y, z, shape.radius, c);
            Circle(centre, z, x, shape.radius, c);
            break;
        case ShapeType::Capsule: {
            // The long axis and two across it; a ring at each end and four lines between.
            const Vec3 along = shape.axis == Axis::X ? x : shape.axis == Axis::Y ? y : z;
            // Picks the two axes across the long one: y and z for X, x and z for Y, x and y for Z.
            const Vec3 u = shape.axis == Axis::X ? y : x, v = shape.axis == Axis::Z ? y : z;
            // The height counts the round ends, so the rings sit where the straight part stops:
            // height 2 and radius 0.5 put them 0.5 either side of the centre. A height under twice
            // the radius is clamped to 0, and both rings then fall on the centre.
            const Vec3 end = along * std::max(0.0f, 0.5f * shape.height - shape.radius);
            for (const Vec3& e : {centre + end, centre - end}) Circle(e, u, v, shape.radius, c);
            for (const Vec3& side : {u, -u, v, -v}) DebugDraw::DrawLine(centre + end + side * shape.radius, centre - end + side * shape.radius, c);
            break;
        }
    }
}

// r is the reach to each side, so every arm is 2r long; the arms follow the world axes, not the
// object's.
void Cross(const Vec3& at, float r, const Color& c) {
    for (const Vec3& d : {Vec3(r, 0, 0), Vec3(0, r, 0), Vec3(0, 0, r)}) DebugDraw::DrawLine(at - d, at + d, c);
}

void JointLine(const ConfigurableJoint& joint) {
    const Transform& t = joint.transform();
    const Vec3 anchor = t.position() + t.rotation() * joint.anchor;
    // Without a connected body the far end is the anchor itself, which makes the second line a
    // point. With one, the line runs to that body's position.
    const Vec3 held = joint.connectedBody ? joint.connectedBody->transform().position() : anchor;
    DebugDraw::DrawLine(t.position(), anchor, kJoint);
    DebugDraw::DrawLine(anchor, held, kJoint);
    Cross(anchor, 0.08f, kJoint);
}
}  // namespace

void DrawDebugOverlay() {
    // The checks come before Engine::Current so that nothing is looked up when the lines are off
    // or no engine exists.
    if (!DebugDraw::enabled() || !Engine::Exists()) return;
    const Engine& engine = Engine::Current();
    for (const Collider* c : engine.FindObjectsOfType<Collider>())
        if (c->enabled()) Outline(*c);
    for (const ConfigurableJoint* j : engine.FindObjectsOfType<ConfigurableJoint>())
        if (j->enabled()) JointLine(*j);
    for (const LineRenderer* l : engine.FindObjectsOfType<LineRenderer>())
        if (l->enabled())
            for (const Vec3& p : l->positions) Cross(p, 0.12f, kPoint);
}

}  // namespace engine
