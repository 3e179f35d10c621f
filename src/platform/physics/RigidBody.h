// A simulated body: it moves its object's transform. Its shape is the first collider on the object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

namespace engine {

class Collider;

enum class ForceMode : int32_t { Force, Impulse, VelocityChange, Acceleration };

// Freeze flags, combinable.
enum RigidbodyConstraints : int32_t {
    FreezeNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

class RigidBody : public Component {
public:
    float mass() const { return mass_; }  // kg
    void SetMass(float kg);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    int32_t constraints() const { return constraints_; }
    void SetConstraints(int32_t flags);
    float drag() const { return drag_; }  // fraction of velocity lost per second
    float angularDrag() const { return angularDrag_; }
    void SetDrag(float linear, float angular);
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s
    void SetMaxAngularVelocity(float limit);
    bool continuous() const { return continuous_; }  // swept collision for fast limbs

    Vec3 velocity() const;  // m/s
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s
    void SetAngularVelocity(const Vec3& w);
    Vec3 position() const;  // the body's, m
    Quat rotation() const;
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // Pushes the freeze flags and the spin limit to the body (its collider calls this once made).
    void ApplyConstraints();

    // The collider giving this body its shape, or null.
    Collider* shapeCollider() const;

    void Awake() override;

    static void Fields(FieldList<RigidBody>& f);

private:
    // False, with one error line naming the object, for a value that is not finite: it never
    // reaches the body.
    bool Finite(const char* what, const Vec3& v) const;
    mutable bool refusedNonFinite_ = false;  // told once per body
    HierarchyCached<Collider*> shapeCollider_;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    int32_t constraints_ = FreezeNone;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool continuous_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ForceMode, "Force", "Impulse", "VelocityChange", "Acceleration")
