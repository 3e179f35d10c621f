// Scene pieces the tests and the benchmarks build by hand.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace test {

struct BoxPiece {
    engine::Vec3 at{0.0f};
    engine::Vec3 size{1.0f};
    bool kinematic = false;  // with a kinematic body; else a static collider alone
    int layer = 0;
    std::string name = "Block";
    // More components, added before the object comes to life.
    std::function<void(engine::GameObject&)> with;
};

// A box collider's object, built inactive and then switched on, as a scene file's would be.
inline engine::GameObject* AddBox(engine::Engine& eng, const BoxPiece& piece) {
    engine::GameObject* go = eng.CreateGameObject(piece.name);
    go->SetActive(false);
    go->layer = piece.layer;
    go->transform().SetLocalPosition(piece.at);
    if (piece.kinematic) go->AddComponent<engine::RigidBody>()->SetKinematic(true);
    go->AddComponent<engine::BoxCollider>()->size = piece.size;
    if (piece.with) piece.with(*go);
    go->SetActive(true);
    return go;
}

// A still block the character's limbs can hold (a kinematic box on the grab layer), away from the stage.
inline engine::BoxCollider* AddHoldableBlock(engine::Engine& eng, const engine::Vec3& at,
                                             std::function<void(engine::GameObject&)> with = {}) {
    BoxPiece block;
    block.at = at;
    block.kinematic = true;
    block.layer = 8;  // the grab layer (CGrab::grabLayer)
    block.name = "testblock";
    block.with = std::move(with);
    return AddBox(eng, block)->GetComponent<engine::BoxCollider>();
}

}  // namespace test
