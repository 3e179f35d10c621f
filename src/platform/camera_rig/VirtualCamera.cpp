// Virtual camera poses: follow or group framing, exponential damping, and the list of enabled ones.
#include "platform/camera_rig/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera_rig/GroupFraming.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"

namespace engine {
namespace {

std::vector<VirtualCamera*>& EnabledList() {
    static std::vector<VirtualCamera*> list;
    return list;
}

// The rotation whose +z points along forward with +y kept up (+x then points to the screen's right).
Quat LookRotation(const Vec3& forward) {
    const Vec3 f = glm::normalize(forward);
    // Up cross forward gives right: for a forward of +z this is +x. Its length shrinks to zero as
    // forward nears the vertical, where normalizing would divide by zero, so +x stands in.
    Vec3 right = glm::cross(Vec3(0, 1, 0), f);
    if (glm::length(right) < 1e-5f) right = Vec3(1, 0, 0);  // straight up or down
    right = glm::normalize(right);
    return glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
}

constexpr float kLogResidual = -4.60517f;  // ln(0.01): the share left after the damping time

}  // namespace

// Covers a camera destroyed while still listed; erasing one that is not listed does nothing.
VirtualCamera::~VirtualCamera() { std::erase(EnabledList(), this); }

void VirtualCamera::OnEnable() {
    // Erasing first keeps a camera from being listed twice and moves it to the end, the place of
    // the most recently enabled.
    std::erase(EnabledList(), this);
    EnabledList().push_back(this);
    // Makes the next UpdateState jump to the desired pose rather than ease from where the camera
    // was before it was disabled.
    hasState_ = false;
}

void VirtualCamera::OnDisable() { std::erase(EnabledList(), this); }

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return EnabledList(); }

Vec3 VirtualCamera::DesiredPosition() const {
    if (const TargetGroup* group = m_FollowGroup.Get()) {
        const BoundingSphere sphere = group->Sphere();
        const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
        // std::clamp needs its lower bound not above its upper one, so the minimum wins when the
        // two are set the wrong way round: 10 and 5 give a distance of 10.
        const float distance = std::clamp(
            GroupFraming::Distance(sphere.radius, m_Offset.y, m_FieldOfView, aspect, m_GroupFramingSize), m_MinDistance,
            std::max(m_MinDistance, m_MaxDistance));
        return sphere.centre + Vec3(0.0f, m_Offset.y, -distance);
    }
    if (const Transform* follow = m_Follow.Get()) return follow->position() + m_Offset;
    return transform().position();
}

Quat VirtualCamera::AimFrom(const Vec3& position) const {
    if (const Transform* target = m_LookAt.Get()) {
        const Vec3 toward = target->position() - position;
        // A target at the camera's own position gives no direction to normalize, so the view falls
        // back to the one used without a target.
        if (glm::length(toward) > 1e-5f) return LookRotation(toward);
    }
    return FollowsSomething() ? QuatFromEuler(Vec3(m_Tilt, 0.0f, 0.0f)) : transform().rotation();
}

void VirtualCamera::UpdateState(float dt) {
    // Later calls in the same frame would apply dt again. A camera enabled again within the frame
    // has lost its state and is still computed.
    if (updatedFrame_ == Time::frameCount() && hasState_) return;
    updatedFrame_ = Time::frameCount();
    const Vec3 desired = DesiredPosition();
    // The remaining offset shrinks by a factor that depends on elapsed time, not on the number of
    // frames. With a damping of 0.5 s and dt of 0.1 s the factor is exp(-0.92), about 0.4, so 10
    // units behind becomes about 4. Zero damping must branch off before the division.
    if (!hasState_ || m_Damping <= 0.0f)
        state_.position = desired;
    else
        state_.position = desired + (state_.position - desired) * std::exp(kLogResidual * dt / m_Damping);
    // Aimed from the damped position, not the desired one, so a look-at target stays centred while
    // the camera lags behind.
    state_.rotation = AimFrom(state_.position);
    state_.fieldOfView = m_FieldOfView;
    hasState_ = true;
    // A camera that follows nothing takes its position from its transform, so the transform is
    // left to whatever else moves it, even when a look-at target turns the pose.
    if (FollowsSomething()) {
        transform().SetPosition(state_.position);
        transform().SetRotation(state_.rotation);
    }
}

void VirtualCamera::Fields(FieldList<VirtualCamera>& f) {
    f("m_Priority", &VirtualCamera::m_Priority);
    f("m_Follow", &VirtualCamera::m_Follow);
    f("m_LookAt", &VirtualCamera::m_LookAt);
    f("m_FollowGroup", &VirtualCamera::m_FollowGroup);
    f("m_Offset", &VirtualCamera::m_Offset);
    f("m_FieldOfView", &VirtualCamera::m_FieldOfView, Within{1, 179});
    f("m_Tilt", &VirtualCamera::m_Tilt);
    f("m_Damping", &VirtualCamera::m_Damping);
    f("m_GroupFramingSize", &VirtualCamera::m_GroupFramingSize);
    f("m_MinDistance", &VirtualCamera::m_MinDistance, Within{0, 1e4});
    f("m_MaxDistance", &VirtualCamera::m_MaxDistance, Within{0, 1e4});
}

}  // namespace engine
