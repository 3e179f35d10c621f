// Turns the dispatcher's contact manifolds into Enter / Stay / Exit events by diffing steps.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsEvent.h"

class btDispatcher;

namespace engine {

class PhysicsBody;

class ContactTracker {
public:
    // After a step: appends the step's events, pair by pair in the order of the bodies' creation.
    void Collect(btDispatcher& dispatcher, std::vector<PhysicsEvent>& out);
    // Before a body goes: drops its pairs and appends an Exit for each partner.
    void Forget(const PhysicsBody& body, std::vector<PhysicsEvent>& out);

private:
    // A touching pair, lo being the body created first; contact normals point from lo to hi.
    struct Pair {
        uint64_t key;  // lo serial << 32 | hi serial
        BodyId lo;
        BodyId hi;
        bool trigger;
        uint32_t contactCount;
        std::array<ContactPoint, PhysicsEvent::kMaxContacts> contacts;
    };

    static void Emit(const Pair& pair, PhysicsEventKind triggerKind, PhysicsEventKind collisionKind,
                     std::vector<PhysicsEvent>& out);
    static void EmitSide(const Pair& pair, PhysicsEventKind kind, bool fromLo, std::vector<PhysicsEvent>& out);

    std::vector<Pair> previous_;  // sorted by key
    std::vector<Pair> current_;
};

}  // namespace engine
