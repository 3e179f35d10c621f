// A physics world with helpers to build small scenes, run them and read back their events.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace engine::test {

struct PhysicsScene {
    PhysicsWorld world;
    int steps = 0;                     // steps taken so far
    std::vector<PhysicsEvent> events;  // every event delivered so far

    // A static slab whose top face is at the given height.
    BodyId CreateFloor(float top = 0.0f, int layer = 0) {
        BodyDesc desc;
        desc.shape.halfExtents = {20.0f, 0.5f, 20.0f};
        desc.position = {0.0f, top - 0.5f, 0.0f};
        desc.layer = layer;
        return world.CreateBody(desc);
    }

    BodyId CreateBox(const glm::vec3& position, float mass = 1.0f, const glm::vec3& half = glm::vec3(0.5f),
                     int layer = 0) {
        BodyDesc desc;
        desc.shape.halfExtents = half;
        desc.position = position;
        desc.mass = mass;
        desc.layer = layer;
        return world.CreateBody(desc);
    }

    // Steps for the given time; `beforeStep` runs before each step with the step's number.
    void Simulate(float seconds, const std::function<void(int)>& beforeStep = {}) {
        const int count = static_cast<int>(std::lround(seconds / PhysicsWorld::kStep));
        for (int i = 0; i < count; ++i) {
            if (beforeStep) beforeStep(steps);
            world.Step();
            events.insert(events.end(), world.Events().begin(), world.Events().end());
            ++steps;
        }
    }

    int CountEvents(PhysicsEventKind kind, BodyId self) const {
        int n = 0;
        for (const PhysicsEvent& e : events) n += e.kind == kind && e.self == self;
        return n;
    }
};

class PhysicsFixture : public ::testing::Test, protected PhysicsScene {};

// Names table rows after their `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

template <class Case>
class PhysicsTableFixture : public ::testing::TestWithParam<Case>, protected PhysicsScene {};

}  // namespace engine::test
