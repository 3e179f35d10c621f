// Two-bone IK by the law of cosines, and a clamped head turn.
#include "platform/anim/IKSolver.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;  // m: lengths below this count as zero

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The part of v across dir (dir of unit length).
Vec3 Across(const Vec3& v, const Vec3& dir) { return v - dir * glm::dot(v, dir); }

// Some unit vector across dir (dir of unit length).
Vec3 AnyAcross(const Vec3& dir) {
    const Vec3 axis = std::abs(dir.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(Across(axis, dir));
}

// The smallest turn from one unit vector to another; half a turn about an axis across `from` when opposite.
Quat Between(const Vec3& from, const Vec3& to, const Vec3& fallbackAxis) {
    const float c = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    if (c > 1.0f - 1e-7f) return Quat(1, 0, 0, 0);
    Vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-4f) {
        axis = Across(fallbackAxis, from);
        axis = glm::length(axis) < kTiny ? AnyAcross(from) : glm::normalize(axis);
        return glm::angleAxis(std::acos(c), axis);
    }
    return glm::angleAxis(std::acos(c), glm::normalize(axis));
}

// The turn that takes the frame (u0, n0) onto (u1, n1); u of unit length, n any vector across u.
Quat FrameTurn(const Vec3& u0, const Vec3& n0, const Vec3& u1, const Vec3& n1) {
    auto basis = [](const Vec3& u, const Vec3& n) {
        Vec3 side = Across(n, u);
        side = glm::length(side) < kTiny ? AnyAcross(u) : glm::normalize(side);
        return glm::mat3(u, side, glm::cross(u, side));
    };
    return glm::normalize(glm::quat_cast(basis(u1, n1) * glm::transpose(basis(u0, n0))));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

Quat ParentRotation(const Transform& t) { return t.parent() ? t.parent()->rotation() : Quat(1, 0, 0, 0); }

}  // namespace

IKSolver::TwoBoneTurn IKSolver::SolveTwoBone(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& target,
                                             const Vec3& bendHint) {
    TwoBoneTurn turn;
    if (!Finite(a) || !Finite(b) || !Finite(c) || !Finite(target)) return turn;
    const Vec3 hint = Finite(bendHint) ? bendHint : Vec3(0.0f);
    const Vec3 u = b - a, v = c - b;
    const float l1 = glm::length(u), l2 = glm::length(v);
    if (l1 < kTiny && l2 < kTiny) return turn;
    if (l1 < kTiny || l2 < kTiny) {
        // One bone of any length: aim it.
        const Vec3 from = l1 < kTiny ? b : a;
        const Vec3 bone = l1 < kTiny ? v / l2 : u / l1;
        const Vec3 to = target - from;
        if (glm::length(to) < kTiny) return turn;
        (l1 < kTiny ? turn.lower : turn.upper) = Between(bone, glm::normalize(to), hint);
        return turn;
    }
    const Vec3 u0 = u / l1;

    // Where the end goes: towards the target, no further than the limb reaches, no nearer than it folds.
    Vec3 toTarget = target - a;
    float dist = glm::length(toTarget);
    Vec3 dir;
    if (dist > kTiny) dir = toTarget / dist;
    else if (glm::length(c - a) > kTiny) dir = glm::normalize(c - a);
    else dir = u0;
    dist = std::clamp(dist, std::max(std::abs(l1 - l2), 1e-4f * (l1 + l2)), l1 + l2);

    // The side the middle joint goes to.
    Vec3 pole = Across(hint, dir);
    if (glm::length(pole) < 1e-4f * std::max(glm::length(hint), kTiny)) pole = Across(u, dir);
    pole = glm::length(pole) < kTiny ? AnyAcross(dir) : glm::normalize(pole);

    const float cosA = std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2.0f * l1 * dist), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const Vec3 u1 = dir * cosA + pole * sinA;
    const Vec3 middle = a + u1 * l1;
    const Vec3 endAt = a + dir * dist;
    const Vec3 n1 = glm::cross(pole, dir);

    // The present bend plane; a straight limb takes the plane the hint would bend it in.
    Vec3 n0 = glm::cross(u, v);
    if (glm::length(n0) < 1e-4f * l1 * l2) n0 = glm::cross(hint, u0);
    turn.upper = FrameTurn(u0, n0, u1, n1);

    const Vec3 lowerNow = glm::normalize(turn.upper * v);
    const Vec3 lowerWanted = endAt - middle;
    if (glm::length(lowerWanted) > kTiny) turn.lower = Between(lowerNow, glm::normalize(lowerWanted), n1);
    return turn;
}

void IKSolver::TwoBone(Transform& upper, Transform& lower, const Transform& end, const Vec3& target,
                       const Vec3& bendHint, float weight) {
    if (!(weight > 0.0f)) return;  // also NaN
    weight = std::min(weight, 1.0f);
    const TwoBoneTurn turn = SolveTwoBone(upper.position(), lower.position(), end.position(), target, bendHint);
    // Solved local rotations: the upper turn carries the lower bone's parent along.
    const Quat upperParent = ParentRotation(upper), lowerParent = ParentRotation(lower);
    const Quat upperLocal = glm::inverse(upperParent) * turn.upper * upperParent * upper.localRotation();
    const Quat lowerLocal = glm::inverse(lowerParent) * glm::inverse(turn.upper) * turn.lower * turn.upper * lowerParent *
                            lower.localRotation();
    upper.SetLocalRotation(Slerp(upper.localRotation(), upperLocal, weight));
    lower.SetLocalRotation(Slerp(lower.localRotation(), lowerLocal, weight));
}

void IKSolver::LookAt(Transform& head, const Vec3& forwardLocal, const Vec3& target, float weight, float limitDegrees) {
    if (!(weight > 0.0f) || !Finite(target) || !Finite(forwardLocal) || glm::length(forwardLocal) < kTiny) return;
    weight = std::min(weight, 1.0f);
    const Quat rot = head.rotation();
    const Vec3 forward = glm::normalize(rot * forwardLocal);
    const Vec3 to = target - head.position();
    if (glm::length(to) < kTiny) return;
    const Vec3 dir = glm::normalize(to);
    const float angle = std::acos(std::clamp(glm::dot(forward, dir), -1.0f, 1.0f));
    if (angle < 1e-6f) return;
    Vec3 axis = glm::cross(forward, dir);
    if (glm::length(axis) < 1e-4f) {
        // Straight behind: turn about the head's own up.
        axis = Across(rot * Vec3(0, 1, 0), forward);
        axis = glm::length(axis) < kTiny ? AnyAcross(forward) : axis;
    }
    const float limit = glm::radians(std::clamp(std::isfinite(limitDegrees) ? limitDegrees : 0.0f, 0.0f, 180.0f));
    const float turn = std::min(angle, limit) * weight;
    head.SetRotation(glm::normalize(glm::angleAxis(turn, glm::normalize(axis)) * rot));
}

}  // namespace engine
