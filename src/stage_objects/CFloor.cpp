// A floor: the player's floor rule on every collision that begins.
#include "stage_objects/CFloor.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "player/CPlayer.h"

using namespace engine;

// Turns collisions and height into calls on the player that Start finds by name. When a collision
// begins, the contact is passed on if the other object is tagged Player, then TouchFloor runs
// whatever the tag. FixedUpdate makes the same TouchFloor call while the player's root body is
// below Level by more than m_FallMargin.
void CFloor::Fields(FieldList<CFloor>& f) {
    f("m_Player", &CFloor::m_Player);
    f("m_FallMargin", &CFloor::m_FallMargin);
}

void CFloor::Start() {
    if (GameObject* p = GameObject::Find("Player")) m_Player = p->GetComponent<CPlayer>();
}

void CFloor::OnCollisionEnter(const Collision& collision) {
    if (!m_Player) return;
    if (collision.gameObject && collision.gameObject->tag == "Player") m_Player->FloorContactBegan(*this, collision.collider);
    m_Player->TouchFloor();
}

void CFloor::OnCollisionExit(const Collision& collision) {
    if (m_Player) m_Player->FloorContactEnded(*this, collision.collider);
}

float CFloor::Level() const {
    const Vec3 scale = transform().lossyScale();
    // The centre and size are in the box's own units, hence the scale: position y 1, centre 0,
    // size 1 and scale 2 give 1 + 0.5 * 2 = 2.
    if (const auto* box = gameObject().GetComponent<BoxCollider>())
        return transform().position().y + (box->center.y + 0.5f * box->size.y) * scale.y;
    return transform().position().y;
}

// The same gates as a touch: after the first launch, nothing held, once.
void CFloor::FixedUpdate() {
    if (m_Player && m_Player->m_RootRigid && m_Player->m_RootRigid->transform().position().y < Level() - m_FallMargin)
        m_Player->TouchFloor();
}
