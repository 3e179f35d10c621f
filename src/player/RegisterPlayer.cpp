// The character, its grabbing limbs, the launch arc, the model set-up: by name.
#include "player/RegisterPlayer.h"

#include "platform/data/ComponentRegistry.h"
#include "player/AnimatorIKRelay.h"
#include "player/CDrawParabolaLine.h"
#include "player/CGrab.h"
#include "player/CPlayer.h"
#include "player/GrabList.h"
#include "player/ModelDataSetup.h"

// Ties each of the character's component types to a text name in the component registry, through
// which the scene loader finds them; the strings are separate from the C++ names, so renaming a
// class does not rename its entry.
void RegisterPlayerComponents() {
    engine::ComponentRegistry::Register<AnimatorIKRelay>("AnimatorIKRelay");
    engine::ComponentRegistry::Register<CDrawParabolaLine>("CDrawParabolaLine");
    engine::ComponentRegistry::Register<CGrab>("CGrab");
    engine::ComponentRegistry::Register<CPlayer>("CPlayer");
    engine::ComponentRegistry::Register<GrabList>("GrabList");
    engine::ComponentRegistry::Register<ModelDataSetup>("ModelDataSetup");
}
