// The block's side of grabbing, step by step.
#include "stage_objects/CBlock.h"

#include "game_flow/CGoal.h"
#include "game_flow/CRespawn.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "player/CGrab.h"
#include "player/CPlayer.h"
#include "stage_objects/CBlockMove.h"

using namespace engine;

// Decides what happens when a collider tagged Player touches the block: a limb may take hold and
// move the respawn point here, while a part without CGrab can be pulled towards it. Start gathers
// the player, the box and an optional mover; both trigger callbacks then go through GrabCheck.
void CBlock::Fields(FieldList<CBlock>& f) {
    f("m_Player", &CBlock::m_Player);
    f("m_BoxCollision", &CBlock::m_BoxCollision);
    f("m_bMove", &CBlock::m_bMove);
    f("m_DefaultPos", &CBlock::m_DefaultPos);
    f("m_Move", &CBlock::m_Move);
}

void CBlock::Start() {
    if (GameObject* p = GameObject::Find("Player")) m_Player = p->GetComponent<CPlayer>();
    m_BoxCollision = gameObject().GetComponent<BoxCollider>();
    m_DefaultPos = transform().position();
    m_Move = gameObject().GetComponent<CBlockMove>();
    // A mover on the parent serves the blocks below it.
    if (!m_Move && transform().parent()) m_Move = transform().parent()->gameObject().GetComponent<CBlockMove>();
    if (!m_Move) return;
    m_bMove = true;
    // The mover's own Start may not have run yet, and its default position is only worked out by
    // Init; a repeated call does nothing.
    m_Move->Init();
    m_DefaultPos = m_Move->m_DefaultPos;
}

void CBlock::OnTriggerEnter(Collider& other) { GrabCheck(other); }

void CBlock::OnTriggerStay(Collider& other) {
    if (m_Player && m_Player->m_Status == CPlayer::EnStatus::RespawnGrab && !m_Move) GrabCheck(other);
}

void CBlock::GrabCheck(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    BoxCollider* box = m_BoxCollision.Get();
    if (m_Player && m_Player->m_Status == CPlayer::EnStatus::Grab && !m_Player->IsCollisionAnyGrab(box)) return;
    CGrab* grab = other.gameObject().GetComponent<CGrab>();
    if (grab) {
        // Hips leave before the goal or the respawn point is touched.
        if (grab->m_Type == CGrab::EnBody::Hips) return;
        if (m_Player && m_Player->m_FallStatus == CPlayer::EnFallStatus::Up && m_Player->IsAnyoneGrabCol(box)) return;
        if (gameObject().GetComponent<CGoal>() && m_Player) m_Player->m_bGoal = true;
        // Stores the default position, not the present one, so a travelling block gives the same
        // respawn point wherever it is grabbed. Once m_bResult is set the point stays as it was.
        if (CRespawn* respawn = CRespawn::Instance(); respawn && m_Player && !m_Player->m_bResult)
            respawn->m_ColliderPos = m_DefaultPos;
        grab->GrabCollision(box);
        if (grab->grabbed) grab->SetGrabBlockMove(m_bMove);
    } else if (m_Player && m_Player->m_bComp) {
        m_Player->AddForceCollisionAdjust(box);
    }
}
