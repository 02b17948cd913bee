/*
 * Drives a four-wheeled vehicle by wrapping a Bullet raycast vehicle around the rigid body on the
 * same object. Attach builds the ray caster and the vehicle from the settings and adds the vehicle
 * to the dynamics world; Detach takes them apart again. Every fixed step checks that the body and
 * world are still the ones it was built on, tries to rebuild if not, then turns `input` into
 * engine force, brake and steering per wheel. Update copies the simulated wheel poses to the
 * models.
 */
#include "engine/packages/vehicle_controller.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/packages/vehicle_raycaster.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// NaN and infinities from a bad input source read as "not pressed".
float Sane(float v, float lo, float hi) { return std::isfinite(v) ? Mathf::Clamp(v, lo, hi) : 0.0f; }
float Positive(float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; }
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

// Bullet's axes for the vehicle: right x, up y, forward z; the wheel axle points to -x so that
// the rolling direction (ground normal x axle) is +z.
constexpr int kRight = 0, kUp = 1, kForward = 2;
const btVector3 kWheelDirection(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

}  // namespace

// The body, the Bullet objects and the steering angle start at their defaults, so a copy shares no
// vehicle with its source and builds its own.
VehicleController::VehicleController(const VehicleController& other)
    : Component(other),
      settings(other.settings),
      wheels(other.wheels),
      canControl(other.canControl),
      useKeyboard(other.useKeyboard),
      input(other.input),
      tankCapacity(other.tankCapacity),
      tankLevel(other.tankLevel),
      fuelPerSecond(other.fuelPerSecond) {}

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() { Detach(); }

// ---- attachment ----------------------------------------------------------------------------------

bool VehicleController::Attach() {
    if (!body_) body_ = GetComponent<Rigidbody>();
    Rigidbody* rb = body_.get();
    if (!rb) {
        // FixedUpdate tries again every step while there is no vehicle, so the flag keeps this to
        // one message per component.
        if (!warnedNoBody_) Log::Warning(Log::Str("VehicleController on '", gameObject()->name(), "' needs a Rigidbody"));
        warnedNoBody_ = true;
        return false;
    }
    PhysicsWorld& physics = world().GetSystem<PhysicsWorld>();
    // A body enabled this frame enters the world at the next sync; do it now so the vehicle
    // drives from the first step.
    if (!rb->bulletBody()) physics.SyncTransforms();
    btRigidBody* chassis = rb->bulletBody();
    // A kinematic body does not answer to wheel forces. FixedUpdate tries again at its next step.
    if (!chassis || rb->isKinematic()) return false;

    const VehicleSettings& s = settings;
    const float radius = Positive(s.wheelRadius, 0.4f);
    const float rest = NonNegative(s.suspensionRestLength);
    // Suspension, friction and mass are read only here, so changing them takes effect at the next
    // attach; torque, brake and steering limits are read in Drive on every step.
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = NonNegative(s.suspensionStiffness);
    tuning.m_suspensionCompression = NonNegative(s.suspensionDampingCompression);
    tuning.m_suspensionDamping = NonNegative(s.suspensionDampingRelaxation);
    // Bullet takes the travel in centimetres, so 0.3 m becomes 30.
    tuning.m_maxSuspensionTravelCm = NonNegative(s.maxSuspensionTravel) * 100.0f;
    tuning.m_frictionSlip = NonNegative(s.frictionSlip);
    // Each wheel may carry up to four times the whole weight (landings), never less.
    tuning.m_maxSuspensionForce = rb->mass() * 9.81f * 4.0f;

    dynamics_ = physics.dynamicsWorld();
    chassis_ = chassis;
    // The vehicle keeps a bare pointer to the ray caster, so this has to exist first and be freed
    // last.
    raycaster_ = std::make_unique<detail::VehicleRaycaster>(dynamics_, chassis);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(kRight, kUp, kForward);

    const btTransform toChassis = chassis->getWorldTransform().inverse();
    const Quaternion inverseBody = Quaternion::Inverse(rb->rotation());
    const Vector3 up = transform()->up();
    for (int i = 0; i < kWheelCount; ++i) {
        const VehicleWheel& w = wheels[static_cast<size_t>(i)];
        Transform* visual = w.visual.get();
        const Vector3 centre = visual ? visual->position() : transform()->TransformPoint(w.localPosition);
        // The hard point is where the ray starts, one rest length above the wheel centre. With a
        // centre at height 0.4 m and a rest length of 0.3 m it sits at 0.7 m, and the spring at
        // rest length puts the wheel back at 0.4 m.
        const btVector3 hardPoint = toChassis * ToBt(centre + up * rest);
        btWheelInfo& info = vehicle_->addWheel(hardPoint, kWheelDirection, kWheelAxle, rest, radius, tuning, w.front);
        info.m_rollInfluence = Sane(s.rollInfluence, 0.0f, 1.0f);
        hasVisual_[static_cast<size_t>(i)] = visual != nullptr;
        // Stored relative to the body so that a model authored with its own rotation keeps it:
        // UpdateWheelVisuals multiplies the simulated wheel rotation by this offset.
        visualOffset_[static_cast<size_t>(i)] = visual ? inverseBody * visual->rotation() : Quaternion::identity();
    }
    vehicle_->resetSuspension();
    // The steering angle outlives a detach, so a rebuilt vehicle starts with its front wheels
    // turned as they were.
    for (int i = 0; i < kWheelCount; ++i) vehicle_->setSteeringValue(Mathf::Deg2Rad * steerAngle_ * (wheels[i].front ? 1.0f : 0.0f), i);
    // From here the world calls the vehicle on each step through a bare pointer; Detach must
    // remove it before the vehicle is freed.
    dynamics_->addAction(vehicle_.get());
    return true;
}

// May be called repeatedly: OnDisable, OnDestroy, the destructor and FixedUpdate all end here, and
// only the first call after an attach does anything.
void VehicleController::Detach() {
    if (!vehicle_) return;
    // The dynamics world may already be gone (world teardown); only a live one holds the action.
    const PhysicsWorld* physics = World::currentOrNull() && gameObject() ? world().FindSystem<PhysicsWorld>() : nullptr;
    if (physics && physics->dynamicsWorld() == dynamics_) dynamics_->removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = nullptr;
    dynamics_ = nullptr;
}

void VehicleController::OnEnable() { Attach(); }
void VehicleController::OnDisable() { Detach(); }
void VehicleController::OnDestroy() { Detach(); }

// ---- driving ---------------------------------------------------------------------------------

void VehicleController::FixedUpdate() {
    Rigidbody* rb = body_.get();
    btRigidBody* current = rb ? rb->bulletBody() : nullptr;
    const PhysicsWorld* physics = world().FindSystem<PhysicsWorld>();
    // The body left the world (its component was switched off or destroyed) or the world was
    // replaced: the old vehicle points at something that no longer steps.
    if (vehicle_ && (current != chassis_ || !physics || physics->dynamicsWorld() != dynamics_)) Detach();
    // This also picks up a body that was missing, kinematic or not yet in the world when the
    // component was enabled.
    if (!vehicle_ && !Attach()) return;
    // Keys overwrite the whole of `input`, so values the game wrote are lost while useKeyboard is
    // on.
    if (useKeyboard) ReadKeys();
    Drive(Time::fixedDeltaTime());
}

void VehicleController::ReadKeys() {
    const bool up = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow);
    const bool down = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow);
    const bool left = Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow);
    const bool right = Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow);
    input.throttle = up ? 1.0f : 0.0f;
    input.brake = down ? 1.0f : 0.0f;
    input.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    input.handBrake = Input::GetKey(KeyCode::Space);
}

// Picks braking, reversing or forward drive from the pedals, testing the brake pedal first. With
// neither pedal, or without control, the drive side leaves only rolling resistance.
void VehicleController::Drive(float dt) {
    const VehicleSettings& s = settings;
    const float radius = Positive(s.wheelRadius, 0.4f);
    const float torque = NonNegative(s.maxMotorTorque);
    const float fwd = forwardSpeed();
    const bool hasFuel = tankLevel > 0;

    float engineForce = 0;  // N at each driven wheel's contact
    float brakeForce = NonNegative(s.rollingResistance);
    float steerGoal = 0;
    bool handBrake = false;
    if (canControl) {
        const float throttle = Sane(input.throttle, 0, 1);
        const float brake = Sane(input.brake, 0, 1);
        steerGoal = Sane(input.steer, -1, 1) * Sane(s.maxSteerAngle, 0, 89);
        handBrake = input.handBrake;
        float burn = 0;
        if (brake > 0 && fwd > s.reverseBelowSpeed) {
            brakeForce = brake * NonNegative(s.maxBrakeForce);  // braking wins over throttle
        } else if (brake > 0) {
            // Reverse speed is capped by the same share as its torque: 30 * 0.5 = 15 m/s by
            // default. Full pedal then gives -1600 * 0.5 / 0.4 = -2000 N at each driven wheel.
            if (hasFuel && fwd > -NonNegative(s.maxSpeed) * NonNegative(s.reverseTorqueFactor))
                engineForce = -brake * torque * NonNegative(s.reverseTorqueFactor) / radius;
            burn = brake;
        } else if (throttle > 0) {
            // Torque over radius is force at the contact: 1600 / 0.4 = 4000 N per driven wheel at
            // full throttle. At the top speed and above, the vehicle coasts against rolling
            // resistance.
            if (hasFuel && fwd < NonNegative(s.maxSpeed)) engineForce = throttle * torque / radius;
            burn = throttle;
        }
        if (hasFuel && burn > 0 && fuelPerSecond > 0) tankLevel = std::max(0.0f, tankLevel - fuelPerSecond * burn * dt);
        // Bullet does not simulate a sleeping body, so a driver's request has to wake it. Coasting
        // does not, which lets a parked vehicle fall asleep.
        if (engineForce != 0 || steerGoal != 0 || brake > 0 || handBrake) chassis_->activate(true);
        // At 120 degrees per second a 0.02 s step turns the wheels 2.4 degrees, so a full 30 takes
        // 13 steps. Without control the angle stays where it was.
        steerAngle_ = Mathf::MoveTowards(steerAngle_, steerGoal, NonNegative(s.steerRate) * dt);
    }

    for (int i = 0; i < kWheelCount; ++i) {
        const VehicleWheel& w = wheels[static_cast<size_t>(i)];
        const bool rear = !w.front;
        const bool locked = handBrake && rear;
        // Bullet ignores a wheel's brake while it has engine force, so a locked wheel gets none.
        vehicle_->applyEngineForce(w.driven && !locked ? engineForce : 0.0f, i);
        // A locked rear wheel takes the hand brake, a wheel under power takes none, and the others
        // take the pedal brake or rolling resistance. A force of 6000 N over a 0.02 s step becomes
        // an impulse of 120 N*s.
        const float wheelBrake = locked ? NonNegative(s.handBrakeForce) : (w.driven && engineForce != 0 ? 0.0f : brakeForce);
        // The brake is the largest rolling impulse the wheel may take in one step.
        vehicle_->setBrake(wheelBrake * dt, i);
        vehicle_->setSteeringValue(w.front ? Mathf::Deg2Rad * steerAngle_ : 0.0f, i);
    }
}

void VehicleController::Update() { UpdateWheelVisuals(); }

void VehicleController::UpdateWheelVisuals() {
    if (!vehicle_) return;
    for (int i = 0; i < kWheelCount; ++i) {
        // A model assigned after the attach has no stored offset and is left alone until the next
        // one.
        if (!hasVisual_[static_cast<size_t>(i)]) continue;
        Transform* visual = wheels[static_cast<size_t>(i)].visual.get();
        if (!visual) continue;
        vehicle_->updateWheelTransform(i, false);
        const btTransform& pose = vehicle_->getWheelInfo(i).m_worldTransform;
        visual->SetPositionAndRotation(FromBt(pose.getOrigin()),
                                       FromBt(pose.getRotation()) * visualOffset_[static_cast<size_t>(i)]);
    }
}

// ---- state -----------------------------------------------------------------------------------

float VehicleController::forwardSpeed() const {
    const Rigidbody* rb = body_.get();
    return rb ? Vector3::Dot(rb->velocity(), transform()->forward()) : 0.0f;
}

float VehicleController::speedMs() const {
    const Rigidbody* rb = body_.get();
    if (!rb) return 0.0f;
    // Along the road only: the suspension's push against gravity is applied after each step,
    // so a van at rest reads about g * dt upward, which a speedometer must not show.
    const Vector3 v = rb->velocity();
    const Vector3 up = transform()->up();
    // Side slip counts too, and the result has no sign: a velocity of (3, 0.2, 4) on level ground
    // reads 5.
    return (v - up * Vector3::Dot(v, up)).magnitude();
}

float VehicleController::speedKmh() const { return speedMs() * 3.6f; }

int VehicleController::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < kWheelCount; ++i) n += WheelOnGround(i) ? 1 : 0;
    return n;
}

bool VehicleController::WheelOnGround(int index) const {
    if (!vehicle_ || index < 0 || index >= vehicle_->getNumWheels()) return false;
    return vehicle_->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

bool VehicleController::GetWheelPose(int index, Vector3& position, Quaternion& rotation) const {
    if (!vehicle_ || index < 0 || index >= vehicle_->getNumWheels()) return false;
    vehicle_->updateWheelTransform(index, false);
    const btTransform& pose = vehicle_->getWheelInfo(index).m_worldTransform;
    position = FromBt(pose.getOrigin());
    rotation = FromBt(pose.getRotation());
    return true;
}

void VehicleController::ResetVehicle() {
    input = VehicleInput{};
    steerAngle_ = 0;
    if (Rigidbody* rb = body_.get()) {
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
    }
    if (!vehicle_) return;
    vehicle_->resetSuspension();
    // These values stay in the vehicle until overwritten, so they are zeroed here and not left for
    // the next Drive.
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        vehicle_->applyEngineForce(0, i);
        vehicle_->setBrake(0, i);
        vehicle_->setSteeringValue(0, i);
    }
    UpdateWheelVisuals();
}

void VehicleController::ResetVehicle(const Vector3& position, const Quaternion& rotation) {
    Rigidbody* rb = body_ ? body_.get() : GetComponent<Rigidbody>();
    const bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
                        std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                        std::isfinite(rotation.w);
    if (!finite) {
        Log::Warning("VehicleController: reset pose must be finite; the vehicle stays where it is");
        // A bad pose changes nothing at all: the return comes before input and velocities are
        // cleared.
        return;
    }
    if (rb) {
        rb->setPosition(position);
        rb->setRotation(Quaternion::Normalize(rotation));
    } else {
        transform()->SetPositionAndRotation(position, Quaternion::Normalize(rotation));
    }
    ResetVehicle();
}

void VehicleController::Inspect(Inspector& in) {
    in.Field("canControl", canControl);
    in.Field("useKeyboard", useKeyboard);
    in.Field("throttle", input.throttle);
    in.Field("brake", input.brake);
    in.Field("steer", input.steer);
    in.Field("handBrake", input.handBrake);
    in.Field("speedKmh", speedKmh());
    in.Field("steerAngle", steerAngle_);
    in.Field("wheelsOnGround", wheelsOnGround());
    in.Field("tankLevel", tankLevel);
    in.Field("tankCapacity", tankCapacity);
}

}  // namespace engine
