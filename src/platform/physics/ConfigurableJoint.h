// A six-axis joint from this object's body to a connected body (or the world): each axis locked,
// limited or free, with position-spring drives. Settings may change at any time; the next physics
// step applies them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/physics/PhysicsIds.h"

namespace engine {

class RigidBody;

enum class ConfigurableJointMotion : int32_t { Locked = 0, Limited = 1, Free = 2 };

struct JointDriveSettings {
    float positionSpring = 0.0f;  // N*m/rad (angular) or N/m
    float positionDamper = 0.0f;
    float maximumForce = 3.402823e38f;
    bool operator==(const JointDriveSettings&) const = default;
    static void Fields(FieldList<JointDriveSettings>& f);
};

class ConfigurableJoint : public Behaviour {
public:
    Ref<RigidBody> connectedBody;  // null: jointed to the world
    Vec3 anchor{0.0f};             // in this object's local frame
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free, yMotion = ConfigurableJointMotion::Free,
                            zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free,
                            angularYMotion = ConfigurableJointMotion::Free,
                            angularZMotion = ConfigurableJointMotion::Free;
    float linearLimit = 0.0f;  // m, for limited linear axes
    float lowAngularXLimit = 0.0f, highAngularXLimit = 0.0f;  // degrees
    float angularYLimit = 0.0f, angularZLimit = 0.0f;         // degrees, symmetric
    JointDriveSettings xDrive, yDrive, zDrive, angularXDrive, angularYZDrive;
    Quat targetRotation{1, 0, 0, 0};  // of this body relative to the joint's rest
    int32_t solverIterations = 0;     // <= 0: its bodies' or the world's count

    JointId joint() const { return joint_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldList<ConfigurableJoint>& f);

private:
    friend class PhysicsSystem;
    struct Built {
        RigidBody* connected = nullptr;
        Vec3 anchor{0.0f};
        ConfigurableJointMotion motions[6]{};
        float limits[5]{};
        bool operator==(const Built&) const = default;
    };
    Built Wanted() const;
    void Apply();  // called by the physics step
    void Release();
    JointId joint_;
    Built built_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ConfigurableJointMotion, "Locked", "Limited", "Free")
