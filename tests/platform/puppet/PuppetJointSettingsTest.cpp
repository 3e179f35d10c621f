// The puppet's solver settings: on its own joints and the grab joints on its bodies, never the world's.
#include "PuppetFixture.h"

using namespace engine;

namespace {

class PuppetJointSettings : public test::PuppetFixture {
protected:
    // Every joint on the character: the puppet's, and the grab.
    void ExpectCharacterJoints(const JointSolverSettings& expected, const ConfigurableJoint& grab) {
        for (int i = 1; i < puppet->bodyCount(); ++i)
            EXPECT_EQ(World().GetJointSettings(puppet->joint(puppet->bodyBone(i))), expected) << "joint " << i;
        EXPECT_EQ(World().GetJointSettings(grab.joint()), expected) << "grab";
    }
};

TEST_F(PuppetJointSettings, TheGamesCountsReachTheCharactersJointsAndNothingElse) {
    const JointSolverSettings worlds{World().SolverIterations(), World().JointErp()};
    MakeCharacter();
    Stand(5);
    // A swinging block of the stage: a joint that is not the character's.
    GameObject* swing = Block({4, 3, 0}, {0.5f, 0.5f, 0.5f});
    swing->AddComponent<RigidBody>()->SetMass(2.0f);
    auto* hinge = swing->AddComponent<ConfigurableJoint>();
    hinge->anchor = {0, 0.5f, 0};
    GameObject* bar = Block(Body(HumanBone::RightHand).position(), {0.3f, 0.3f, 0.3f}, true);
    ConfigurableJoint* grab = Grab(HumanBone::RightHand, *bar);
    Steps(1);
    ASSERT_TRUE(World().IsValid(grab->joint()) && World().IsValid(hinge->joint()));

    // The game's order: 12, a grab times 10, the hold's 64, another grab, then releases.
    for (int count : {12, 120, 64, 640, 64, 6, 12, 1, 0}) {
        SCOPED_TRACE(count);
        puppet->solverIterationCount = count;
        Steps(1);
        EXPECT_EQ(puppet->solverIterationCount, count) << "the game reads back its own number";
        ExpectCharacterJoints({std::max(1, count), 0.5f}, *grab);
        EXPECT_EQ(World().GetJointSettings(hinge->joint()), worlds);
        EXPECT_EQ(World().SolverIterations(), worlds.iterations);
        EXPECT_FLOAT_EQ(World().JointErp(), worlds.erp);
    }

    // Gone, the puppet takes its settings with it: what still holds on to its bodies is the world's.
    eng.DestroyImmediate(puppet);
    Steps(1);
    ASSERT_TRUE(World().IsValid(grab->joint()));
    EXPECT_EQ(World().GetJointSettings(grab->joint()), worlds);
}

}  // namespace
