// The reset check, every frame.
#include "stage_objects/ResetPosition.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"

// Start records the object's world position, and Update moves the object back there once its
// straight-line distance reaches distanceToReset, the exact distance included.
void ResetPosition::Fields(engine::FieldList<ResetPosition>& f) {
    f("distanceToReset", &ResetPosition::distanceToReset);
    f("startPosition", &ResetPosition::startPosition);
}

void ResetPosition::Start() { startPosition = transform().position(); }

void ResetPosition::Update() {
    if (glm::distance(startPosition, transform().position()) >= distanceToReset) transform().SetPosition(startPosition);
}
