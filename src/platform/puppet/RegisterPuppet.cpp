// The puppet's component type by name.
#include "platform/puppet/RegisterPuppet.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/puppet/Puppet.h"

namespace engine {

void RegisterPuppetComponents() { ComponentRegistry::Register<Puppet>("Puppet"); }

}  // namespace engine
