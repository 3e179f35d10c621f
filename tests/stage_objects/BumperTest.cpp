// The bumper's kick direction: mirrored about the normal, turned at most 60 degrees off it.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "stage_objects/CBlockReflect.h"

using engine::Vec3;

TEST(BumperKick, MirrorsAndClampsTheArrivalDirection) {
    auto dir = [](float deg) { return Vec3(std::sin(glm::radians(deg)), std::cos(glm::radians(deg)), 0); };
    struct Case {
        float arriveDeg;  // angle of the direction back towards the character, from the normal (0, 1)
        float kickDeg;    // expected kick angle from the normal, on the mirror side
    } cases[] = {{0, 0}, {30, -30}, {80, -60}, {-45, 45}};
    for (const Case& c : cases) {
        const Vec3 d = CBlockReflect::KickDirection(dir(c.arriveDeg) * 3.0f, Vec3(0, 2, 0));
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(d, dir(c.kickDeg), 1e-4f))) << c.arriveDeg << ": " << d.x << "," << d.y;
    }
    // No matching contact leaves the normal zero: no kick.
    EXPECT_EQ(CBlockReflect::KickDirection(Vec3(1, 1, 0), Vec3(0.0f)), Vec3(0.0f));
    // Exactly opposite: the cross product vanishes, the kick is the normal.
    EXPECT_EQ(CBlockReflect::KickDirection(Vec3(0, -1, 0), Vec3(0, 1, 0)), Vec3(0, 1, 0));
}
