// The player sits on the target's parent (the "Player" object).
#include "player/AnimatorIKRelay.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "player/CPlayer.h"

void AnimatorIKRelay::OnAnimatorIK(int layer) {
    engine::Transform* parent = transform().parent();
    if (CPlayer* player = parent ? parent->gameObject().GetComponent<CPlayer>() : nullptr) player->AnimatorIK(layer);
}

void AnimatorIKRelay::Fields(engine::FieldList<AnimatorIKRelay>&) {}
