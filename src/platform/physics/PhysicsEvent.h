// Trigger and collision notices gathered during a step.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsIds.h"

namespace engine {

enum class PhysicsEventKind : uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit,
};

struct ContactPoint {
    glm::vec3 point;   // m, world, midway between the two surfaces
    glm::vec3 normal;  // out of the notified body towards the other
    float separation;  // m, negative while penetrating
};

// One side of a touching pair: every pair yields an event for each of its bodies.
struct PhysicsEvent {
    static constexpr int kMaxContacts = 4;

    PhysicsEventKind kind = PhysicsEventKind::TriggerEnter;
    BodyId self;                // the notified body
    BodyId other;               // may already be destroyed for an Exit
    uint32_t contactCount = 0;  // collision Enter and Stay only
    std::array<ContactPoint, kMaxContacts> contacts{};

    std::span<const ContactPoint> Contacts() const { return {contacts.data(), contactCount}; }
};

}  // namespace engine
