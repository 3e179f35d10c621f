// Component accessors and Behaviour's enabled flag.
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"

namespace engine {

// Answers for a component through its object, so gameObject_ must be set before these accessors
// are used, and passes changes of a behaviour's flag on to the engine.
Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::IsActiveAndEnabled() const { return IsEnabled() && gameObject_->activeInHierarchy(); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Raised before the engine runs OnEnable or OnDisable, so lists asked for in those callbacks
    // are rebuilt with the new flag.
    HierarchyVersion::Changed();
    if (Engine::Exists()) Engine::Current().OnEnabledChanged(*this);
}

}  // namespace engine
