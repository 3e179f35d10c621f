// Drives its object's transform and Camera from the live virtual camera: the enabled one of highest
// priority (ties: the most recently enabled), easing over m_BlendTime when the live one changes.
//
// It runs as an engine system in AfterLateUpdate, joining the frame loop at Awake, so the targets are
// read after every LateUpdate and after the systems added before it (animation, the puppet), and the
// camera is placed before drawing. Awake and OnDestroy change the engine's system list, so a brain
// should not be created or destroyed at once from inside another system's hook.
#pragma once

#include "platform/camera_rig/CameraPose.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/data/Fields.h"

namespace engine {

class CameraBrain : public Behaviour {
public:
    float m_BlendTime = 0.5f;  // seconds to ease in and out between live cameras; 0 cuts

    ~CameraBrain() override;

    void Awake() override;
    void OnDestroy() override;

    // The camera shown now (the one being blended to during a blend), or null.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }

    static void Fields(FieldList<CameraBrain>& f);

private:
    struct Hook : EngineSystem {
        CameraBrain* brain = nullptr;
        void AfterLateUpdate() override { brain->Drive(); }
    };

    void Drive();
    void StartBlend(VirtualCamera* outgoing);
    CameraPose CurrentPose() const;
    void Apply(const CameraPose& pose);
    void Leave();

    Hook hook_;
    bool joined_ = false;
    bool placed_ = false;  // a pose has been applied: later changes blend instead of cutting
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;  // the outgoing camera, followed while it stays enabled
    CameraPose fromPose_;      // the outgoing pose, frozen once its camera drops out
    bool blending_ = false;
    float blendElapsed_ = 0.0f;  // seconds
};

}  // namespace engine
