// Contact manifolds to trigger and collision events.
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

namespace {

// Reduces Bullet's manifolds to one entry per touching pair and compares them with the pairs of
// the step before. Collect fills current_, sorts and merges it by key, then walks it beside
// previous_ to tell new, lasting and ended contacts, and swaps the two. Forget takes a body's
// pairs out of previous_ between steps. Both report through EmitSide, which writes one body's view
// of a pair. The walk relies on previous_ being sorted with no key twice.
uint64_t PairKey(uint32_t lo, uint32_t hi) { return static_cast<uint64_t>(lo) << 32 | hi; }

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, std::vector<PhysicsEvent>& out) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, so one without points is not a
        // touch.
        if (points == 0) continue;
        const PhysicsBody* body0 = PhysicsBody::From(m->getBody0());
        const PhysicsBody* body1 = PhysicsBody::From(m->getBody1());
        // Bullet may list the two bodies either way round. Ordering them by serial gives a pair
        // the same key in every step; otherwise a lasting contact could look like an Exit and an
        // Enter.
        const bool swapped = body0->Serial() > body1->Serial();
        const PhysicsBody* lo = swapped ? body1 : body0;
        const PhysicsBody* hi = swapped ? body0 : body1;
        Pair pair{PairKey(lo->Serial(), hi->Serial()), lo->Id(), hi->Id(), lo->Trigger() || hi->Trigger(), 0, {}};
        for (int p = 0; p < points && pair.contactCount < PhysicsEvent::kMaxContacts; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Predictive (swept) points have a distance of 0 or more.
            if (pt.getDistance() >= 0.0f) continue;
            // The normal points from body1 into body0.
            const btVector3 normal = swapped ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            // The midpoint between the two surface points, so neither body's side is favoured.
            pair.contacts[pair.contactCount++] = {ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                                  ToGlm(normal), pt.getDistance()};
        }
        // Only predictive points: the bodies are near but not touching. This test must come before
        // the next line, which empties trigger pairs that do touch and have to stay in the list.
        if (pair.contactCount == 0) continue;
        if (pair.trigger) pair.contactCount = 0;
        current_.push_back(pair);
    }
    // Stable: the manifolds of one pair keep Bullet's order, the same with every standard library.
    std::stable_sort(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    // A pair may have more than one manifold: keep one entry with their points.
    auto last = current_.begin();
    // Compacts in place, last being the newest entry kept. With keys 5, 5, 9 the second 5 adds its
    // points to the first, 9 moves into slot 1, and the leftover slot 2 is erased below.
    for (auto it = current_.begin(); it != current_.end(); ++it) {
        if (it != last && it->key == last->key) {
            for (uint32_t p = 0; p < it->contactCount && last->contactCount < PhysicsEvent::kMaxContacts; ++p)
                last->contacts[last->contactCount++] = it->contacts[p];
        } else if (it != current_.begin()) {
            *++last = *it;
        }
    }
    // In an empty list last + 1 would point beyond the end.
    if (!current_.empty()) current_.erase(last + 1, current_.end());

    auto before = previous_.begin();
    auto now = current_.begin();
    // Both lists are sorted, so the smaller key is missing from the other one. Previous keys 5, 9
    // against current 9, 12 give an Exit for 5, a Stay for 9 and an Enter for 12.
    while (before != previous_.end() || now != current_.end()) {
        if (now == current_.end() || (before != previous_.end() && before->key < now->key)) {
            Emit(*before++, PhysicsEventKind::TriggerExit, PhysicsEventKind::CollisionExit, out);
        } else if (before == previous_.end() || now->key < before->key) {
            Emit(*now++, PhysicsEventKind::TriggerEnter, PhysicsEventKind::CollisionEnter, out);
        } else {
            // Reports the current entry, as its contact points are this step's.
            Emit(*now++, PhysicsEventKind::TriggerStay, PhysicsEventKind::CollisionStay, out);
            ++before;
        }
    }
    // The next Collect compares against this step; the old entries are cleared when it starts.
    previous_.swap(current_);
}

void ContactTracker::Forget(const PhysicsBody& body, std::vector<PhysicsEvent>& out) {
    const BodyId id = body.Id();
    // erase_if keeps the remaining pairs in order, as the next Collect needs. With the pairs gone,
    // that Collect can't report the same Exit again.
    std::erase_if(previous_, [&](const Pair& pair) {
        if (pair.lo != id && pair.hi != id) return false;
        const PhysicsEventKind kind = pair.trigger ? PhysicsEventKind::TriggerExit : PhysicsEventKind::CollisionExit;
        // Only the partner is told: when the departing body is hi, the event goes to lo, and the
        // other way round.
        EmitSide(pair, kind, pair.hi == id, out);
        return true;
    });
}

void ContactTracker::Emit(const Pair& pair, PhysicsEventKind triggerKind, PhysicsEventKind collisionKind,
                          std::vector<PhysicsEvent>& out) {
    const PhysicsEventKind kind = pair.trigger ? triggerKind : collisionKind;
    // The older body's event comes first.
    EmitSide(pair, kind, true, out);
    EmitSide(pair, kind, false, out);
}

void ContactTracker::EmitSide(const Pair& pair, PhysicsEventKind kind, bool fromLo, std::vector<PhysicsEvent>& out) {
    PhysicsEvent& e = out.emplace_back();
    e.kind = kind;
    e.self = fromLo ? pair.lo : pair.hi;
    e.other = fromLo ? pair.hi : pair.lo;
    // Exits and trigger events carry no contacts, even though an ended collision's pair still
    // holds its last points.
    const bool withContacts = kind == PhysicsEventKind::CollisionEnter || kind == PhysicsEventKind::CollisionStay;
    e.contactCount = withContacts ? pair.contactCount : 0;
    for (uint32_t p = 0; p < e.contactCount; ++p) {
        e.contacts[p] = pair.contacts[p];
        // Stored normals point from lo to hi; hi needs them reversed so they point out of it.
        if (!fromLo) e.contacts[p].normal = -e.contacts[p].normal;
    }
}

}  // namespace engine
