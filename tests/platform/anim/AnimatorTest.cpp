// The Animator in the frame: poses and cross-fades, switching it off, the IK callback and goals,
// look-at, and characters loaded from template data.
#include <functional>
#include <vector>

#include "AnimFixture.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

// Runs the Animator inside a stepping engine and compares bone transforms with values worked out
// separately from its rest pose and pose library. A test changes parameters, goals or the enabled
// flag, steps the engine with Frames and only then reads the bones, because the changes show in
// the frame that follows. IKProbe sits on a character, notes the frame number of each OnAnimatorIK
// call and can set goals from inside it. The last two tests build their characters from JSON
// through SceneLoader instead of MakeCharacter.
class IKProbe : public Behaviour {
public:
    // May stay empty; the probe then only records that it was called.
    std::function<void()> onIK;
    std::vector<int64_t> frames;  // of each call
    static void Fields(FieldList<IKProbe>&) {}
    void OnAnimatorIK(int layer) override {
        EXPECT_EQ(layer, 0);
        frames.push_back(Time::frameCount());
        if (onIK) onIK();
    }
};

// Supplies the expected rotations. Both helpers dereference the animator's pose library, so they
// need a character whose poses have loaded.
class AnimatorFrame : public test::AnimFixture {
protected:
    // The local rotation a bone has when a pose (or a blend of two) is written.
    static Quat Posed(const Character& c, HumanBone b, const std::string& pose) {
        // A pose stores each rotation relative to the rest pose, so the rest rotation stands on
        // the left and the pose's own turn is applied within it.
        const PoseLibrary& lib = *c.animator->poses();
        return c.animator->restPose()[int(b)].localRotation * lib.pose(lib.Find(pose)).rotations[int(b)];
    }
    // The blend is taken between the two pose rotations and then set on the rest rotation; t = 0
    // equals Posed of `from` and t = 1 equals Posed of `to`.
    static Quat Blend(const Character& c, HumanBone b, const std::string& from, const std::string& to, float t) {
        const PoseLibrary& lib = *c.animator->poses();
        return c.animator->restPose()[int(b)].localRotation *
               glm::slerp(lib.pose(lib.Find(from)).rotations[int(b)], lib.pose(lib.Find(to)).rotations[int(b)], t);
    }
};

TEST_F(AnimatorFrame, ParametersCrossFadeThePoseOverTheFadeTime) {
    const Character c = MakeCharacter();
    ASSERT_TRUE(c.animator->poses());
    // A tenth of the fade time per frame makes progress countable: 5 frames are half a fade and 10
    // a whole one.
    const float dt = c.animator->poses()->fadeSeconds() / 10;
    Frames(2, dt);
    EXPECT_EQ(c.animator->currentPose(), "Ready");
    for (int b = 0; b < kHumanBoneCount; ++b)
        EXPECT_LT(test::AngleBetween(c.bone(HumanBone(b)).localRotation(), Posed(c, HumanBone(b), "Ready")), 0.01f) << b;

    c.animator->SetBool("Pull", true);
    // The first frame after SetBool already counts towards the fade, so five frames give exactly 5
    // x 0.1 = 0.5.
    Frames(5, dt);
    EXPECT_EQ(c.animator->currentPose(), "Pull");
    EXPECT_NEAR(c.animator->fadeProgress(), 0.5f, 1e-4f);
    for (int b = 0; b < kHumanBoneCount; ++b)
        EXPECT_LT(test::AngleBetween(c.bone(HumanBone(b)).localRotation(), Blend(c, HumanBone(b), "Ready", "Pull", 0.5f)), 0.01f) << b;
    const Quat knee = c.bone(HumanBone::LeftLowerLeg).localRotation();
    // Slerp turns at an even rate, so half way through the fade the knee is half the Ready-to-Pull
    // angle away from Ready.
    const float kneeTravel = test::AngleBetween(Posed(c, HumanBone::LeftLowerLeg, "Ready"), Posed(c, HumanBone::LeftLowerLeg, "Pull"));
    EXPECT_NEAR(test::AngleBetween(knee, Posed(c, HumanBone::LeftLowerLeg, "Ready")), kneeTravel / 2, 0.01f);
    // The hips also move: the pose's offset is added to their rest position and fades like the
    // rotations, so half of it shows here. The sum counts on Ready itself adding no height.
    const float hipsDrop = c.animator->poses()->pose(c.animator->poses()->Find("Pull")).hipsOffset.y;
    EXPECT_NEAR(c.bone(HumanBone::Hips).localPosition().y, c.animator->restPose()[0].localPosition.y + hipsDrop / 2, 1e-4f);

    Frames(5, dt);
    EXPECT_FLOAT_EQ(c.animator->fadeProgress(), 1.0f);
    EXPECT_LT(test::AngleBetween(c.bone(HumanBone::LeftLowerLeg).localRotation(), Posed(c, HumanBone::LeftLowerLeg, "Pull")), 0.01f);

    // Changing course part way fades on from where the bones are, without a jump.
    c.animator->SetBool("Release", true);
    // Three tenths into the fade from Pull to Release, so the arm is between two poses when the
    // parameter is taken back.
    Frames(3, dt);
    const Quat arm = c.bone(HumanBone::RightUpperArm).localRotation();
    c.animator->SetBool("Release", false);
    Frames(1, dt);
    const float travel = test::AngleBetween(Posed(c, HumanBone::RightUpperArm, "Pull"), Posed(c, HumanBone::RightUpperArm, "Release"));
    // Snapping back to Pull would cover about 30% of the travel in one frame. A fresh fade from
    // the present rotation covers a tenth of that, about 3%, which stays under the 5% bound.
    EXPECT_LT(test::AngleBetween(arm, c.bone(HumanBone::RightUpperArm).localRotation()), 0.05f * travel);
    // One frame of the new fade has already run, so ten more carry it past its end.
    Frames(10, dt);
    EXPECT_LT(test::AngleBetween(c.bone(HumanBone::RightUpperArm).localRotation(), Posed(c, HumanBone::RightUpperArm, "Pull")), 0.01f);
}

TEST_F(AnimatorFrame, DisabledAnimatorLeavesTheBonesAloneAndCallsNoIK) {
    const Character c = MakeCharacter();
    auto* probe = c.root->AddComponent<IKProbe>();
    Frames(2);
    // The baseline for the counts below: still 2 means no call while disabled, and 3 means one
    // call after switching on again.
    ASSERT_EQ(probe->frames.size(), 2u);

    // Must come before the bones are set by hand, or the next frame would write the pose over
    // them.
    c.animator->SetEnabled(false);
    Transform& arm = c.bone(HumanBone::LeftUpperArm);
    const Quat held = QuatFromEuler({5, 10, 15});
    arm.SetLocalRotation(held);
    c.bone(HumanBone::Hips).SetLocalPosition({0.3f, 0.4f, 0.5f});
    // A parameter, a goal and a weight all change while the animator is off; none of them may
    // reach the bones until it is enabled.
    c.animator->SetBool("Spread", true);
    c.animator->SetIKPosition(AvatarIKGoal::LeftHand, {5, 5, 5});
    c.animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    Frames(5);
    // Compared exactly, since a bone that nobody writes keeps its value to the last bit.
    EXPECT_EQ(arm.localRotation(), held);
    EXPECT_EQ(c.bone(HumanBone::Hips).localPosition(), Vec3(0.3f, 0.4f, 0.5f));
    EXPECT_EQ(probe->frames.size(), 2u);

    c.animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(probe->frames.size(), 3u);
    // Within one frame of being enabled the animator owns the arm again and has turned it away
    // from the held rotation.
    EXPECT_GT(test::AngleBetween(arm.localRotation(), held), 1.0f);
}

TEST_F(AnimatorFrame, OnAnimatorIKComesOncePerFrameAfterThePoseAndItsGoalsApplyThatFrame) {
    const Character c = MakeCharacter({2, 1, 0}, 30);
    Frames(1);  // into the Ready pose
    // Measured from the shoulder in world axes, about 0.42 away, which the arm has to be able to
    // reach for the distance checks below to hold.
    const Vec3 target = c.bone(HumanBone::LeftUpperArm).position() + Vec3(0.1f, -0.35f, -0.2f);
    auto* probe = c.root->AddComponent<IKProbe>();
    std::vector<Quat> seen;
    probe->onIK = [&] {
        // Read before this call sets its goal. From the second frame on it would show the previous
        // frame's bent elbow if the pose were not written again before the callback.
        seen.push_back(c.bone(HumanBone::LeftLowerArm).localRotation());
        c.animator->SetIKPosition(AvatarIKGoal::LeftHand, target);
        c.animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    };
    // Two probes that must stay silent: one disabled on the animator's own object, one enabled on
    // a bone below it.
    auto* off = c.root->AddComponent<IKProbe>();
    off->SetEnabled(false);
    auto* onABone = c.bone(HumanBone::Chest).gameObject().AddComponent<IKProbe>();

    Frames(4);
    // Frame 0 ran before the probe was added, so its four calls carry the numbers 1 to 4 without a
    // gap or a repeat.
    EXPECT_EQ(probe->frames, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(off->frames.empty());
    EXPECT_TRUE(onABone->frames.empty()) << "only the animator's own object is called";
    for (const Quat& q : seen) EXPECT_LT(test::AngleBetween(q, Posed(c, HumanBone::LeftLowerArm, "Ready")), 0.01f);
    EXPECT_LT(glm::distance(c.bone(HumanBone::LeftHand).position(), target), 1e-3f);

    // Goals keep their values; a weight of 0 lets go.
    probe->onIK = nullptr;
    // Nothing sets the goal in these frames, so the hand stays on the target only because the
    // animator keeps position and weight from the last call.
    Frames(2);
    EXPECT_LT(glm::distance(c.bone(HumanBone::LeftHand).position(), target), 1e-3f);
    EXPECT_EQ(c.animator->GetIKPosition(AvatarIKGoal::LeftHand), target);
    c.animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0);
    Frames(1);
    // With the weight at 0 the pose alone decides, so the hand leaves the target at once and the
    // elbow returns to Ready.
    EXPECT_GT(glm::distance(c.bone(HumanBone::LeftHand).position(), target), 0.1f);
    EXPECT_LT(test::AngleBetween(c.bone(HumanBone::LeftLowerArm).localRotation(), Posed(c, HumanBone::LeftLowerArm, "Ready")), 0.01f);
}

TEST_F(AnimatorFrame, LimbsBendTheirOwnWayWhateverTheCharactersTurn) {
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        const Character c = MakeCharacter({0, 0, 0}, yaw);
        Frames(1);
        // Turns offsets and bend directions from the character's frame into world space, so one
        // table serves all three yaws.
        const Quat body = c.root->transform().rotation();
        struct Reach {
            AvatarIKGoal goal;
            IKLimb limb;
            Vec3 offset;  // from the limb's root, in the character's frame
            Vec3 bendsTo;  // character's frame
        };
        // Each target lies nearer than the limb's full length; a fully stretched limb would have
        // no bend whose direction could be checked. Forward is -z.
        const Reach reaches[] = {
            {AvatarIKGoal::RightFoot, LimbOf(AvatarIKGoal::RightFoot), {0.1f, -0.6f, -0.1f}, {0, 0, -1}},  // knee forward
            {AvatarIKGoal::LeftHand, LimbOf(AvatarIKGoal::LeftHand), {0, 0.1f, -0.4f}, {0, -1, 0}},       // elbow down
            {AvatarIKGoal::RightHand, LimbOf(AvatarIKGoal::RightHand), {0.3f, -0.3f, 0}, {0, 0, 1}},      // elbow back
        };
        for (const Reach& r : reaches) {
            // Taken from the animated joint. The character holds Ready, so the joint is in the
            // same place when the goal is applied in the next frame.
            const Vec3 from = c.bone(r.limb.upper).position();
            c.animator->SetIKPosition(r.goal, from + body * r.offset);
            c.animator->SetIKPositionWeight(r.goal, 1);
        }
        Frames(1);
        for (const Reach& r : reaches) {
            SCOPED_TRACE(HumanBoneName(r.limb.end));
            const Vec3 from = c.bone(r.limb.upper).position(), to = c.animator->GetIKPosition(r.goal);
            EXPECT_LT(glm::distance(c.bone(r.limb.end).position(), to), 1e-3f);
            // Runs from the midpoint between the limb's root and its goal to the knee or elbow.
            // Its part along the expected direction has to exceed 0.05, so bending the opposite
            // way fails.
            const Vec3 middle = c.bone(r.limb.lower).position() - (from + to) / 2.0f;
            EXPECT_GT(glm::dot(middle, body * r.bendsTo), 0.05f);
        }
    }
}

TEST_F(AnimatorFrame, RotationGoalTurnsTheHandByItsWeight) {
    const Character c = MakeCharacter();
    Frames(1);
    // The hand's world rotation without any goal, kept as the reference for the half weight.
    const Quat animated = c.bone(HumanBone::RightHand).rotation();
    const Quat goal = QuatFromEuler({20, 0, 90});
    c.animator->SetIKRotation(AvatarIKGoal::RightHand, goal);
    c.animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
    Frames(1);
    EXPECT_LT(test::AngleBetween(c.bone(HumanBone::RightHand).rotation(), goal), 0.01f);
    c.animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.5f);
    Frames(1);
    // Half the original angle remains because the blend starts from the animated rotation each
    // frame. Starting from last frame's result, which was already on the goal, would leave no
    // angle at all.
    EXPECT_NEAR(test::AngleBetween(c.bone(HumanBone::RightHand).rotation(), goal), test::AngleBetween(animated, goal) / 2, 0.05f);
}

TEST_F(AnimatorFrame, LookAtTurnsTheHeadWithinTheLimit) {
    const Character c = MakeCharacter({1, 0, 4}, 40);
    c.animator->m_LookAtLimit = 45;
    Frames(1);
    Transform& head = c.bone(HumanBone::Head);
    // Taken while the look-at weight is still unset, so it is the direction from which the limit
    // is measured.
    const Vec3 forward0 = head.rotation() * Vec3(0, 0, -1);  // the rest frames line up with the root's
    const Quat body = c.root->transform().rotation();
    c.animator->SetLookAtWeight(1);

    // About 34 degrees off the body's forward (sideways and up 0.67 against 1 ahead), inside the
    // limit of 45, so the head may face the point fully.
    c.animator->SetLookAtPosition(head.position() + body * Vec3(0.6f, 0.3f, -1.0f));
    Frames(1);
    const Vec3 toPoint = glm::normalize(c.animator->GetLookAtPosition() - head.position());
    EXPECT_GT(glm::dot(head.rotation() * Vec3(0, 0, -1), toPoint), 0.9999f);

    c.animator->SetLookAtPosition(head.position() + body * Vec3(0, 0, 3.0f));  // behind
    Frames(1);
    // The point is 180 degrees away, so the turn stops at 45 from the animated forward, not from
    // where the previous look left the head. The clamp keeps rounding from handing acos a value
    // outside -1..1.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(head.rotation() * Vec3(0, 0, -1), forward0), -1.0f, 1.0f))), 45, 0.1f);
}

// A template character: the bones of given proportions as data, one bone turned, some left out.
Json CharacterJson(const HumanoidProportions& p, const std::string& leaveOut) {
    const SkeletonPose rest = HumanoidSkeleton::RestPose(p);
    // A std::function because the lambda calls itself for the children and so needs a name it can
    // capture.
    std::function<Json(int)> bone = [&](int b) {
        const Vec3 at = rest[b].localPosition;
        Json j = {{"name", HumanBoneName(HumanBone(b))}, {"position", {at.x, at.y, at.z}}, {"children", Json::array()}};
        if (HumanBone(b) == HumanBone::LeftUpperArm) j["rotation"] = {0, 0, 10};
        // Children are found by asking every bone for its parent. Leaving a bone out also drops
        // all below it: without LeftLowerArm there is no LeftHand either.
        for (int k = 0; k < kHumanBoneCount; ++k)
            if (HumanBoneParent(HumanBone(k)) == HumanBone(b) && leaveOut != HumanBoneName(HumanBone(k))) j["children"].push_back(bone(k));
        return j;
    };
    // The animator sits on the root above the bone tree, and its look-at limit is given so that a
    // test can see the field arrive from the data.
    return {{"name", "Target"},
            {"components", {{{"type", "Animator"}, {"m_PoseAsset", "animation/humanoid_poses.json"}, {"m_LookAtLimit", 50}}}},
            {"children", {bone(0)}}};
}

TEST_F(AnimatorFrame, TemplateCharacterTakesItsRestPoseFromTheData) {
    HumanoidProportions p;
    p.height = 1.2f;
    p.upperArm = 0.2f;
    p.lowerLeg = 0.3f;
    GameObject* go = SceneLoader::Instantiate(Template{"test/char", CharacterJson(p, "")});
    ASSERT_TRUE(go);
    EXPECT_EQ(Warnings(), 0);
    auto* animator = go->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_FLOAT_EQ(animator->m_LookAtLimit, 50);
    ASSERT_TRUE(animator->skeleton().complete());
    const SkeletonPose expected = HumanoidSkeleton::RestPose(p);
    for (int b = 0; b < kHumanBoneCount; ++b) EXPECT_EQ(animator->restPose()[b].localPosition, expected[b].localPosition) << b;
    // Read before the first frame, while the bones still stand as the data placed them; the 10
    // degrees about z come from CharacterJson.
    const Quat armRest = animator->restPose()[int(HumanBone::LeftUpperArm)].localRotation;
    EXPECT_LT(test::AngleBetween(armRest, QuatFromEuler({0, 0, 10})), 1e-3f);

    Frames(1);
    // Wraps the loaded object by hand so that Posed and bone() work on it as on a character from
    // MakeCharacter.
    const Character c{go, animator->skeleton(), animator};
    // The pose is applied on top of the turned rest rotation, not in place of it.
    EXPECT_LT(test::AngleBetween(c.bone(HumanBone::LeftUpperArm).localRotation(), Posed(c, HumanBone::LeftUpperArm, "Ready")), 0.01f);
    EXPECT_GT(test::AngleBetween(c.bone(HumanBone::LeftUpperArm).localRotation(), armRest), 10.0f);
}

TEST_F(AnimatorFrame, MissingBonesAreNamedOnceAndTheRestStillAnimates) {
    GameObject* go = SceneLoader::Instantiate(Template{"test/char", CharacterJson({}, "LeftLowerArm")});
    // Two bones are missing but only one warning comes, naming both in a single line.
    EXPECT_EQ(Warnings(), 1);
    bool named = false;
    for (auto& l : Debug::Lines()) named |= l.find("LeftLowerArm LeftHand") != std::string::npos;
    EXPECT_TRUE(named);
    auto* animator = go->GetComponent<Animator>();
    // A goal for the limb that lacks its lower bones; it must neither stop the frame nor warn
    // again.
    animator->SetIKPosition(AvatarIKGoal::LeftHand, {0, 1, -1});
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    animator->SetBool("Spread", true);
    Frames(3);
    EXPECT_EQ(Warnings(), 1);
    // The data already rests this arm 10 degrees from identity, so the bound asks for more turn
    // than the rest pose alone has.
    EXPECT_GT(test::AngleBetween(animator->skeleton().bone(HumanBone::LeftUpperArm)->localRotation(), Quat(1, 0, 0, 0)), 10.0f);
}

}  // namespace
