#pragma once
// A rigid body moved by the physics step. Its own collider and the colliders on child objects
// (down to the next Rigidbody) form one body. Units: kg, m, s; angles in degrees except angular
// velocity, which is in radians per second (world axes).
//
// Forces in the four modes are accumulated and applied together at the next fixed step; a
// velocity write takes effect at once and the accumulated forces still apply on top of it.
// Damping: v <- v * max(0, 1 - drag * dt) per step, for any drag >= 0 (angular likewise).
#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyState;
struct WorldState;
}

enum class ForceMode {
    Force,           // N, continuous: dv = F / m * dt
    Acceleration,    // m/s^2, continuous, ignores mass: dv = a * dt
    Impulse,         // N*s, instant: dv = J / m
    VelocityChange,  // m/s, instant, ignores mass
};

// Axes frozen in world space. Combine with | and test with &.
enum RigidbodyConstraints : unsigned {
    None = 0,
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
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator^(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) ^ static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a) & 126u);
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }

enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  // authored values only; a copy starts at rest
    ~Rigidbody() override;

    // ---- authored settings ----
    float mass() const { return mass_; }
    void setMass(float kg);  // > 0
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool value);
    float drag() const { return drag_; }
    void setDrag(float perSecond);  // >= 0; linear damping of the engine formula
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);  // >= 0
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints value);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);  // >= 0, default 50
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool value);

    // Centre of mass in the body's local space (the transform's, scale included). Computed from
    // the colliders (uniform density) until set; Reset goes back to the computed one.
    Vector3 centerOfMass() const;
    void setCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal of the inertia tensor in kg*m^2 about the centre of mass, body axes. Computed
    // from the colliders until set.
    Vector3 inertiaTensor() const;
    void setInertiaTensor(const Vector3& diagonal);  // each > 0
    void ResetInertiaTensor();

    // ---- state ----
    Vector3 velocity() const;  // m/s, world
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // rad/s, world
    void setAngularVelocity(const Vector3& w);
    // Pose of the body's transform (not of its centre of mass).
    Vector3 position() const;
    void setPosition(const Vector3& p);  // teleports now; velocities stay
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    // Teleport at the next step (a kinematic body is swept there, pushing what it meets).
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // ---- forces (applied at the next step) ----
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    // Torque in N*m (or the mode's matching unit), world axes; Acceleration and VelocityChange
    // ignore the inertia tensor.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

    // ---- sleep ----
    void Sleep();  // stops the body until something wakes it
    void WakeUp();
    bool IsSleeping() const;

    // Pose between the last two steps for drawing: alpha 0 = previous step, 1 = latest step.
    // Without interpolation it gives the latest pose.
    void InterpolatedPose(float alpha, Vector3& position, Quaternion& rotation) const;

    // The body inside the dynamics world, null while the component is not in the world. For
    // engine packages that attach their own Bullet machinery (vehicles).
    btRigidBody* bulletBody() const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;
    void ClearForces();

    // authored
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 50.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool comAuthored_ = false;
    bool inertiaAuthored_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 authoredCom_;
    Vector3 authoredInertia_ = Vector3::one();

    // velocities while the body is not in the world (applied when it enters)
    Vector3 pendingVelocity_;
    Vector3 pendingAngularVelocity_;

    // accumulated until the next step
    Vector3 force_, acceleration_, impulse_, velocityChange_;
    Vector3 torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_;
    bool hasForces_ = false;

    PhysicsWorld* system_ = nullptr;
    detail::BodyState* state_ = nullptr;  // owned; runtime only, never copied
};

}  // namespace engine
