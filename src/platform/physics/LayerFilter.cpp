// The layer collision matrix as a broadphase pair filter.
#include "platform/physics/LayerFilter.h"

#include "platform/physics/PhysicsBody.h"

namespace engine {

// Each layer pair is stored twice, in both rows, so Collide can read just one of them; every pair
// starts out allowed.
LayerFilter::LayerFilter() { rows_.fill(~0u); }

// Both layers must be 0 to 31, as they index rows and shift bits. Set(2, 5, false) clears bit 5 of
// row 2 and bit 2 of row 5.
void LayerFilter::Set(int a, int b, bool collide) {
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const PhysicsBody* a = PhysicsBody::From(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsBody* b = PhysicsBody::From(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (a->GetMotion() == PhysicsBody::Motion::Static && b->GetMotion() == PhysicsBody::Motion::Static) return false;
    return Collide(a->Layer(), b->Layer());
}

}  // namespace engine
