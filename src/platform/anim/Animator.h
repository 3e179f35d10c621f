// Animates a humanoid skeleton: bool parameters pick a pose from a pose asset, cross-faded; then
// components on the same object set IK goals in OnAnimatorIK and the limbs and head are solved.
//
// Each frame, in the animation moment (AnimatorSystem), an enabled animator:
//   1. advances its cross-fade and writes every bone's local rotation (rest * pose) and the Hips'
//      position (rest + offset), so last frame's IK never carries over;
//   2. calls OnAnimatorIK(0) on every enabled component of its own GameObject;
//   3. applies the IK goals with a weight above 0, then the look-at.
// A disabled animator leaves the bones as they are and calls no OnAnimatorIK.
// IK goals, weights and the look-at keep their values until changed (all weights start at 0): set
// them in OnAnimatorIK each frame, and set a weight back to 0 to let go.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/anim/AvatarIKGoal.h"
#include "platform/anim/HumanoidSkeleton.h"
#include "platform/anim/PoseLibrary.h"
#include "platform/core/Component.h"

namespace engine {

class Animator : public Behaviour {
public:
    std::string m_PoseAsset = "animation/humanoid_poses.json";  // below the assets folder
    float m_LookAtLimit = 70.0f;                                // degrees the head turns at most from its pose

    static void Fields(FieldList<Animator>& f);

    Animator();
    void Awake() override;
    // Finds the bones below this object, takes their local placement now as the rest pose and loads
    // the pose asset. Awake does it; call it again after building bones or changing m_PoseAsset.
    void Rebind();
    const HumanoidSkeleton& skeleton() const { return skeleton_; }
    const SkeletonPose& restPose() const { return rest_; }
    const PoseLibrary* poses() const { return library_.get(); }

    // Parameters; one never set reads false.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // The pose being faded to ("" without a pose asset) and how far the fade has come (0..1).
    const std::string& currentPose() const;
    float fadeProgress() const { return fade_; }

    // IK goals, world space; weights 0..1.
    void SetIKPosition(AvatarIKGoal goal, const Vec3& world) { Goal(goal).position = world; }
    Vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = weight; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    void SetIKRotation(AvatarIKGoal goal, const Quat& world) { Goal(goal).rotation = world; }
    Quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = weight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    // The side the elbow or knee bends to, in this object's frame: elbows back and down, knees forward.
    void SetIKBendDirection(AvatarIKGoal goal, const Vec3& local) { Goal(goal).bend = local; }
    Vec3 GetIKBendDirection(AvatarIKGoal goal) const { return Goal(goal).bend; }

    // The head turns towards a world point, by at most m_LookAtLimit degrees, scaled by the weight.
    void SetLookAtPosition(const Vec3& world) { lookAt_ = world; }
    Vec3 GetLookAtPosition() const { return lookAt_; }
    void SetLookAtWeight(float weight) { lookAtWeight_ = weight; }
    float GetLookAtWeight() const { return lookAtWeight_; }

    // One animation moment (AnimatorSystem calls it for every enabled animator): pose, callbacks, IK.
    void Evaluate(float dt);

private:
    struct IKGoal {
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        Vec3 bend{0.0f};
    };
    IKGoal& Goal(AvatarIKGoal g) { return goals_[static_cast<int>(g)]; }
    const IKGoal& Goal(AvatarIKGoal g) const { return goals_[static_cast<int>(g)]; }
    Quat Blended(int bone) const;
    Vec3 BlendedOffset() const;
    void AdvancePose(float dt);
    void WritePose();
    void CallIKHooks();
    void ApplyIK();

    HumanoidSkeleton skeleton_;
    SkeletonPose rest_;
    PoseLibraryPtr library_;
    std::map<std::string, bool, std::less<>> bools_;
    int target_ = -1;                           // index of the pose faded to
    float fade_ = 1.0f;                         // 0..1 from the pose faded from to the target
    bool posed_ = false;                        // the first pose is taken at once
    std::array<Quat, kHumanBoneCount> from_{};  // the pose faded from, relative to rest
    Vec3 fromOffset_{0.0f};                     // m
    std::array<IKGoal, kAvatarIKGoalCount> goals_;
    Vec3 lookAt_{0.0f};
    float lookAtWeight_ = 0.0f;
    Vec3 headForward_{0, 0, -1};  // the character's front in the head's own frame
};

}  // namespace engine
