// Pose assets: the shipped poses, the choice of pose by parameters, bad data, and how each pose looks.
#include <functional>
#include <set>

#include "AnimFixture.h"
#include "platform/anim/PoseLibrary.h"

using namespace engine;

namespace {

// Checks pose assets from the JSON up to the figure they produce. The shipped asset is loaded for
// its contents, for the pose chosen under sets of parameters, and for the shape each pose gives a
// built skeleton. A faulty asset is parsed from a string to see what survives and how many
// warnings it costs. The shape test does not compare rotations: it applies a pose, reads the
// joints' world positions and tests distances, heights and knee angles, so an asset can be retuned
// as long as the look holds.
class Poses : public test::AnimFixture {
protected:
    PoseLibraryPtr Shipped() { return PoseLibrary::Load("animation/humanoid_poses.json"); }
};

TEST_F(Poses, ShippedAssetLoadsWithoutWarnings) {
    const PoseLibraryPtr lib = Shipped();
    ASSERT_TRUE(lib);
    EXPECT_EQ(Warnings(), 0);
    // Find gives an index, and 0 is a valid one, hence GE.
    for (const char* name : {"Ready", "Pull", "Release", "Spread"}) EXPECT_GE(lib->Find(name), 0) << name;
    EXPECT_GE(lib->fadeSeconds(), 0.1f);
    EXPECT_LE(lib->fadeSeconds(), 0.2f);
}

TEST_F(Poses, ParametersChooseThePose) {
    const PoseLibraryPtr lib = Shipped();
    ASSERT_TRUE(lib);
    struct Case {
        std::set<std::string> on;
        const char* pose;
    };
    // Read together, the rows fix the precedence: Spread beats Release, Release beats Pull, and
    // Ready is what remains. Ground changes nothing in any row, and a parameter that no rule knows
    // counts for nothing.
    const Case cases[] = {
        {{}, "Ready"},
        {{"Ground"}, "Ready"},
        {{"Pull"}, "Pull"},
        {{"Pull", "Ground"}, "Pull"},
        {{"Release"}, "Release"},
        {{"Pull", "Release"}, "Release"},
        {{"Spread"}, "Spread"},
        {{"Spread", "Release", "Pull", "Ground"}, "Spread"},
        {{"Unknown"}, "Ready"},
    };
    for (const Case& c : cases) {
        // The library asks for parameters through this callback, so any name missing from the set
        // reads as off.
        const int chosen = lib->Choose([&](const std::string& p) { return c.on.count(p) > 0; });
        // The set is sorted, so the name printed is the alphabetically first one, not the first as
        // written in the table. The empty check keeps begin() from being dereferenced on an empty
        // set.
        EXPECT_EQ(lib->pose(chosen).name, c.pose) << "with " << c.on.size() << " parameters on, first " << (c.on.empty() ? "" : *c.on.begin());
    }
}

TEST_F(Poses, BadMembersAreLeftOutWithOneWarningEach) {
    const Json j = Json::parse(R"({
      "fadeSeconds": "quick",
      "default": "Sitting",
      "colour": 3,
      "rules": [{"when": "Pull", "pose": "Nowhere"}, {"when": "Jump", "pose": "Tall"}, {"pose": "Tall"}],
      "poses": {
        "Tall": {"hipsOffset": [0, 0.1], "bones": {"Spine": [10, 0, 0], "Tail": [1, 2, 3], "Head": [1, 2]}, "speed": 1},
        "Flat": 4
      }})");
    const PoseLibraryPtr lib = PoseLibrary::Parse(j, "test.json");
    ASSERT_TRUE(lib);
    // Four at the top level (fadeSeconds, default, colour, the non-object Flat), two rules (an
    // unknown pose, no "when"), and four within Tall (the short hipsOffset, Tail, the short Head,
    // speed).
    EXPECT_EQ(Warnings(), 10);
    // The fallback fade when the value is not a number.
    EXPECT_FLOAT_EQ(lib->fadeSeconds(), 0.15f);
    const AnimPose& tall = lib->pose(lib->Find("Tall"));
    // Spine is valid and must survive its bad neighbours.
    EXPECT_LT(test::AngleBetween(tall.rotations[int(HumanBone::Spine)], QuatFromEuler({10, 0, 0})), 1e-3f);
    EXPECT_EQ(tall.rotations[int(HumanBone::Head)], Quat(1, 0, 0, 0));
    // Two numbers are not padded to three: the whole offset is dropped, or y would be 0.1 here.
    EXPECT_EQ(tall.hipsOffset, Vec3(0.0f));
    EXPECT_EQ(lib->Choose([](const std::string& p) { return p == "Jump"; }), lib->Find("Tall"));
    // The Pull rule was dropped for its unknown pose and the default names no pose either, so only
    // the last fallback is left.
    EXPECT_EQ(lib->Choose([](const std::string& p) { return p == "Pull"; }), 0) << "the first pose stands in for the default";

    // Without a single pose there is no library at all, while a bad member costs only itself.
    EXPECT_EQ(PoseLibrary::Parse(Json::parse(R"({"poses": {}})"), "empty.json"), nullptr);
    EXPECT_EQ(PoseLibrary::Load("animation/none.json"), nullptr);
}

// Joint positions of a pose, with the knee angle of a leg.
struct Figure {
    // World positions copied out of the skeleton, so a figure stays valid after the skeleton takes
    // another pose.
    std::array<Vec3, kHumanBoneCount> at;
    Vec3 operator[](HumanBone b) const { return at[int(b)]; }
    // The angle at the knee between the directions to hip and ankle: 180 for a straight leg, 90
    // when the shin is square to the thigh. Both segments need some length, or normalize has no
    // direction to give.
    float KneeDegrees(bool left) const {
        const Vec3 hip = (*this)[left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg];
        const Vec3 knee = (*this)[left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg];
        const Vec3 ankle = (*this)[left ? HumanBone::LeftFoot : HumanBone::RightFoot];
        return glm::degrees(std::acos(glm::dot(glm::normalize(hip - knee), glm::normalize(ankle - knee))));
    }
};

TEST_F(Poses, EachPoseHasItsShape) {
    const PoseLibraryPtr lib = Shipped();
    ASSERT_TRUE(lib);
    const HumanoidProportions p;
    GameObject* root = eng.CreateGameObject("Character");
    const HumanoidSkeleton s = HumanoidSkeleton::Build(root->transform(), p);
    const SkeletonPose rest = s.CaptureLocal();
    // Poses the one shared skeleton and measures it. Every call starts from rest, so the order of
    // the cases does not matter.
    auto figure = [&](const std::string& name) {
        // Find's result is used as an index directly, so a name in the cases below must exist in
        // the asset.
        const AnimPose& pose = lib->pose(lib->Find(name));
        SkeletonPose posed = rest;
        for (int b = 0; b < kHumanBoneCount; ++b) posed[b].localRotation = rest[b].localRotation * pose.rotations[b];
        posed[int(HumanBone::Hips)].localPosition += pose.hipsOffset;
        s.ApplyLocal(posed);
        Figure f;
        for (int b = 0; b < kHumanBoneCount; ++b) f.at[b] = s.bone(HumanBone(b))->position();
        return f;
    };
    using H = HumanBone;
    // A local height that is compared with world heights below; this works because the root stays
    // at the origin.
    const float restHips = rest[int(H::Hips)].localPosition.y;
    // From hand joint to hand joint with the arms level, without the hands themselves. Arm parts
    // of 0.3 and 0.25 and shoulders of 0.4 would give 1.5.
    const float armSpan = 2 * (p.upperArm + p.lowerArm) + p.shoulderWidth;
    struct Case {
        const char* pose;
        const char* what;
        std::function<bool(const Figure&)> holds;
    };
    // The character faces -z: "in front" is smaller z.
    const Case cases[] = {
        {"Ready", "hands hang beside the hips", [&](const Figure& f) {
             return f[H::LeftHand].y < f[H::LeftUpperArm].y - 0.35f && f[H::RightHand].y < f[H::RightUpperArm].y - 0.35f &&
                    std::abs(f[H::LeftHand].x) < 0.4f && std::abs(f[H::RightHand].x) < 0.4f;
         }},
        {"Ready", "stands on nearly straight legs", [&](const Figure& f) {
             // The foot bone sits at the ankle, so a foot on the ground is at ankleHeight and not
             // at 0.
             return f.KneeDegrees(true) > 160 && f.KneeDegrees(false) > 160 && std::abs(f[H::LeftFoot].y - p.ankleHeight) < 0.02f;
         }},
        {"Pull", "crouches with bent knees, feet still on the ground", [&](const Figure& f) {
             // The hips' offset and the knee bend must match: if only one is changed, the feet
             // leave the ground or sink into it.
             return f.KneeDegrees(true) < 110 && f.KneeDegrees(false) < 110 && f[H::Hips].y < restHips - 0.2f &&
                    std::abs(f[H::LeftFoot].y - p.ankleHeight) < 0.05f && std::abs(f[H::RightFoot].y - p.ankleHeight) < 0.05f;
         }},
        {"Pull", "draws the hands back behind the body", [&](const Figure& f) {
             return f[H::LeftHand].z > f[H::Chest].z + 0.1f && f[H::RightHand].z > f[H::Chest].z + 0.1f;
         }},
        {"Release", "throws the arms forward and up", [&](const Figure& f) {
             return f[H::LeftHand].y > f[H::Head].y && f[H::RightHand].y > f[H::Head].y &&
                    f[H::LeftHand].z < f[H::Chest].z - 0.2f && f[H::RightHand].z < f[H::Chest].z - 0.2f;
         }},
        {"Release", "extends the body", [&](const Figure& f) {
             return f.KneeDegrees(true) > 150 && f.KneeDegrees(false) > 150 && f[H::Head].y > f[H::Hips].y + 0.4f;
         }},
        {"Spread", "spreads the arms wide and up", [&](const Figure& f) {
             return glm::distance(f[H::LeftHand], f[H::RightHand]) > 0.8f * armSpan && f[H::LeftHand].y > f[H::LeftUpperArm].y + 0.1f &&
                    f[H::RightHand].y > f[H::RightUpperArm].y + 0.1f;
         }},
        {"Spread", "spreads the legs wide", [&](const Figure& f) {
             // At rest the feet are exactly hipWidth apart, so this asks for three times the rest
             // stance.
             return glm::distance(f[H::LeftFoot], f[H::RightFoot]) > 3 * p.hipWidth;
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.holds(figure(c.pose))) << c.pose << " " << c.what;
}

}  // namespace
