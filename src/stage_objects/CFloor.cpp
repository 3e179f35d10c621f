// A floor: the player's floor rule on every collision that begins.
#include "stage_objects/CFloor.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "player/CPlayer.h"

using namespace engine;

void CFloor::Fields(FieldList<CFloor>& f) { f("m_Player", &CFloor::m_Player); }

void CFloor::Start() {
    if (GameObject* p = GameObject::Find("Player")) m_Player = p->GetComponent<CPlayer>();
}

void CFloor::OnCollisionEnter(const Collision&) {
    if (m_Player) m_Player->TouchFloor();
}
