// The brain's frame: update the virtual cameras, choose the live one, blend and place the camera.
#include "platform/camera_rig/CameraBrain.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"

namespace engine {
namespace {

// Each frame Drive advances the enabled virtual cameras, picks the live one by priority and writes
// its pose, or a blend towards it, to the object's transform and Camera. Awake joins the engine's
// systems through hook_, which calls Drive, and Leave takes it out again. Leave can run from both
// OnDestroy and the destructor, so joined_ makes the second call do nothing.
VirtualCamera* ChooseLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::Enabled())  // enable order: a later one wins a tie
        if (!best || v->m_Priority >= best->m_Priority) best = v;
    return best;
}

}  // namespace

CameraBrain::~CameraBrain() { Leave(); }

void CameraBrain::Awake() {
    hook_.brain = this;
    Engine::Current().AddSystem(&hook_);
    joined_ = true;
}

void CameraBrain::OnDestroy() { Leave(); }

void CameraBrain::Leave() {
    if (joined_ && Engine::Exists()) Engine::Current().RemoveSystem(&hook_);
    joined_ = false;
}

void CameraBrain::Drive() {
    if (!IsActiveAndEnabled()) return;
    const float dt = Time::deltaTime();
    // Cameras that aren't live are advanced too, so one that takes over already has a current
    // pose.
    for (VirtualCamera* v : VirtualCamera::Enabled()) v->UpdateState(dt);

    VirtualCamera* next = ChooseLive();
    if (next != live_.Get()) {
        // The first pose is a cut, as placed_ is still false. A change in the middle of a blend
        // passes null as the outgoing camera: the view then lies between two poses, and the new
        // blend starts from that frozen view instead of jumping to the old live camera.
        if (next && placed_ && m_BlendTime > 0.0f)
            StartBlend(blending_ ? nullptr : live_.Get());
        else
            blending_ = false;
        live_ = next;
    }
    // With no live camera the object stays where it was last placed.
    if (!next) return;

    if (blending_) {
        if (VirtualCamera* outgoing = from_.Get(); outgoing && outgoing->IsActiveAndEnabled()) fromPose_ = outgoing->State();
        blendElapsed_ += dt;
        // Tested before the division below, which keeps the ratio under 1. With m_BlendTime 0.5
        // and frames of 0.125 s, three frames blend at 0.25, 0.5 and 0.75 before easing, and the
        // fourth shows the live pose itself.
        blending_ = blendElapsed_ < m_BlendTime;
    }
    if (blending_)
        Apply(CameraPose::Interpolate(fromPose_, next->State(), Evaluate(Ease::InOutSine, blendElapsed_ / m_BlendTime)));
    else
        Apply(next->State());
}

void CameraBrain::StartBlend(VirtualCamera* outgoing) {
    from_ = outgoing;
    fromPose_ = CurrentPose();
    blending_ = true;
    blendElapsed_ = 0.0f;
}

CameraPose CameraBrain::CurrentPose() const {
    CameraPose pose{transform().position(), transform().rotation()};
    if (const Camera* camera = gameObject().GetComponent<Camera>()) pose.fieldOfView = camera->fieldOfView;
    return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (Camera* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
    placed_ = true;
}

void CameraBrain::Fields(FieldList<CameraBrain>& f) {
    f("m_BlendTime", &CameraBrain::m_BlendTime);
}

}  // namespace engine
