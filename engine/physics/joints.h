#pragma once
// Joints tie the body on their own object to a connected body (or, without one, to the world).
// Anchors and axes are in the local space of their object; limits in degrees.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btTypedConstraint;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct WorldState;
}

struct SoftJointLimit {
    float limit = 0;            // degrees
    float bounciness = 0;       // 0..1
    float contactDistance = 0;  // degrees before the limit where it starts acting (0 = solver default)
};

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;  // degrees
    float bounciness = 0;
};

class Joint : public Component {
public:
    Joint() = default;
    Joint(const Joint& other);  // authored values only
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void setAnchor(const Vector3& local);
    Vector3 axis() const { return axis_; }
    void setAxis(const Vector3& local);
    // In the connected body's local space (world space without a connected body).
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const Vector3& local);
    // When set, the connected anchor is placed where the anchor is when the joint is created.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool value);
    // Newtons; infinity = unbreakable. A broken joint stops acting and logs a line.
    float breakForce() const { return breakForce_; }
    void setBreakForce(float newtons);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool value);
    bool broken() const { return broken_; }

    void OnEnable() final;
    void OnDisable() final;

    // ---- engine internals ----
    // A constraint between the two Bullet bodies (b may be null for the world), or null when the
    // joint cannot be built. Frames come from the anchors and axes.
    virtual btTypedConstraint* CreateConstraint(Rigidbody& self, Rigidbody* other) = 0;

protected:
    void SettingsChanged();
    btTypedConstraint* constraint() const { return constraint_; }
    // Frames of the constraint in each body's centre-of-mass frame, from the anchors and axes.
    // `primary` and `secondary` are the joint's own axes (local); the B frame keeps the relative
    // pose the two bodies had when the joint was first built.
    void BuildFrames(Rigidbody& self, Rigidbody* other, const Vector3& primary, const Vector3& secondary,
                     btTransform& frameA, btTransform& frameB);

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    Vector3 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool broken_ = false;
    float breakForce_ = Mathf::Infinity;
    PhysicsWorld* system_ = nullptr;
    btTypedConstraint* constraint_ = nullptr;  // owned by the physics world while built
    // The relative pose is taken once, so a rebuilt joint (a body re-shown) keeps its rest pose.
    bool configured_ = false;
    Quaternion connectedRest_;
};

// Ragdoll limb: twist about `axis` within [lowTwistLimit, highTwistLimit], swing about
// `swingAxis` within swing1Limit and about axis x swingAxis within swing2Limit.
class CharacterJoint final : public Joint {
public:
    Vector3 swingAxis() const { return swingAxis_; }
    void setSwingAxis(const Vector3& local);
    SoftJointLimit lowTwistLimit() const { return lowTwistLimit_; }
    void setLowTwistLimit(const SoftJointLimit& l);
    SoftJointLimit highTwistLimit() const { return highTwistLimit_; }
    void setHighTwistLimit(const SoftJointLimit& l);
    SoftJointLimit swing1Limit() const { return swing1Limit_; }
    void setSwing1Limit(const SoftJointLimit& l);
    SoftJointLimit swing2Limit() const { return swing2Limit_; }
    void setSwing2Limit(const SoftJointLimit& l);

    btTypedConstraint* CreateConstraint(Rigidbody& self, Rigidbody* other) override;
    void Inspect(Inspector& in) override;

private:
    // What the four limit setters share: a limit outside -180..180 degrees is refused with a
    // warning; any other is stored and the joint rebuilt.
    void SetLimit(SoftJointLimit& field, const SoftJointLimit& value, const char* what);

    Vector3 swingAxis_ = Vector3::up();
    SoftJointLimit lowTwistLimit_{-20.0f, 0, 0};
    SoftJointLimit highTwistLimit_{70.0f, 0, 0};
    SoftJointLimit swing1Limit_{40.0f, 0, 0};
    SoftJointLimit swing2Limit_{40.0f, 0, 0};
};

// Rotation about `axis` only, optionally within [limits.min, limits.max].
class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool value);
    JointLimits limits() const { return limits_; }
    void setLimits(const JointLimits& l);  // min <= max, each within [-180, 180]
    // Current angle about the axis in degrees (0 where the joint was created).
    float angle() const;

    btTypedConstraint* CreateConstraint(Rigidbody& self, Rigidbody* other) override;
    void Inspect(Inspector& in) override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
};

// Holds the two bodies in their relative pose at creation.
class FixedJoint final : public Joint {
public:
    btTypedConstraint* CreateConstraint(Rigidbody& self, Rigidbody* other) override;
};

}  // namespace engine
