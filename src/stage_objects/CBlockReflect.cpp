// A bumper: the mirror-and-clamp kick.
#include "stage_objects/CBlockReflect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/physics/Collision.h"
#include "player/CPlayer.h"

using namespace engine;

namespace {
Vec3 FlatUnit(Vec3 v) {
    v.z = 0.0f;
    const float len = glm::length(v);
    return len > 0.0f ? v / len : Vec3(0.0f);
}
}  // namespace

void CBlockReflect::Fields(FieldList<CBlockReflect>& f) { f("m_Player", &CBlockReflect::m_Player); }
void CBlockReflect::Start() {
    if (GameObject* p = GameObject::Find("Player")) m_Player = p->GetComponent<CPlayer>();
}

Vec3 CBlockReflect::KickDirection(Vec3 from, Vec3 normal) {
    const Vec3 a = FlatUnit(from), b = FlatUnit(normal);
    // Rounding can put the dot product of two unit vectors just outside [-1, 1]: clamp it.
    const float dot = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float phi = std::acos(dot) * 57.29578f;
    const float theta = std::min(phi, 60.0f);
    if (glm::length(glm::cross(a, b)) < 1e-6f) return b;
    const Vec3 u = FlatUnit(b * dot - a);
    const float t = glm::radians(theta);
    return b * std::cos(t) + u * std::sin(t);
}

void CBlockReflect::OnCollisionEnter(const Collision& collision) {
    if (!m_Player || !collision.gameObject || collision.gameObject->tag != "Player") return;
    Vec3 p = transform().position(), n(0.0f);
    // The colliders of this object are the bumper's: every contact point is on it.
    for (const ContactPoint& c : collision.contacts) {
        p = c.point;
        n = c.normal;
    }
    const Vec3 d = KickDirection(m_Player->m_ReboundPos - p, n);
    m_Player->AddForceReflection(d, d);
}
