// Keeping and restoring the hanging pose for a continue. The pose is kept in the held block's
// frame, so a block that moves or turns gets the character back where it hung from it.
#include "player/HangPose.h"

#include <algorithm>

#include "game_flow/CRespawn.h"
#include "platform/core/GameObject.h"
#include "player/CGrab.h"
#include "player/CPlayer.h"
#include "stage_objects/CBlock.h"
#include "stage_objects/CBlockMove.h"

using namespace engine;

namespace {
// The stage instance: child 0 of "StageObject".
Transform* Stage() {
    GameObject* parent = GameObject::Find("StageObject");
    return parent ? parent->transform().GetChild(0) : nullptr;
}

// The child indices from the stage instance down to `block`; false when it is not below it.
bool PathBelowStage(const Transform& block, std::vector<int>& path) {
    const Transform* stage = Stage();
    path.clear();
    for (const Transform* t = &block; t; t = t->parent()) {
        if (t == stage) {
            std::reverse(path.begin(), path.end());
            return true;
        }
        path.push_back(t->GetSiblingIndex());
    }
    return false;
}
}  // namespace

void RememberHang(const CPlayer& player) {
    CRespawn* respawn = CRespawn::Instance();
    if (!respawn || player.m_bResult) return;
    for (const Ref<CGrab>& grab : player.m_GrabList) {
        if (!grab || !grab->grabbed || !grab->otherCollider) continue;
        const Transform& held = grab->otherCollider->transform();
        const CBlock* block = held.gameObject().GetComponent<CBlock>();
        if (!block || block->m_DefaultPos != respawn->m_ColliderPos || !PathBelowStage(held, respawn->m_HangBlockPath)) continue;
        const Vec3 at = held.position();
        const Quat back = glm::conjugate(held.rotation());
        respawn->m_HangBlock = block->m_DefaultPos;
        respawn->m_HangPose.clear();
        for (const Ref<RigidBody>& body : player.m_RigidList)
            respawn->m_HangPose.push_back(body ? CRespawn::BodyPose{back * (body->transform().position() - at),
                                                                    back * body->transform().rotation()}
                                               : CRespawn::BodyPose{});
        return;
    }
}

bool PutBackHanging(CPlayer& player) {
    const CRespawn* respawn = CRespawn::Instance();
    if (!respawn || respawn->m_HangPose.empty() || respawn->m_HangBlock != respawn->m_ColliderPos ||
        respawn->m_HangPose.size() != player.m_RigidList.size())
        return false;
    Transform* block = Stage();
    for (int index : respawn->m_HangBlockPath) block = block ? block->GetChild(index) : nullptr;
    if (!block) return false;
    // A moving block is put where it starts by its mover (its own or its parent's, as the block
    // finds it), which has not started yet; Init runs once, so the mover's own start changes nothing.
    CBlockMove* move = block->gameObject().GetComponent<CBlockMove>();
    if (!move && block->parent()) move = block->parent()->gameObject().GetComponent<CBlockMove>();
    if (move) {
        move->Init();
        move->ApplyTurn();
    }
    // The block as the stage starts it; the list runs parents first, so a child placed later keeps its own pose.
    const Vec3 at = block->position();
    const Quat turn = block->rotation();
    for (size_t i = 0; i < player.m_RigidList.size(); ++i)
        if (RigidBody* body = player.m_RigidList[i].Get()) {
            body->transform().SetPosition(at + turn * respawn->m_HangPose[i].offset);
            body->transform().SetRotation(turn * respawn->m_HangPose[i].rotation);
        }
    return true;
}
