// The game's character against its raw-Bullet twin, in one run: stage 1 is loaded headless and the
// character left hanging, then its physics world is copied into a BulletTwin (bodies, shapes,
// masses, joints, limits, springs, solver settings) and the two are stepped in turn, 0.02 s each.
// The engine's step is a whole engine frame of one fixed step: the game's fixed updates (puppet
// muscles and pins, the player), the transform sync, Bullet's step and the notices, and the
// frame's updates. The figure is the median of each side's per-step times.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BulletTwin.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/systems/EngineSystems.h"
#include "support/BenchGame.h"

using namespace engine;

namespace {
constexpr double kAim = 1.3;  // the engine's step at most this many times the twin's
constexpr int kSettleFrames = 120;

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

template <class Step>
double Microseconds(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(100, std::atoi(argv[1])) : 5000;
    HeadlessGame game(BenchGameSetup("fd_twin_bench_data"));
    Engine& engine = game.engine();
    HeadlessGame::LoadGameScene(engine, 0);
    for (int i = 0; i < kSettleFrames; ++i) engine.Frame(0.02f);
    Debug::Clear();

    PhysicsWorld& world = PhysicsSystem::Current()->World();
    bench::BulletTwin twin(world.Bullet(), [&](int a, int b) { return world.LayersCollide(a, b); });

    std::vector<double> engineTimes, twinTimes;
    engineTimes.reserve(steps);
    twinTimes.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        engineTimes.push_back(Microseconds([&] { engine.Frame(0.02f); }));
        twinTimes.push_back(Microseconds([&] { twin.Step(); }));
        if (i % 500 == 0) Debug::Clear();
    }
    // How far the twin, with no muscles driving it, has come from the engine's character.
    float drift = 0.0f;
    const btCollisionObjectArray& bodies = world.Bullet().getCollisionObjectArray();
    for (int i = 0; i < bodies.size() && i < twin.BodyCount(); ++i)
        drift = std::max(drift, (bodies[i]->getWorldTransform().getOrigin() - twin.Centre(i)).length());
    const double engineStep = Median(engineTimes), twinStep = Median(twinTimes);
    const double ratio = engineStep / twinStep;
    std::printf("character: %d bodies, %d joints (world solver iterations %d)\n", twin.BodyCount(), twin.JointCount(),
                world.SolverIterations());
    std::printf("largest body distance between the two after the run: %.2f m\n", drift);
    std::printf("engine step  %8.1f us  (median of %d)\n", engineStep, steps);
    std::printf("twin step    %8.1f us  (raw Bullet)\n", twinStep);
    std::printf("ratio        %8.2fx   aim <= %.1fx  %s\n", ratio, kAim, ratio <= kAim ? "met" : "not met");
    return 0;
}
