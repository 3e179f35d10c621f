// The humanoid skeleton: names and hierarchy, the rest pose's conventions, finding bones in data.
#include "AnimFixture.h"

using namespace engine;

namespace {

// Tests the skeleton from both ways of getting one: built from proportions, or found by bone names
// in an existing hierarchy. The first test holds the two against each other on the same objects,
// the second measures the built rest pose in world space, and the third searches a doll with
// duplicate and missing bones. The root objects stay where they were created, at the origin, so
// world positions can be read as the character's own.
class Skeleton : public test::AnimFixture {};

TEST_F(Skeleton, BuildMakesTheNamedHierarchyAndFindFindsIt) {
    GameObject* root = eng.CreateGameObject("Character");
    const HumanoidSkeleton built = HumanoidSkeleton::Build(root->transform());
    const HumanoidSkeleton found = HumanoidSkeleton::Find(root->transform());
    ASSERT_TRUE(built.complete());
    ASSERT_TRUE(found.complete());
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        SCOPED_TRACE(HumanBoneName(bone));
        // Pointer equality: Find must return the very transforms that Build made, not just ones
        // with equal names.
        EXPECT_EQ(built.bone(bone), found.bone(bone));
        EXPECT_EQ(built.bone(bone)->gameObject().name, HumanBoneName(bone));
        const auto parent = HumanBoneParent(bone);
        // The bone without a parent bone hangs directly on the root.
        EXPECT_EQ(built.bone(bone)->parent(), parent ? built.bone(*parent) : &root->transform());
        EXPECT_EQ(HumanBoneFromName(HumanBoneName(bone)), bone);
    }
}

TEST_F(Skeleton, RestPoseIsATPoseFacingMinusZWithTheLeftSideAtMinusX) {
    HumanoidProportions p;
    // Two values are changed from the defaults, so a Build that ignored its argument would fail
    // the measurements below.
    p.height = 1.8f;
    p.upperArm = 0.3f;
    GameObject* root = eng.CreateGameObject("Character");
    const HumanoidSkeleton s = HumanoidSkeleton::Build(root->transform(), p);
    auto at = [&](HumanBone b) { return s.bone(b)->position(); };

    struct Side {
        HumanBone bone;
        float sign;  // of x: -1 left, +1 right, 0 on the middle line
    };
    for (const Side& side : std::initializer_list<Side>{{HumanBone::Hips, 0},          {HumanBone::Head, 0},
                                                        {HumanBone::LeftUpperArm, -1}, {HumanBone::LeftHand, -1},
                                                        {HumanBone::LeftFoot, -1},     {HumanBone::RightUpperArm, 1},
                                                        {HumanBone::RightHand, 1},     {HumanBone::RightFoot, 1}}) {
        SCOPED_TRACE(HumanBoneName(side.bone));
        const float x = at(side.bone).x;
        // A left hand at x = -0.7 gives -0.7 * -1 = 0.7, so one comparison serves both sides.
        if (side.sign == 0) EXPECT_FLOAT_EQ(x, 0.0f);
        else EXPECT_GT(x * side.sign, 0.0f);
        EXPECT_FLOAT_EQ(at(side.bone).z, 0.0f);
    }
    // With identity everywhere the T pose comes from the bones' offsets alone, and a pose's
    // rotation is the bone's whole turn away from it.
    for (int i = 0; i < kHumanBoneCount; ++i) EXPECT_EQ(s.bone(static_cast<HumanBone>(i))->localRotation(), Quat(1, 0, 0, 0));

    // The head bone sits at the base of the head, so the head's size is still missing to the full
    // height: 1.8 with a head of 0.25 would put the bone at 1.55.
    EXPECT_NEAR(at(HumanBone::Head).y + p.headSize, p.height, 1e-5f);
    EXPECT_NEAR(at(HumanBone::LeftFoot).y, p.ankleHeight, 1e-5f);
    EXPECT_NEAR(glm::distance(at(HumanBone::LeftUpperArm), at(HumanBone::RightUpperArm)), p.shoulderWidth, 1e-5f);
    EXPECT_NEAR(glm::distance(at(HumanBone::LeftUpperLeg), at(HumanBone::RightUpperLeg)), p.hipWidth, 1e-5f);
    // Arms straight out at shoulder height, legs straight down.
    EXPECT_NEAR(at(HumanBone::LeftUpperArm).x - at(HumanBone::LeftHand).x, p.upperArm + p.lowerArm, 1e-5f);
    EXPECT_FLOAT_EQ(at(HumanBone::RightHand).y, at(HumanBone::RightUpperArm).y);
    EXPECT_NEAR(at(HumanBone::RightUpperLeg).y - at(HumanBone::RightFoot).y, p.upperLeg + p.lowerLeg, 1e-5f);
    EXPECT_FLOAT_EQ(at(HumanBone::RightFoot).x, at(HumanBone::RightUpperLeg).x);
}

TEST_F(Skeleton, FindTakesTheFirstOfEachNameDepthFirstAndLeavesMissingOnesNull) {
    // Two traps: a second Hips below Head, and a second Head that is nearer to the root but comes
    // after the whole Armature branch. A breadth-first search would pick that shallower Head.
    const Template t{"test/doll", Json::parse(R"({"name": "Doll", "children": [
        {"name": "Armature", "children": [
          {"name": "Hips", "children": [
            {"name": "Spine", "children": [{"name": "Chest", "children": [{"name": "Head", "children": [{"name": "Hips"}]}]}]}]}]},
        {"name": "Head"}]})")};
    GameObject* doll = SceneLoader::Instantiate(t);
    const HumanoidSkeleton s = HumanoidSkeleton::Find(doll->transform());
    EXPECT_FALSE(s.complete());
    EXPECT_EQ(s.bone(HumanBone::Hips)->parent()->gameObject().name, "Armature");
    EXPECT_EQ(s.bone(HumanBone::Head)->parent(), s.bone(HumanBone::Chest));
    EXPECT_EQ(s.bone(HumanBone::LeftHand), nullptr);
    // Destroying the spine takes its descendants with it, so Head goes too although it was not
    // named. The skeleton is not searched again: the lookup itself has to notice.
    eng.DestroyImmediate(&s.bone(HumanBone::Spine)->gameObject());
    EXPECT_EQ(s.bone(HumanBone::Head), nullptr) << "a destroyed bone reads as missing";
}

}  // namespace
