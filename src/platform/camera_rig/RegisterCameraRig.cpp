// The camera rig component types by name.
#include "platform/camera_rig/RegisterCameraRig.h"

#include "platform/camera_rig/CameraBrain.h"
#include "platform/camera_rig/TargetGroup.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

// Ties each camera rig class to a name string in ComponentRegistry; the string stands apart from
// the class name, so renaming a class doesn't change it.
void RegisterCameraRigComponents() {
    ComponentRegistry::Register<TargetGroup>("TargetGroup");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<CameraBrain>("CameraBrain");
}

}  // namespace engine
