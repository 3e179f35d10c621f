// The physics component types by name.
#include "platform/physics/RegisterPhysics.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"

namespace engine {

// Ties each physics component class to the string that ComponentRegistry knows it by; the string
// is separate from the class name, so RigidBody is registered as "Rigidbody", with a small b.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<RigidBody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace engine
