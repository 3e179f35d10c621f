// Pose choice and cross-fade, the IK callback, and the IK pass of one animator.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/IKSolver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"

namespace engine {
namespace {
// Poses a humanoid from its bool parameters and then bends limbs and head towards IK goals.
// Evaluate drives it: AdvancePose picks the target and moves the fade, WritePose puts rest times
// blend on the bones, the hooks let components set goals, and ApplyIK solves on top of the written
// pose. Rebind must have found the bones and rest pose first, as these steps build on them.
const Vec3 kElbowBend = glm::normalize(Vec3(0, -1, 1));     // back and down
const Vec3 kKneeBend = glm::normalize(Vec3(0, 0.25f, -1));  // forward
const std::string kNoPose;
}  // namespace

Animator::Animator() {
    from_.fill(Quat(1, 0, 0, 0));
    Goal(AvatarIKGoal::LeftHand).bend = Goal(AvatarIKGoal::RightHand).bend = kElbowBend;
    Goal(AvatarIKGoal::LeftFoot).bend = Goal(AvatarIKGoal::RightFoot).bend = kKneeBend;
}

void Animator::Awake() { Rebind(); }

void Animator::Rebind() {
    skeleton_ = HumanoidSkeleton::Find(transform());
    // Rest is whatever the bones hold at this moment, so rebinding a posed skeleton makes that
    // pose the new rest.
    rest_ = skeleton_.CaptureLocal();
    if (!skeleton_.complete()) {
        std::string missing;
        for (int i = 0; i < kHumanBoneCount; ++i)
            if (!skeleton_.bone(static_cast<HumanBone>(i))) missing += std::string(" ") + HumanBoneName(static_cast<HumanBone>(i));
        Debug::LogWarning(gameObject().Path() + ": Animator: bones not found:" + missing);
    }
    // The object's front (-Z) is expressed in the head's own frame, so the look-at works however
    // the head bone's axes point.
    if (Transform* head = skeleton_.bone(HumanBone::Head))
        headForward_ = glm::normalize(glm::inverse(head->rotation()) * transform().rotation() * Vec3(0, 0, -1));
    library_ = m_PoseAsset.empty() ? nullptr : PoseLibrary::Load(m_PoseAsset);
    // Together with posed_ = false, this makes the next AdvancePose take its pose at once instead
    // of fading.
    target_ = -1;
    fade_ = 1.0f;
    posed_ = false;
}

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const std::string& Animator::currentPose() const {
    return library_ && target_ >= 0 ? library_->pose(target_).name : kNoPose;
}

Quat Animator::Blended(int bone) const {
    if (!library_ || target_ < 0) return Quat(1, 0, 0, 0);
    // A fade of 0 gives the pose faded from, 1 the target.
    return glm::normalize(glm::slerp(from_[bone], library_->pose(target_).rotations[bone], fade_));
}

Vec3 Animator::BlendedOffset() const {
    if (!library_ || target_ < 0) return Vec3(0.0f);
    return fromOffset_ + (library_->pose(target_).hipsOffset - fromOffset_) * fade_;
}

void Animator::AdvancePose(float dt) {
    if (!library_) return;
    const int wanted = library_->Choose([this](const std::string& name) { return GetBool(name); });
    if (!posed_) {
        posed_ = true;
        target_ = wanted;
        fade_ = 1.0f;
    } else if (wanted != target_) {
        // Blended and BlendedOffset read the old target_ and fade_, so both must be captured
        // before those change. A switch at fade 0.4 then starts from that 40% mix and the bones do
        // not jump.
        for (int i = 0; i < kHumanBoneCount; ++i) from_[i] = Blended(i);
        fromOffset_ = BlendedOffset();
        target_ = wanted;
        fade_ = 0.0f;
    }
    const float seconds = library_->fadeSeconds();
    // With a 0.2 s fade, a dt of 0.05 adds 0.25. A negative dt adds nothing, and a fade time of
    // zero or less finishes at once.
    fade_ = seconds > 0.0f ? std::min(1.0f, fade_ + std::max(dt, 0.0f) / seconds) : 1.0f;
    if (fade_ >= 1.0f) {
        from_ = library_->pose(target_).rotations;
        fromOffset_ = library_->pose(target_).hipsOffset;
    }
}

void Animator::WritePose() {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (Transform* bone = skeleton_.bone(static_cast<HumanBone>(i))) bone->SetLocalRotation(rest_[i].localRotation * Blended(i));
    const int hips = static_cast<int>(HumanBone::Hips);
    if (Transform* bone = skeleton_.bone(HumanBone::Hips)) bone->SetLocalPosition(rest_[hips].localPosition + BlendedOffset());
}

void Animator::CallIKHooks() {
    // References are gathered first, because a callback may add or remove components while the
    // list is walked. Each is checked again before its call, since an earlier callback may have
    // destroyed or disabled it.
    std::vector<Ref<Component>> components;
    for (auto& c : gameObject().components())
        if (c->IsEnabled()) components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->IsEnabled()) c->OnAnimatorIK(0);
}

void Animator::ApplyIK() {
    // Bend directions are stored in this object's frame, while the solver is given world
    // directions.
    const Quat rootRotation = transform().rotation();
    for (int g = 0; g < kAvatarIKGoalCount; ++g) {
        const IKGoal& goal = goals_[g];
        const IKLimb limb = LimbOf(static_cast<AvatarIKGoal>(g));
        Transform* upper = skeleton_.bone(limb.upper);
        Transform* lower = skeleton_.bone(limb.lower);
        Transform* end = skeleton_.bone(limb.end);
        if (!upper || !lower || !end) continue;
        IKSolver::TwoBone(*upper, *lower, *end, goal.position, rootRotation * goal.bend, goal.positionWeight);
        // The end bone is turned after the limb is solved, because moving its parents turns it
        // too. A non-finite or near-zero quaternion is skipped, as normalizing it would put
        // invalid values on the bone.
        if (goal.rotationWeight > 0.0f && std::isfinite(glm::dot(goal.rotation, goal.rotation)) &&
            glm::length(goal.rotation) > 1e-6f)
            end->SetRotation(glm::normalize(
                glm::slerp(end->rotation(), glm::normalize(goal.rotation), std::min(goal.rotationWeight, 1.0f))));
    }
    if (Transform* head = skeleton_.bone(HumanBone::Head))
        IKSolver::LookAt(*head, headForward_, lookAt_, lookAtWeight_, m_LookAtLimit);
}

void Animator::Evaluate(float dt) {
    AdvancePose(dt);
    WritePose();
    // Taken before the callbacks, so the check after them does not touch a destroyed animator.
    const Ref<Animator> self(this);
    CallIKHooks();
    if (!self || !IsActiveAndEnabled()) return;  // a callback destroyed it or switched it off
    ApplyIK();
}

void Animator::Fields(FieldList<Animator>& f) {
    f("m_PoseAsset", &Animator::m_PoseAsset);
    f("m_LookAtLimit", &Animator::m_LookAtLimit);
}

}  // namespace engine
