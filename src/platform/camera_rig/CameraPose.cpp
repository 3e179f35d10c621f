// Pose interpolation for camera blends.
#include "platform/camera_rig/CameraPose.h"

namespace engine {

CameraPose CameraPose::Interpolate(const CameraPose& a, const CameraPose& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

}  // namespace engine
