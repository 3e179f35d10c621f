// An arena of blocks and a puppet of plausible sizes and masses.
#include "BenchScene.h"

namespace engine::bench {

namespace {

// Builds the arena and the puppet as plain data, which EngineScene and RawBulletScene each turn
// into bodies, so both simulate the same layout. Joints name their limbs by index into the limbs
// list, so the order of the pushes is part of the data. Nothing here is random: each call to Make
// gives the same scene, and the launch velocity depends on the launch number alone.
ShapeDesc Box(const glm::vec3& half) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.halfExtents = half;
    return s;
}

// The height is the full length with both round ends, so it must be at least twice the radius. An
// upper arm of height 0.3 and radius 0.05 has a straight part of 0.2.
ShapeDesc Capsule(float radius, float height, Axis axis) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}

ShapeDesc Sphere(float radius) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
}

}  // namespace

BenchScene BenchScene::Make() {
    BenchScene scene;
    // Floor, ceiling, side walls, front and back panes: the puppet stays in.
    scene.blocks = {{{0, -0.5f, 0}, {9, 0.5f, 2}},   {{0, 12.5f, 0}, {9, 0.5f, 2}}, {{-8.5f, 6, 0}, {0.5f, 6, 2}},
                    {{8.5f, 6, 0}, {0.5f, 6, 2}},     {{0, 6, -2.5f}, {9, 6, 0.5f}}, {{0, 6, 2.5f}, {9, 6, 0.5f}}};
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 5; ++row) {
            // The skipped block would sit at x 0, y 8.7, right where the chest and head start.
            // That leaves 34 blocks in the grid, 40 with the six of the shell.
            if (column == 3 && row == 4) continue;  // room to start in
            const float x = -6.0f + 2.0f * static_cast<float>(column);
            const float y = 1.5f + 1.8f * static_cast<float>(row);
            // Odd rows shift 0.3 m sideways so that gaps do not line up, and the half height
            // cycles through 0.1, 0.15 and 0.2 m by column.
            scene.blocks.push_back({{x + 0.3f * static_cast<float>(row % 2), y, 0}, {0.5f, 0.1f + 0.05f * static_cast<float>(column % 3), 0.8f}});
        }

    const float y0 = 8.0f;  // pelvis height
    // The pelvis must stay first: both scenes report limb 0 as the pelvis position.
    scene.limbs = {
        {Box({0.15f, 0.1f, 0.1f}), {0, y0, 0}, 10.0f},                     // 0 pelvis
        {Box({0.17f, 0.15f, 0.1f}), {0, y0 + 0.3f, 0}, 12.0f},             // 1 chest
        {Sphere(0.11f), {0, y0 + 0.6f, 0}, 4.0f},                          // 2 head
    };
    const int pelvis = 0;
    const int chest = 1;
    const glm::vec3 torsoLow(-0.3f, -0.4f, -0.3f);
    scene.joints = {{pelvis, chest, {0, y0 + 0.12f, 0}, torsoLow, -torsoLow, 120.0f, 6.0f},
                    {chest, 2, {0, y0 + 0.47f, 0}, {-0.5f, -0.6f, -0.4f}, {0.5f, 0.6f, 0.4f}, 30.0f, 1.5f}};
    // The left side is added first, five limbs at a time. The arms point straight out along X and
    // the legs hang along Y.
    for (float side : {-1.0f, 1.0f}) {
        // Taken before the push, so it is the index the upper arm is about to get: 3 on the left,
        // 8 on the right. The forearm and hand follow at +1 and +2.
        const int upperArm = static_cast<int>(scene.limbs.size());
        scene.limbs.push_back({Capsule(0.05f, 0.3f, Axis::X), {side * 0.34f, y0 + 0.4f, 0}, 2.5f});
        scene.limbs.push_back({Capsule(0.045f, 0.28f, Axis::X), {side * 0.64f, y0 + 0.4f, 0}, 1.5f});
        scene.limbs.push_back({Box({0.05f, 0.025f, 0.04f}), {side * 0.83f, y0 + 0.4f, 0}, 0.6f});
        // The same trick for the leg: 6 on the left, 11 on the right, with the shin at +1.
        const int thigh = static_cast<int>(scene.limbs.size());
        scene.limbs.push_back({Capsule(0.07f, 0.44f, Axis::Y), {side * 0.09f, y0 - 0.32f, 0}, 7.0f});
        scene.limbs.push_back({Capsule(0.055f, 0.42f, Axis::Y), {side * 0.09f, y0 - 0.75f, 0}, 4.0f});
        const glm::vec3 shoulder(1.2f, 0.7f, 1.2f);
        const glm::vec3 elbow(0.1f, 0.2f, 1.3f);
        const glm::vec3 wrist(0.6f, 0.3f, 0.7f);
        const glm::vec3 hip(1.0f, 0.5f, 0.6f);
        const glm::vec3 knee(1.2f, 0.1f, 0.1f);
        scene.joints.push_back({chest, upperArm, {side * 0.18f, y0 + 0.4f, 0}, -shoulder, shoulder, 25.0f, 1.0f});
        // The elbow sits where the two capsules meet: the upper arm's centre at 0.34 plus half its
        // height, 0.15, gives 0.49.
        scene.joints.push_back({upperArm, upperArm + 1, {side * 0.49f, y0 + 0.4f, 0}, -elbow, elbow, 10.0f, 0.4f});
        scene.joints.push_back({upperArm + 1, upperArm + 2, {side * 0.78f, y0 + 0.4f, 0}, -wrist, wrist, 3.0f, 0.1f});
        scene.joints.push_back({pelvis, thigh, {side * 0.09f, y0 - 0.1f, 0}, -hip, hip, 60.0f, 3.0f});
        scene.joints.push_back({thigh, thigh + 1, {side * 0.09f, y0 - 0.54f, 0}, -knee, knee, 30.0f, 1.5f});
    }
    return scene;
}

// Sides alternate and the upward speed cycles through 8, 9 and 10, so the pattern repeats every
// six launches. Launch 4 gives (5, 9, 0.5).
glm::vec3 BenchScene::LaunchVelocity(int launch) {
    const float side = launch % 2 == 0 ? 1.0f : -1.0f;
    return {side * 5.0f, 8.0f + static_cast<float>(launch % 3), side * 0.5f};
}

}  // namespace engine::bench
