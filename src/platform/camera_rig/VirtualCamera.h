// A camera placement that follows a point or frames a target group; the brain shows the enabled one
// of highest priority. The object's transform shows the damped pose once the camera follows something.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/camera_rig/CameraPose.h"
#include "platform/camera_rig/TargetGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

namespace engine {

class VirtualCamera : public Behaviour {
public:
    int32_t m_Priority = 10;            // the highest enabled one is live
    Ref<Transform> m_Follow;            // the point to keep at m_Offset
    Ref<Transform> m_LookAt;            // aimed at when set; otherwise the view is straight along +z, tilted
    Ref<TargetGroup> m_FollowGroup;     // framed whole when set (wins over m_Follow)
    Vec3 m_Offset{0.0f, 1.0f, -18.0f};  // world units from the followed point to the camera (a group uses only y)
    float m_FieldOfView = 60.0f;        // vertical, degrees
    float m_Tilt = 0.0f;                // degrees, looking down when positive
    float m_Damping = 0.0f;             // seconds to close 99% of the way to a still target; 0 is rigid
    float m_GroupFramingSize = 0.8f;    // share of the screen height (or of the narrower width) the group fills
    float m_MinDistance = 1.0f;         // world units along z from the group's centre
    float m_MaxDistance = 1000.0f;      // world units along z from the group's centre

    ~VirtualCamera() override;

    void OnEnable() override;
    void OnDisable() override;

    // The enabled virtual cameras on active objects, the most recently enabled last.
    static const std::vector<VirtualCamera*>& Enabled();

    // Where the camera would be now with no damping (a camera that follows nothing stays where its object is).
    Vec3 DesiredPosition() const;
    // The damped pose, advanced by dt; runs once a frame however many brains ask. The first update
    // after OnEnable lands on the desired pose.
    void UpdateState(float dt);
    const CameraPose& State() const { return state_; }

    static void Fields(FieldList<VirtualCamera>& f);

private:
    bool FollowsSomething() const { return m_FollowGroup || m_Follow; }
    Quat AimFrom(const Vec3& position) const;

    CameraPose state_;
    bool hasState_ = false;
    int64_t updatedFrame_ = -1;
};

}  // namespace engine
