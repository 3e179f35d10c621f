// The animation component types by name.
#include "platform/anim/RegisterAnim.h"

#include "platform/anim/Animator.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() { ComponentRegistry::Register<Animator>("Animator"); }

}  // namespace engine
