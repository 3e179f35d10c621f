// Cost of one fixed step with one puppet among 30 static boxes, through the engine's whole frame
// (the puppet's muscles and pins, the transform sync, the Bullet step, the animation).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/puppet/Puppet.h"
#include "platform/puppet/PuppetBuilder.h"
#include "platform/systems/EngineSystems.h"
#include "player/LaunchTuning.h"
#include "support/SceneBuilders.h"

namespace engine::bench {
namespace {

constexpr float kStep = 0.02f;  // s: one frame, one fixed step
constexpr int kLaunchEvery = 150;

// An arena (floor, ceiling, walls, front and back panes) and a grid of boxes: 30 in all.
class Arena {
public:
    Arena() {
        Debug::SetEcho(false);
        Assets::SetRoot(FD_ASSET_DIR);
        for (const auto& [at, size] : std::initializer_list<std::pair<Vec3, Vec3>>{
                 {{0, -0.5f, 0}, {18, 1, 4}}, {{0, 12.5f, 0}, {18, 1, 4}}, {{-8.5f, 6, 0}, {1, 12, 4}},
                 {{8.5f, 6, 0}, {1, 12, 4}}, {{0, 6, -2.5f}, {18, 12, 1}}, {{0, 6, 2.5f}, {18, 12, 1}}})
            Block(at, size);
        for (int column = 0; column < 6; ++column)
            for (int row = 0; row < 4; ++row) Block({-6.0f + 2.4f * column, 2.5f + 2.2f * row, 0.0f}, {0.8f, 0.5f, 1.0f});
        GameObject* character = engine_.CreateGameObject("Character");
        character->transform().SetLocalPosition({-0.5f, 0.2f, 0.0f});
        built_ = PuppetBuilder::Build(*character);
        engine_.Frame(kStep);
        Body(HumanBone::Hips).SetKinematic(false);
    }
    Puppet& puppet() { return *built_.puppet; }
    RigidBody& Body(HumanBone bone) { return *built_.puppet->body(bone); }
    void Step() { engine_.Frame(kStep); }
    // The game's launch: the same velocity change on every body.
    void Launch(const Vec3& velocity) {
        for (int i = 0; i < puppet().bodyCount(); ++i) {
            RigidBody& rb = *puppet().body(i);
            rb.AddForce(velocity * rb.mass() * LaunchTuning::kBoost, ForceMode::Impulse);
        }
    }
    GameObject* Block(const Vec3& at, const Vec3& size, bool kinematic = false) {
        test::BoxPiece block;
        block.at = at;
        block.size = size;
        block.kinematic = kinematic;
        return test::AddBox(engine_, block);
    }

private:
    EngineSystems systems_{{.physics = true, .ui = false, .animation = true}};
    Engine& engine_ = systems_.engine;
    BuiltPuppet built_;
};

// Flung about the arena over and over: flight, hits, landings.
void BM_PuppetStepFlung(benchmark::State& state) {
    Arena arena;
    arena.puppet().solverIterationCount = static_cast<int>(state.range(0));
    int step = 0, launch = 0;
    float fastest = 0.0f;
    for (auto _ : state) {
        if (step++ % kLaunchEvery == 0) {
            const float angle = 0.6f + 0.35f * static_cast<float>(launch++ % 5);  // rad
            arena.Launch(15.0f * Vec3(std::cos(angle), std::sin(angle), 0.0f) * (launch % 2 ? 1.0f : -1.0f));
        }
        arena.Step();
        fastest = std::max(fastest, glm::length(arena.Body(HumanBone::Hips).velocity()));
    }
    state.counters["fastest_root_m_per_s"] = fastest;
}

// Hanging by one hand (five times as heavy while holding) from a kinematic block.
void BM_PuppetStepHanging(benchmark::State& state) {
    Arena arena;
    arena.puppet().solverIterationCount = static_cast<int>(state.range(0));
    RigidBody& hand = arena.Body(HumanBone::RightHand);
    arena.Body(HumanBone::Hips).SetKinematic(true);
    for (int i = 0; i < 10; ++i) arena.Step();
    GameObject* block = arena.Block(hand.position() + Vec3(0.2f, 0, 0), {0.3f, 0.3f, 0.3f}, true);
    arena.Step();
    auto* grab = hand.gameObject().AddComponent<ConfigurableJoint>();
    grab->connectedBody = block->GetComponent<RigidBody>();
    grab->anchor = hand.shapeCollider()->center;
    grab->xMotion = grab->yMotion = grab->zMotion = ConfigurableJointMotion::Locked;
    grab->angularZMotion = ConfigurableJointMotion::Locked;
    hand.SetMass(hand.mass() * 5.0f);
    arena.Body(HumanBone::Hips).SetKinematic(false);
    for (auto _ : state) arena.Step();
}

BENCHMARK(BM_PuppetStepFlung)->Arg(12)->Arg(64)->Iterations(6000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuppetStepHanging)->Arg(12)->Arg(64)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
