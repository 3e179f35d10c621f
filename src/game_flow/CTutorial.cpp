// Switching one tutorial child on or off.
#include "game_flow/CTutorial.h"

#include "platform/core/GameObject.h"

void CTutorial::TutorialActive(int index, bool enable) {
    if (engine::Transform* child = transform().GetChild(index)) child->gameObject().SetActive(enable);
}
