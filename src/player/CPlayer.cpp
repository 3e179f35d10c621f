// The character's lifecycle, goal preview, touch launch and grabbing side.
#include "player/CPlayer.h"

#include <cmath>

#include "game_flow/CGameManager.h"
#include "game_flow/CParameter.h"
#include "game_flow/CRespawn.h"
#include "player/HangPose.h"
#include "platform/anim/Animator.h"
#include "platform/camera_rig/TargetGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/input/Input.h"
#include "platform/puppet/Puppet.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiLayout.h"
#include "player/CDrawParabolaLine.h"
#include "player/CGrab.h"
#include "player/LaunchTuning.h"
#include "player/ModelDataSetup.h"
#include "services/DesignScreen.h"
#include "services/SoundManager.h"

using namespace engine;

// Runs one character through a stage: an optional look at the goal, aiming by drag, flight,
// grabbing and, on a floor hit, the failed result. Update drives m_Status from OpeningBefore
// through Opening to Stop; a launch makes it Move, KinematicHand makes it Grab, and the next
// launch starts from there. Start enters RespawnGrab instead when CRespawn holds a saved position.
// Input code only sets m_PowerVec and flags such as m_bFly, and FixedUpdate turns those into
// impulses and velocity resets. The root body leads in flight, and this object's transform follows
// it at the offset m_MoveTrans.
void CPlayer::Fields(FieldList<CPlayer>& f) {
    constexpr FieldMode state = FieldMode::Runtime;
    f("m_RootRigid", &CPlayer::m_RootRigid);
    f("m_MouseDownPos", &CPlayer::m_MouseDownPos, state);
    f("m_DragStart", &CPlayer::m_DragStart, state);
    f("m_LookTarget", &CPlayer::m_LookTarget);
    f("m_PowerVec", &CPlayer::m_PowerVec, state);
    f("MaxPower", &CPlayer::MaxPower);
    f("m_Animator", &CPlayer::m_Animator);
    f("m_MoveTrans", &CPlayer::m_MoveTrans, state);
    f("m_Puppet", &CPlayer::m_Puppet);
    f("m_GrabList", &CPlayer::m_GrabList, state);
    f("m_PrevGrabColList", &CPlayer::m_PrevGrabColList, state);
    f("m_ParabolaLine", &CPlayer::m_ParabolaLine);
    f("m_RootInit", &CPlayer::m_RootInit, state);
    f("m_bFirstFly", &CPlayer::m_bFirstFly, state);
    f("m_bResult", &CPlayer::m_bResult, state);
    f("m_bResetVelocity", &CPlayer::m_bResetVelocity, state);
    f("m_bFly", &CPlayer::m_bFly, state);
    f("m_WaitJump", &CPlayer::m_WaitJump, state);
    f("m_GameManager", &CPlayer::m_GameManager);
    f("m_OperationCount", &CPlayer::m_OperationCount, state);
    f("m_UseIK", &CPlayer::m_UseIK);
    f("m_IKCol", &CPlayer::m_IKCol);
    f("m_bOpeningSkip", &CPlayer::m_bOpeningSkip, state);
    f("m_RigidList", &CPlayer::m_RigidList);
    f("m_ReboundCounter", &CPlayer::m_ReboundCounter, state);
    f("m_ReboundPos", &CPlayer::m_ReboundPos, state);
    f("m_bGoal", &CPlayer::m_bGoal, state);
    f("m_bComp", &CPlayer::m_bComp, state);
    f("m_CompCnt", &CPlayer::m_CompCnt, state);
    f("m_CompMax", &CPlayer::m_CompMax);
    f("m_TouchIdx", &CPlayer::m_TouchIdx, state);
    f("m_Status", &CPlayer::m_Status, state);
    f("m_FallStatus", &CPlayer::m_FallStatus, state);
    f("m_ModelSetUp", &CPlayer::m_ModelSetUp);
    f("m_JumpAudio", &CPlayer::m_JumpAudio);
    f("m_bLiftedOff", &CPlayer::m_bLiftedOff, state);
    f("m_LiftOffSteps", &CPlayer::m_LiftOffSteps, state);
    f("m_LiftOffMax", &CPlayer::m_LiftOffMax);
}

// ---- helpers --------------------------------------------------------------------------------

void CPlayer::SetAnimatorBool(const char* name, bool value) {
    if (m_Animator) m_Animator->SetBool(name, value);
}

// A negative argument leaves that weight as it is: SetPuppet(-1, 0.8, 30) changes muscle weight
// and spring but keeps the current pin weight.
void CPlayer::SetPuppet(float pin, float muscle, float spring) {
    if (!m_Puppet) return;
    if (pin >= 0) m_Puppet->pinWeight = pin;
    if (muscle >= 0) m_Puppet->muscleWeight = muscle;
    if (spring >= 0) m_Puppet->muscleSpring = spring;
}

// The tween belongs to the look target, which is what lets Update cancel it with Tweens::Kill on
// that object. The completion callback goes through a Ref that is tested first, so a player that
// has gone by then is not called.
void CPlayer::MoveLookTarget(Vec3 to, float seconds, void (CPlayer::*onComplete)()) {
    if (!m_LookTarget) return;
    Transform* t = &m_LookTarget->transform();
    Ref<CPlayer> self(this);
    Tween& tw = Tweens::To<Vec3>(*m_LookTarget, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, to, seconds);
    if (onComplete) tw.OnComplete([self, onComplete] {
        if (self) (self.Get()->*onComplete)();
    });
}

void CPlayer::ResetVelocity() {
    for (auto& rb : m_RigidList)
        if (rb) {
            rb->SetVelocity(Vec3(0.0f));
            rb->SetAngularVelocity(Vec3(0.0f));
        }
}

void CPlayer::AddForceChileAll(Vec3 vec, bool veloReset) {
    for (auto& rb : m_RigidList) {
        if (!rb) continue;
        if (veloReset) {
            rb->SetVelocity(Vec3(0.0f));
            rb->SetAngularVelocity(Vec3(0.0f));
        }
        // Multiplying by the body's own mass cancels the division an impulse implies, so light and
        // heavy limbs gain the same velocity, vec * kBoost, and the ragdoll leaves as one piece
        // instead of being torn between its parts.
        rb->AddForce(vec * rb->mass() * LaunchTuning::kBoost, ForceMode::Impulse);
    }
}

// Walks the tree depth first and leaves out the body on the starting object itself. It appends
// without clearing, so a second run over the same tree would list each body twice and double the
// forces; Init calls it only while the list is empty.
void CPlayer::ListUpRigidBody(Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (auto* rb = child->gameObject().GetComponent<RigidBody>()) m_RigidList.emplace_back(rb);
        ListUpRigidBody(*child);
    }
}

// ---- lifecycle ------------------------------------------------------------------------------

void CPlayer::Awake() {
    if (m_ModelSetUp) m_ModelSetUp->SetUp();
    Ref<CPlayer> self(this);
    // The handler ignores both arguments, so it treats an additive load, like the one in
    // TouchFloor, the same as a full one.
    Engine::Current().AddSceneLoadedHandler(*this, [self](Scene&, LoadSceneMode) {
        if (self && self->m_Puppet) self->m_Puppet->SetStateAlive();
    });
}

void CPlayer::Start() {
    // Or-ing the flag in keeps the constraints the body already has. With z frozen on the root,
    // the flight stays in the x-y plane.
    if (m_RootRigid) m_RootRigid->SetConstraints(m_RootRigid->constraints() | FreezePositionZ);
    m_ParabolaLine = gameObject().GetComponent<CDrawParabolaLine>();
    m_Status = EnStatus::OpeningBefore;
    if (Transform* target = transform().GetChild(0)) m_Animator = target->gameObject().GetComponent<Animator>();
    if (m_Animator) {
        m_Animator->SetEnabled(false);
        m_Animator->SetEnabled(true);
    }
    if (GameObject* gm = GameObject::Find("GameManager")) m_GameManager = gm->GetComponent<CGameManager>();
    Engine::Current().Routines().Start(*this, "AfterFixedUpdate", AfterFixedUpdate());
    if (m_RootRigid) {
        // Must be taken before anything moves the root, since Update later subtracts it to place
        // this object. With the root at y 1.5 and the player at y 0.5 the offset is 1, so a root
        // at y 4 puts the player at y 3.
        m_MoveTrans = m_RootRigid->transform().position() - transform().position();
        m_RootInit = m_RootRigid->transform().position();
    }
    // Has to come before the respawn part below, because it sets m_Status to OpeningBefore and
    // m_OperationCount to 0, both of which a respawn then overrides.
    Init();

    CRespawn* respawn = CRespawn::Instance();
    if (!respawn || !respawn->m_bRespawn) return;
    GameObject* puppetObject = m_Puppet ? &m_Puppet->gameObject() : nullptr;
    // The puppet is switched off while the pose and position are changed, and switched on again
    // once everything is in place.
    if (puppetObject) puppetObject->SetActive(false);
    const Vec3 saved = respawn->m_ColliderPos;
    const int count = respawn->m_OpeCount;
    // A zero position stands for no saved hold: the character then starts with the usual opening,
    // and only the launch count is carried over.
    if (saved != Vec3(0.0f)) {
        SetAnimatorBool("Spread", false);
        SetAnimatorBool("Ground", false);
        SetAnimatorBool("Release", false);
        SetPuppet(1.0f, 0.5f, 20.0f);
        m_Status = EnStatus::RespawnGrab;
        float offset = -0.2f;
        if (GameObject* gp = GameObject::Find("GameParameter"))
            if (auto* p = gp->GetComponent<CParameter>()) {
                const int skin = p->m_UseModelIndex;
                // How far below the saved point the root goes depends on the model index. Index 8
                // with a saved y of 5 gives 4, while an index not listed uses -0.2 and gives 4.8.
                // The value matters only when PutBackHanging returns false.
                offset = skin == 1 || skin == 9 ? -0.5f : skin == 8 ? -1.0f : skin == 11 ? -0.8f : skin == 12 ? -1.5f : -0.2f;
            }
        if (m_RootRigid) {
            Transform& root = m_RootRigid->transform();
            if (!PutBackHanging(*this)) root.SetPosition({saved.x - 0.1f, saved.y + offset, root.position().z});
            transform().SetPosition(root.position() - m_MoveTrans);
            // OpeningEnd normally adds the root to the camera group, but a character in
            // RespawnGrab never passes through the opening, so it is added here.
            if (m_GameManager && m_GameManager->m_Group) m_GameManager->m_Group->AddMember(&root, 1.0f, 1.0f);
        }
    }
    m_OperationCount = count;
    // Consumes the request, so that a later Start does not respawn again unless the flag is set
    // anew.
    respawn->m_bRespawn = false;
    if (puppetObject) puppetObject->SetActive(true);
}

// Puts the launch state back to its beginning: limbs let go, bodies still, counters at zero and no
// finger tracked. Start relies on it, and its own changes to status and count must follow it.
void CPlayer::Init() {
    SetPuppet(1.0f, -1.0f, 100.0f);
    m_PrevGrabColList.clear();
    for (auto& g : m_GrabList) {
        if (g) g->Separate();
        // One empty entry per limb, even for a null limb, keeps this list parallel to m_GrabList;
        // the grabbing methods use the same index in both.
        m_PrevGrabColList.emplace_back();
    }
    if (m_RigidList.empty() && m_Puppet) ListUpRigidBody(m_Puppet->transform());
    if (m_RootRigid) {
        m_RootRigid->SetVelocity(Vec3(0.0f));
        m_RootRigid->SetAngularVelocity(Vec3(0.0f));
        if (m_LookTarget) m_LookTarget->transform().SetPosition(m_RootRigid->transform().position());
    }
    m_Status = EnStatus::OpeningBefore;
    m_bFirstFly = m_bResult = false;
    m_bLiftedOff = false;
    m_LiftOffSteps = 0;
    m_OperationCount = 0;
    // Gives the sampled position a sensible value until LateUpdate takes its first sample.
    m_ReboundPos = transform().position();
    m_TouchIdx = -1;
}

// Dispatches on m_Status. Both opening states return early, so neither touches nor the m_bComp
// counter run until the opening is over.
void CPlayer::Update() {
    if (m_bResult && m_Puppet) m_Puppet->Kill();
    switch (m_Status) {
        case EnStatus::OpeningBefore:
            if (m_GameManager && m_GameManager->IsShowGoal()) {
                // Without a goal object the status stays OpeningBefore, and the next frame tries
                // again.
                if (GameObject* goal = m_GameManager->m_GoalObject.Get()) {
                    MoveLookTarget(goal->transform().position(), 1.0f, &CPlayer::OpeningToGoalEnd);
                    m_Status = EnStatus::Opening;
                    m_GameManager->SetNowStagePlay();
                }
            } else {
                OpeningEnd();
            }
            return;
        case EnStatus::Opening:
            if (Input::GetMouseButtonUp(0)) {
                // The running tween has to go first, or it would keep pulling the look target
                // towards the goal against the quick move back to the player.
                if (m_LookTarget) Tweens::Kill(*m_LookTarget);
                if (m_RootRigid) MoveLookTarget(m_RootRigid->transform().position(), 0.1f, &CPlayer::OpeningToPlayerEnd);
                // Stops the rest of the preview: OpeningToGoalEnd and OpeningStay both test this
                // flag before they carry on, including a stay that is already waiting.
                m_bOpeningSkip = true;
                OpeningEnd();
            }
            return;
        default: break;
    }
    // m_bComp is a short delay that SetFlyAway restarts by clearing it. With m_CompMax at 10 and
    // the count at 0, it turns true on the eleventh Update counted here.
    if (!m_bComp && ++m_CompCnt > m_CompMax) {
        m_CompCnt = 0;
        m_bComp = true;
    }
    if (m_Status == EnStatus::Stop || m_Status == EnStatus::Grab || m_Status == EnStatus::RespawnGrab) {
        // A drag is handled only while the manager is InGame; in its other states the character
        // hangs or stands without listening.
        if (m_GameManager && m_GameManager->m_Status == CGameManager::EnStatus::InGame) ProcessTouches();
        if (m_Status == EnStatus::Grab || m_Status == EnStatus::RespawnGrab)
            for (size_t i = 0; i < m_GrabList.size(); ++i)
                if (m_GrabList[i] && m_GrabList[i]->m_bGrabMove) {
                    // On a moving hold this object is carried along with the collider recorded for
                    // that limb.
                    if (i < m_PrevGrabColList.size() && m_PrevGrabColList[i])
                        transform().SetPosition(m_PrevGrabColList[i]->transform().position() - m_MoveTrans);
                    // The first limb with m_bGrabMove decides, even when it has no recorded
                    // collider; two moving holds would otherwise compete for the position.
                    break;
                }
    } else if (m_Status == EnStatus::Move) {
        // Outside InGame and CameraView a flight takes no input, and this object stops following
        // the root body.
        if (m_GameManager && m_GameManager->m_Status != CGameManager::EnStatus::InGame &&
            m_GameManager->m_Status != CGameManager::EnStatus::CameraView)
            return;
        // A press on a control stays the control's; one on the play area owns its release, wherever.
        if (Input::GetMouseButtonDown(0) && !UiLayout::IsPointerOverUi(0)) {
            FuncMoveTouchDown();
            m_bMovePress = true;
        }
        if (Input::GetMouseButtonUp(0) && (m_bMovePress || !UiLayout::IsPointerOverUi(0))) {
            FuncMoveTouchUp();
            m_bMovePress = false;
        }
        if (m_RootRigid) {
            transform().SetPosition(m_RootRigid->transform().position() - m_MoveTrans);
            // Zero vertical speed counts as Up, so the top of the arc is not yet a fall.
            m_FallStatus = m_RootRigid->velocity().y >= 0.0f ? EnFallStatus::Up : EnFallStatus::Down;
        }
    }
}

void CPlayer::LateUpdate() {
    // Samples the root position on every eleventh frame, so m_ReboundPos trails the character by
    // up to that many frames.
    if (++m_ReboundCounter >= 11) {
        m_ReboundCounter = 0;
        if (m_RootRigid) m_ReboundPos = m_RootRigid->transform().position();
    }
}

void CPlayer::FixedUpdate() {
    // After the first launch's impulse: clear of every floor is off; still on one after
    // m_LiftOffMax steps, the launch has landed where it stood.
    if (m_bFirstFly && !m_bLiftedOff && !m_bFly) {
        if (!OnFloor()) {
            m_bLiftedOff = true;
        } else if (++m_LiftOffSteps > m_LiftOffMax) {
            // Must be set before the call, because TouchFloor returns at once while m_bLiftedOff
            // is false. With m_LiftOffMax at 10 this happens on the eleventh step still in
            // contact.
            m_bLiftedOff = true;
            TouchFloor();
        }
    }
    if (m_bFly) {
        // Clearing the old motion first makes the launch depend on the drag alone, not on how the
        // character was swinging when it let go.
        ResetForceChildAll();
        AddForceChileAll(m_PowerVec, false);
        // Cleared in the same step, so one release gives exactly one impulse however many physics
        // steps follow.
        m_bFly = false;
        Debug::Log("JumpNow");
        SoundManager::PlaySingleSt(m_JumpAudio);
    }
    // In the opening states, Stop and RespawnGrab the bodies are stilled on each step, which holds
    // the character in place. Grab is left free to swing, apart from the single reset that
    // KinematicHand asks for through the flag.
    if (m_bResetVelocity || (m_Status != EnStatus::Move && m_Status != EnStatus::Grab)) {
        m_bResetVelocity = false;
        ResetVelocity();
    }
    // Refreshed on each step of a drag, because the body may still be swinging from a hold while
    // the player aims.
    if (m_DragStart && m_ParabolaLine && m_RootRigid) {
        m_ParabolaLine->m_StartPos = m_RootRigid->transform().position() + Vec3(0, 1, 0);
        m_ParabolaLine->m_InitVelocity = m_PowerVec;
    }
}

// Loops for as long as the routine runs, resuming after each physics step, so it reads positions
// that the step has just produced.
Routine CPlayer::AfterFixedUpdate() {
    for (;;) {
        co_await WaitForFixedUpdate();
        if (m_Status == EnStatus::Move && m_LookTarget && m_RootRigid)
            m_LookTarget->transform().SetPosition(m_RootRigid->transform().position());
        // Records the hang that PutBackHanging can restore at a respawn. It pauses during a drag,
        // when FuncTouchDrag is turning the character towards the launch.
        if (m_Status == EnStatus::Grab && !m_DragStart) RememberHang(*this);
    }
}

// ---- the goal preview -----------------------------------------------------------------------

void CPlayer::OpeningToGoalEnd() {
    if (!m_bOpeningSkip) Engine::Current().Routines().Start(*this, "OpeningStay", OpeningStay());
}

Routine CPlayer::OpeningStay() {
    co_await WaitForSeconds(1.0f);
    // The flag is tested again here because a tap may have skipped the preview during the
    // one-second wait.
    if (!m_bOpeningSkip && m_RootRigid) MoveLookTarget(m_RootRigid->transform().position(), 1.0f, &CPlayer::OpeningToPlayerEnd);
}

// The common exit of the opening, reached when there is no goal to show, when a tap skips the
// preview, or when the look target is back at the player. Without a game manager only the status
// changes.
void CPlayer::OpeningEnd() {
    m_Status = EnStatus::Stop;
    if (!m_GameManager) return;
    if (m_RootRigid && m_GameManager->m_Group) m_GameManager->m_Group->AddMember(&m_RootRigid->transform(), 1.0f, 1.0f);
    m_GameManager->StopCharacterOparation();
    m_GameManager->StageNoAlphaStart(0.5f);
    // Returns the root to where Start found it, undoing any drift during the opening.
    if (m_RootRigid) m_RootRigid->transform().SetPosition(m_RootInit);
}

// ---- touch launch ---------------------------------------------------------------------------

void CPlayer::ProcessTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // A press on a control stays the control's; a drag begun on the play area owns its moves
        // and its release wherever the finger goes (over the HUD, the banner, off the screen).
        if (t.phase == TouchPhase::Began && UiLayout::IsPointerOverUi(t.fingerId)) continue;
        const Vec3 at(DesignScreen::FromScreen(t.position), 0.0f);  // the launch counts design pixels
        switch (t.phase) {
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (t.fingerId == m_TouchIdx && m_DragStart) FuncTouchDrag(at - m_MouseDownPos);
                break;
            case TouchPhase::Ended:
                if (t.fingerId == m_TouchIdx && m_DragStart) {
                    // Where the finger lifts is the drag's last step (the window often hears the
                    // last move and the release in one frame).
                    FuncTouchDrag(at - m_MouseDownPos);
                    FuncTouchUp();
                    m_TouchIdx = -1;
                }
                break;
            case TouchPhase::Canceled: break;
            case TouchPhase::Began:
                // m_WaitJump blocks a new drag during the wind-up of the first launch, when the
                // launch is already decided but the character has not left.
                if (m_TouchIdx < 0 && !m_DragStart && !m_WaitJump) {
                    m_MouseDownPos = at;
                    FuncTouchDown();
                    m_TouchIdx = t.fingerId;
                }
                break;
        }
    }
    if (m_DragStart && m_LookTarget) {
        // The look target leads the player along the aim, but never below y 1. With the player at
        // (0, 1, 0) and a power of (5, 10, 0) it goes to (4, 9, 0).
        Vec3 p = transform().position() + m_PowerVec * 0.8f;
        if (p.y < 1.0f) p.y = 1.0f;
        m_LookTarget->transform().SetPosition(p);
    }
}

// Begins a drag with no power, so the preview starts empty and no speed is left over from the
// previous launch. m_DragStart then keeps FixedUpdate feeding the preview until SetFlyAway ends
// it.
void CPlayer::FuncTouchDown() {
    m_PowerVec = Vec3(0.0f);
    if (m_ParabolaLine) {
        m_ParabolaLine->m_bDraw = true;
        m_ParabolaLine->m_StartPos = m_RootRigid ? m_RootRigid->transform().position() : Vec3(0.0f);
        m_ParabolaLine->m_InitVelocity = Vec3(0.0f);
    }
    m_DragStart = true;
    SetAnimatorBool("Release", false);
    SetAnimatorBool("Pull", true);
    SetPuppet(0.5f, 1.0f, 100.0f);
    if (m_GameManager) m_GameManager->StartCharacterOparation();
}

// Works like a slingshot: the launch points opposite to the drag, and its speed grows with the
// drag's length up to MaxPower. A drag of (-30, -40) has length 50 and direction (0.6, 0.8) once
// reversed; at a cap of 16 that gives (9.6, 12.8).
void CPlayer::FuncTouchDrag(Vec3 vVec) {
    const Vec3 v = -vVec;
    const float length = glm::length(v);
    const float speed = std::min(length * LaunchTuning::kDragScale, MaxPower);
    // A finger that has not moved has length 0, and dividing by it would give an invalid vector.
    m_PowerVec = length > 0.0f ? v / length * speed : Vec3(0.0f);
    auto holds = [&](size_t i) { return i < m_GrabList.size() && m_GrabList[i] && m_GrabList[i]->grabbed; };
    // While either of the first two limbs holds, the other two let go, so they do not resist the
    // turn below.
    if (holds(0) || holds(1)) {
        if (holds(2)) m_GrabList[2]->Separate();
        if (holds(3)) m_GrabList[3]->Separate();
    }
    const float len = glm::length(m_PowerVec);
    const Vec3 d = len > 0.0f ? m_PowerVec / len : Vec3(0.0f);
    const Vec3 up(0, 1, 0);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN; the clamp prevents that.
    float angle = std::acos(std::clamp(glm::dot(up, d), -1.0f, 1.0f)) * 57.29578f;
    // acos gives only the size of the angle, so the cross product supplies its side. Aiming along
    // +x gives a z of -1 and turns the character by -90 degrees, from upright to pointing right.
    if (glm::cross(up, d).z < 0.0f) angle = -angle;
    transform().SetRotation(glm::angleAxis(glm::radians(angle), Vec3(0, 0, 1)));
}

// The first launch, from standing, waits for a wind-up animation; later ones go at once.
// m_DragStart stays true during the wait, so the aim is still shown until SetFlyAway.
void CPlayer::FuncTouchUp() {
    SetAnimatorBool("Pull", false);
    SetAnimatorBool("Release", true);
    Debug::Log("TouchUp");
    if (m_bFirstFly) {
        SetFlyAway();
        return;
    }
    m_WaitJump = true;
    // Converts a number of frames to seconds using the current frame's length: at 1/60 second per
    // frame the wait is kWindUpFrames / 60 seconds.
    Engine::Current().Routines().Start(*this, "JumpAnimation", JumpAnimation(static_cast<float>(LaunchTuning::kWindUpFrames) * Time::deltaTime()));
}

Routine CPlayer::JumpAnimation(float wait) {
    co_await WaitForSeconds(wait);
    SetFlyAway();
    Engine::Current().Routines().Stop(*this, "JumpAnimation");
}

// Turns an aim into a flight. It lets go of all holds, loosens the puppet and raises m_bFly; the
// impulse itself is left to the next FixedUpdate, which reads m_PowerVec as the drag left it.
void CPlayer::SetFlyAway() {
    if (m_ParabolaLine) m_ParabolaLine->SetDrawFlag(false);
    m_Status = EnStatus::Move;
    m_bMovePress = false;
    m_DragStart = false;
    m_WaitJump = false;
    // A kinematic body ignores forces, so the root must be dynamic before the impulse arrives.
    if (m_RootRigid) m_RootRigid->SetKinematic(false);
    m_bComp = false;
    SetPuppet(0.0f, 0.1f, 10.0f);
    // Set before the limbs separate, because each one that was holding scales this count down from
    // its present value.
    if (m_Puppet) m_Puppet->solverIterationCount = 12;
    // Drops any reach for a block left from the previous flight, so the limbs do not stretch back
    // to it.
    m_UseIK = false;
    m_IKCol = nullptr;
    // A limb that held divides the puppet's iteration count as it lets go.
    for (auto& g : m_GrabList)
        if (g) g->Separate();
    ++m_OperationCount;
    // The count is copied to CRespawn so that Start can restore it after a respawn.
    if (CRespawn* respawn = CRespawn::Instance()) respawn->m_OpeCount = m_OperationCount;
    m_bFly = true;
    m_bFirstFly = true;
}

// While the press lasts in flight, the limbs are held firmer in the spread pose. The pin weight is
// left alone, so the body still flies freely.
void CPlayer::FuncMoveTouchDown() {
    SetAnimatorBool("Spread", true);
    SetPuppet(-1.0f, 0.8f, 30.0f);
}

// Goes back to the same loose weights that SetFlyAway sets at the start of a flight.
void CPlayer::FuncMoveTouchUp() {
    SetAnimatorBool("Spread", false);
    SetPuppet(0.0f, 0.1f, 10.0f);
}

// ---- floors and bumpers -------------------------------------------------------------------

void CPlayer::TouchFloor() {
    for (auto& g : m_GrabList)
        if (g && g->grabbed) return;
    if (!m_bFirstFly || m_bResult) return;
    if (!m_bLiftedOff) return;  // the take-off's own contact
    m_bResult = true;
    // If the manager is already in Result, its outcome is kept and the result scene is not loaded
    // again.
    if (m_GameManager && m_GameManager->m_Status != CGameManager::EnStatus::Result) {
        m_GameManager->m_Status = CGameManager::EnStatus::Result;
        m_GameManager->m_ResultStatus = CGameManager::EnResult::Failed;
        Engine::Current().LoadScene("B_Result", LoadSceneMode::Additive);
    }
}

// Keeps one entry per floor and limb, so a limb across two floors has two, and OnFloor stays true
// until the last of them has gone.
void CPlayer::FloorContactBegan(Behaviour& floor, Collider* limb) {
    m_FloorContacts.push_back({&floor, limb});
}

// Every contact of that floor with the collider ends, and any whose collider is gone.
void CPlayer::FloorContactEnded(Behaviour& floor, Collider* limb) {
    std::erase_if(m_FloorContacts, [&](const FloorContact& c) { return c.floor == &floor && (!c.limb || c.limb == limb); });
}

void CPlayer::AddForceReflection(Vec3, Vec3 colVec) {
    // The first argument is unused, and the vector's length only decides whether to push: (0, 0.5,
    // 0) does nothing, while (0, 3, 0) pushes with (0, 1, 0). The threshold also keeps normalize
    // away from a zero vector. The push adds to the present motion.
    if (glm::length(colVec) > 0.6f) AddForceChileAll(glm::normalize(colVec), false);
}

// ---- grabbing -------------------------------------------------------------------------------

void CPlayer::KinematicHand() {
    if (m_Puppet) {
        if (m_Status == EnStatus::RespawnGrab) {
            m_Puppet->pinWeight = 0.0f;
            m_Puppet->solverIterationCount = 16;
        } else {
            m_Puppet->solverIterationCount = 64;
        }
    }
    m_Status = EnStatus::Grab;
    m_FallStatus = EnFallStatus::None;
    SetPuppet(-1.0f, 0.5f, 20.0f);
    // Grab is not stilled on every step, so the speed of the flight is taken off once, in the next
    // FixedUpdate.
    m_bResetVelocity = true;
    if (m_LookTarget) m_LookTarget->transform().SetPosition(transform().position());
    // A drag in progress or a reached goal keeps the manager's present state.
    if (m_GameManager && !m_bGoal && !m_DragStart) m_GameManager->StopCharacterOparation();
    m_UseIK = false;
    m_IKCol = nullptr;
    SetAnimatorBool("Spread", false);
    SetAnimatorBool("Ground", false);
    SetAnimatorBool("Release", false);
}

// Records the collider in the slot with the limb's own index. A limb that is not in m_GrabList
// changes nothing.
void CPlayer::SetHitCollision(CGrab* grab, Collider* col) {
    for (size_t i = 0; i < m_GrabList.size() && i < m_PrevGrabColList.size(); ++i)
        if (m_GrabList[i].Get() == grab) m_PrevGrabColList[i] = col;
}

// Returns null both for a limb that is not listed and for one with no collider recorded.
Collider* CPlayer::GetPrevHitCollision(CGrab* grab) const {
    Collider* found = nullptr;
    for (size_t i = 0; i < m_GrabList.size() && i < m_PrevGrabColList.size(); ++i)
        if (m_GrabList[i].Get() == grab) found = m_PrevGrabColList[i].Get();
    return found;
}

// Looks only at the recorded colliders, whether or not the limb still holds; IsCollisionAnyGrab
// also requires the limb to be grabbing now.
bool CPlayer::IsAnyoneGrabCol(Collider* col) const {
    for (auto& c : m_PrevGrabColList)
        if (c && c.Get() == col) return true;
    return false;
}

bool CPlayer::IsCollisionAnyGrab(Collider* col) const {
    for (size_t i = 0; i < m_GrabList.size() && i < m_PrevGrabColList.size(); ++i)
        if (m_GrabList[i] && m_GrabList[i]->grabbed && m_PrevGrabColList[i] && m_PrevGrabColList[i].Get() == col) return true;
    return false;
}

// Pulls the flying character towards a block along the shortest gap between the block and a limb.
// With limbs 2 and 0.5 units away, the second sets the direction. The root's direction is the
// fallback when there is no limb to measure from.
void CPlayer::AddForceCollisionAdjust(Collider* col) {
    if (!col || !m_RootRigid) return;
    const Vec3 block = col->transform().position();
    Vec3 d = block - m_RootRigid->transform().position();
    float best = 999.0f;
    for (auto& g : m_GrabList) {
        if (!g) continue;
        // One limb already holding cancels the pull before any velocity has been touched.
        if (g->grabbed) return;
        const Vec3 v = block - g->transform().position();
        if (best > glm::length(v)) {
            best = glm::length(v);
            d = v;
        }
    }
    ResetVelocity();
    const float len = glm::length(d);
    // The gap sets only the direction; the strength is a fixed 5 before kBoost. A zero gap gives
    // no push instead of a division by zero.
    AddForceChileAll(len > 0.0f ? d / len * 5.0f : Vec3(0.0f), false);
    // From here AnimatorIK stretches the limbs towards this block until a launch or a grab clears
    // the pair.
    m_UseIK = true;
    m_IKCol = col;
}

// Sends both hands and both feet to the same block while a reach is active in flight. Otherwise
// the weights are written as 0, since a weight left at 1 would keep the limbs on the old target.
void CPlayer::AnimatorIK(int) {
    if (!m_Animator) return;
    const AvatarIKGoal goals[] = {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot};
    const bool reach = m_UseIK && m_Status == EnStatus::Move && m_IKCol;
    for (AvatarIKGoal g : goals) {
        m_Animator->SetIKPositionWeight(g, reach ? 1.0f : 0.0f);
        m_Animator->SetIKRotationWeight(g, reach ? 1.0f : 0.0f);
        if (reach) {
            m_Animator->SetIKPosition(g, m_IKCol->transform().position());
            m_Animator->SetIKRotation(g, m_IKCol->transform().rotation());
        }
    }
    if (m_DragStart && m_LookTarget) m_Animator->SetLookAtPosition(m_LookTarget->transform().position());
}
