// The five patterns; straight travels and laps are chains of tweens.
#include "stage_objects/CBlockMove.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/tween/Tween.h"

using namespace engine;

// Moves its object in one of five patterns. Init places it and starts the first tween for straight
// and circular movers; after that each completion callback starts the next tween, MoveUpEnd and
// MoveDownEnd in turn, or CircleEnd through Lap. Update steps a spinner's angle itself, and
// ApplyTurn writes the angle of spinners and wheels to the transform.
void CBlockMove::Fields(FieldList<CBlockMove>& f) {
    f("m_MoveType", &CBlockMove::m_MoveType);
    f("m_MoveSpeed", &CBlockMove::m_MoveSpeed, Within{-1e3, 1e3});
    f("m_StraightMax", &CBlockMove::m_StraightMax, Within{-1e4, 1e4});
    f("m_StraightMin", &CBlockMove::m_StraightMin, Within{-1e4, 1e4});
    f("m_CircleRadius", &CBlockMove::m_CircleRadius, Within{0, 1e4});
    f("m_RotDeg", &CBlockMove::m_RotDeg);
    f("bInit", &CBlockMove::bInit);
    f("m_DefaultPos", &CBlockMove::m_DefaultPos);
    f("m_Rotation", &CBlockMove::m_Rotation);
    f("m_RotationZ", &CBlockMove::m_RotationZ);
}

float CBlockMove::Coordinate() const {
    switch (m_MoveType) {
        case EnMoveType::Vertical: return transform().position().y;
        case EnMoveType::Horizontal: return transform().position().x;
        // Serves Move_WithRotation: local x follows the parent's axis, so a turned parent gives a
        // slanted path.
        default: return transform().localPosition().x;
    }
}

Vec3 CBlockMove::WithCoordinate(float c) const {
    // World or local must match what TravelTo and Init write back, or the block would jump by its
    // parent's offset.
    Vec3 p = m_MoveType == EnMoveType::Move_WithRotation ? transform().localPosition() : transform().position();
    (m_MoveType == EnMoveType::Vertical ? p.y : p.x) = c;
    return p;
}

void CBlockMove::TravelTo(float c, void (CBlockMove::*onComplete)()) {
    Transform* t = &transform();
    Ref<CBlockMove> self(this);
    const bool local = m_MoveType == EnMoveType::Move_WithRotation;
    // m_MoveSpeed is the duration of the travel, so a larger value moves the block more slowly.
    Tweens::To<Vec3>(*this, [t, local] { return local ? t->localPosition() : t->position(); },
                     [t, local](Vec3 p) {
                         if (local) t->SetLocalPosition(p);
                         else t->SetPosition(p);
                     },
                     WithCoordinate(c), m_MoveSpeed)
        .OnComplete([self, onComplete] {
            if (self) (self.Get()->*onComplete)();
        });
}

void CBlockMove::Lap() {
    Ref<CBlockMove> self(this);
    // The linear ease keeps the turning even across the join between two laps.
    Tweens::To<float>(*this, [this] { return m_RotDeg; }, [this](float d) { m_RotDeg = d; }, 360.0f, m_MoveSpeed)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (self) self->CircleEnd();
        });
}

void CBlockMove::Init() {
    if (bInit) return;
    if (Straight()) {
        const float c = Coordinate();
        // Offsets become coordinates: a vertical block at y 2 with max 3 and min -1 gets ends 5
        // and 1, starts at 1 and travels to 5 first. A second pass would shift the ends again,
        // which bInit prevents.
        m_StraightMax += c;
        m_StraightMin += c;
        if (m_MoveType == EnMoveType::Move_WithRotation) transform().SetLocalPosition(WithCoordinate(m_StraightMin));
        else transform().SetPosition(WithCoordinate(m_StraightMin));
        m_DefaultPos = transform().position();
        TravelTo(m_StraightMax, &CBlockMove::MoveUpEnd);
    } else if (m_MoveType == EnMoveType::Circle) {
        Transform* child = transform().GetChild(0);
        // The child is pushed off the centre, so turning this object carries it round the circle.
        // A child at y 0 with radius 3 goes to y 3, and the default position below it is at y
        // 2.47.
        if (child) child->SetPosition(child->position() + Vec3(0, m_CircleRadius, 0));
        Lap();
        m_DefaultPos = (child ? child->position() : transform().position()) + Vec3(0, -0.53f, 0);
    } else if (m_MoveType == EnMoveType::Rotation) {
        // Starts from the angle already set, so the first frame does not snap the spinner to 0.
        m_RotationZ = transform().eulerAngles().z;
        m_DefaultPos = transform().position();
    }
    bInit = true;
}

void CBlockMove::MoveUpEnd() {
    if (Straight()) TravelTo(m_StraightMin, &CBlockMove::MoveDownEnd);
}

void CBlockMove::MoveDownEnd() {
    if (Straight()) TravelTo(m_StraightMax, &CBlockMove::MoveUpEnd);
}

void CBlockMove::CircleEnd() {
    // Lap tweens from the present angle to 360, so without the reset the next lap would have
    // nothing left to turn.
    m_RotDeg = 0.0f;
    Lap();
}

void CBlockMove::Update() {
    if (m_MoveType == EnMoveType::Rotation) {
        if (m_Rotation == EnRotate::Left) {
            m_RotationZ += m_MoveSpeed;
            // Wraps the angle: 359 plus a step of 2 gives 361, which becomes 1.
            if (m_RotationZ > 360.0f) m_RotationZ -= 360.0f;
        } else if (m_Rotation == EnRotate::Right) {
            m_RotationZ -= m_MoveSpeed;
            if (m_RotationZ < 0.0f) m_RotationZ += 360.0f;
        }
    }
    ApplyTurn();
}

void CBlockMove::ApplyTurn() {
    if (m_MoveType == EnMoveType::Rotation) transform().SetEulerAngles({0, 0, m_RotationZ});
    else if (m_MoveType == EnMoveType::Circle) transform().SetEulerAngles({0, 0, m_RotDeg});
}
