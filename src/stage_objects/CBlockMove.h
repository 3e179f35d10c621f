// A mover: runs a block (or a parent of blocks) up and down, left and right, along its parent's x,
// round a circle, or spins it, and works out the default (respawn) position.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

class CBlockMove : public engine::Behaviour {
public:
    enum class EnMoveType : int32_t { Vertical = 0, Horizontal = 1, Circle = 2, Move_WithRotation = 3, Rotation = 4 };
    enum class EnRotate : int32_t { Left = 0, Right = 1 };

    EnMoveType m_MoveType = EnMoveType::Vertical;
    float m_MoveSpeed = 1.0f;     // straight: seconds per travel; circle: seconds per lap; rotation: degrees per frame
    float m_StraightMax = 0.0f;   // offset to the far end; after Init the far end's coordinate
    float m_StraightMin = 0.0f;   // offset to the near end; after Init the near end's coordinate
    float m_CircleRadius = 0.0f;  // world units the first child is moved up
    float m_RotDeg = 0.0f;        // degrees of the lap
    bool bInit = false;
    engine::Vec3 m_DefaultPos{0.0f};
    EnRotate m_Rotation = EnRotate::Left;
    float m_RotationZ = 0.0f;  // degrees

    void Init();
    engine::Vec3 GetDefaultPos() const { return m_DefaultPos; }
    void MoveUpEnd();
    void MoveDownEnd();
    void CircleEnd();
    // Turns a spinner or a wheel to its angle now (each frame does; a continue does it before the
    // first frame to find a block where it starts).
    void ApplyTurn();

    void Start() override { Init(); }
    void Update() override;

    static void Fields(engine::FieldList<CBlockMove>& f);

private:
    bool Straight() const {
        return m_MoveType == EnMoveType::Vertical || m_MoveType == EnMoveType::Horizontal ||
               m_MoveType == EnMoveType::Move_WithRotation;
    }
    float Coordinate() const;
    engine::Vec3 WithCoordinate(float c) const;  // the moved position (world or local) with c put in
    void TravelTo(float c, void (CBlockMove::*onComplete)());
    void Lap();
};

ENGINE_ENUM_NAMES(CBlockMove::EnMoveType, "Vertical", "Horizontal", "Circle", "Move_WithRotation", "Rotation")
ENGINE_ENUM_NAMES(CBlockMove::EnRotate, "Left", "Right")
