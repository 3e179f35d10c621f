// The flung character's controller: its bodies, its status machine, the goal preview, touch
// launches, grabbing, and the one-shot flags the next physics step consumes.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace engine {
// Holds the state that the character's input, physics and grabbing code share. Touch handling
// fills the drag and launch fields during frames, and the one-shot flags carry its requests over
// to the physics step. Other objects report contacts and grabs through the public methods and read
// progress through the small getters. Most fields are public, so the rules between them, such as
// the matching order of the two grab lists, rest on the code that writes them.
class Animator;
class Puppet;
}  // namespace engine
class CDrawParabolaLine;
class CGameManager;
class CGrab;
class ModelDataSetup;

class CPlayer : public engine::Behaviour {
public:
    // Play goes from OpeningBefore, through Opening if the goal is shown, to Stop. A launch leads
    // to Move and a grab to Grab, while Start enters RespawnGrab directly. Touch launches are
    // accepted in Stop, Grab and RespawnGrab.
    enum class EnStatus : int32_t { OpeningBefore = 0, Opening = 1, Stop = 2, Move = 3, Grab = 4, RespawnGrab = 5 };
    // Updated during Move from the root's vertical speed, and set to None by a grab.
    enum class EnFallStatus : int32_t { None = 0, Up = 1, Down = 2 };

    engine::Ref<engine::RigidBody> m_RootRigid;
    engine::Vec3 m_MouseDownPos{0.0f};  // design pixels (DesignScreen), z 0
    bool m_DragStart = false;
    engine::Ref<engine::GameObject> m_LookTarget;
    engine::Vec3 m_PowerVec{0.0f};  // world units per second
    float MaxPower = 16.0f;         // the launch speed's cap
    engine::Ref<engine::Animator> m_Animator;
    engine::Vec3 m_MoveTrans{0.0f};  // root body position minus "Player" position
    engine::Ref<engine::Puppet> m_Puppet;
    std::vector<engine::Ref<CGrab>> m_GrabList;
    std::vector<engine::Ref<engine::Collider>> m_PrevGrabColList;
    engine::Ref<CDrawParabolaLine> m_ParabolaLine;
    engine::Vec3 m_RootInit{0.0f};
    bool m_bFirstFly = false;
    bool m_bResult = false;
    bool m_bResetVelocity = false;
    bool m_bFly = false;
    bool m_WaitJump = false;
    engine::Ref<CGameManager> m_GameManager;
    int32_t m_OperationCount = 0;
    bool m_UseIK = false;
    engine::Ref<engine::Collider> m_IKCol;
    bool m_bOpeningSkip = false;
    std::vector<engine::Ref<engine::RigidBody>> m_RigidList;
    int32_t m_ReboundCounter = 0;
    engine::Vec3 m_ReboundPos{0.0f};
    bool m_bGoal = false;
    bool m_bComp = false;
    int32_t m_CompCnt = 0;
    int32_t m_CompMax = 10;
    int32_t m_TouchIdx = -1;
    EnStatus m_Status = EnStatus::OpeningBefore;
    EnFallStatus m_FallStatus = EnFallStatus::None;
    engine::Ref<ModelDataSetup> m_ModelSetUp;
    engine::AudioClipPtr m_JumpAudio;  // played at each launch
    // The take-off: floor contacts of the first launch that began or went on before the character
    // left the floor are the launch's own, not a landing.
    bool m_bLiftedOff = false;    // the first launch has left the floor (or stayed on it too long)
    int32_t m_LiftOffSteps = 0;   // physics steps since the first launch's impulse, still on the floor
    int32_t m_LiftOffMax = 10;    // steps on the floor after which the launch has landed where it stood

    void Init();
    EnStatus getStatus() const { return m_Status; }
    EnFallStatus GetFallStatus() const { return m_FallStatus; }
    bool IsResult() const { return m_bResult; }
    void goalFlag(bool value) { m_bGoal = value; }
    bool comp() const { return m_bComp; }
    int GetOperationCount() const { return m_OperationCount; }
    bool IsFirstFly() const { return m_bFirstFly; }
    // Takes effect at the next FixedUpdate, not at once as ResetVelocity does.
    void RequestResetVelocity() { m_bResetVelocity = true; }
    void ResetVelocity();

    // Floors and bumpers.
    void TouchFloor();
    // A floor's collision with one of the character's colliders began or ended.
    void FloorContactBegan(engine::Behaviour& floor, engine::Collider* limb);
    void FloorContactEnded(engine::Behaviour& floor, engine::Collider* limb);
    bool OnFloor() const { return !m_FloorContacts.empty(); }
    void AddForceReflection(engine::Vec3 colPos, engine::Vec3 colVec);

    // Grabbing.
    void KinematicHand();
    void SetHitCollision(CGrab* grab, engine::Collider* col);
    engine::Collider* GetPrevHitCollision(CGrab* grab) const;
    bool IsAnyoneGrabCol(engine::Collider* col) const;
    bool IsCollisionAnyGrab(engine::Collider* col) const;
    void AddForceCollisionAdjust(engine::Collider* col);
    // The inverse-kinematics pass of the animated target (the relay on it calls this).
    void AnimatorIK(int layer);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    static void Fields(engine::FieldList<CPlayer>& f);

private:
    void ResetForceChildAll() { ResetVelocity(); }
    void AddForceChileAll(engine::Vec3 vec, bool veloReset);
    void ListUpRigidBody(engine::Transform& puppet);
    void ProcessTouches();
    void FuncTouchDown();
    void FuncTouchDrag(engine::Vec3 vVec);
    void FuncTouchUp();
    engine::Routine JumpAnimation(float wait);
    void SetFlyAway();
    void FuncMoveTouchDown();
    void FuncMoveTouchUp();
    void OpeningEnd();
    void OpeningToGoalEnd();
    void OpeningToPlayerEnd() { OpeningEnd(); }
    engine::Routine OpeningStay();
    engine::Routine AfterFixedUpdate();
    void MoveLookTarget(engine::Vec3 to, float seconds, void (CPlayer::*onComplete)());
    void SetAnimatorBool(const char* name, bool value);
    void SetPuppet(float pin, float muscle, float spring);

    bool m_bMovePress = false;  // the primary pointer went down on the play area in this flight
    // The character's colliders touching a floor now, with the floor each touches.
    struct FloorContact {
        engine::Ref<engine::Behaviour> floor;
        engine::Ref<engine::Collider> limb;
    };
    std::vector<FloorContact> m_FloorContacts;
};

ENGINE_ENUM_NAMES(CPlayer::EnStatus, "OpeningBefore", "Opening", "Stop", "Move", "Grab", "RespawnGrab")
ENGINE_ENUM_NAMES(CPlayer::EnFallStatus, "None", "Up", "Down")
