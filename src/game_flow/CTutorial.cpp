// Switching one tutorial child on or off.
#include "game_flow/CTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"

void CTutorial::TutorialActive(int index, bool enable) {
    if (engine::Transform* child = transform().GetChild(index)) child->gameObject().SetActive(enable);
}

void CTutorial::Fields(engine::FieldList<CTutorial>&) {}
