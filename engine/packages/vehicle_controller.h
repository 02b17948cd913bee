#pragma once
// A four-wheeled road vehicle on the Rigidbody of its own object: a raycast vehicle (one ray
// per wheel for the suspension, tyre friction at the contact) attached to that body's Bullet
// body. The body stays ours: its mass, colliders and our damping formula apply as for any
// other body, so raising its linear damping holds the vehicle still under full throttle and
// damping 0 lets it go again.
//
// Axes follow the engine: x right, y up, z forward. Steering +1 turns toward +x (right).
// The vehicle joins the dynamics world while the component is enabled and its body is in the
// world (an object hidden with SetActive(false) leaves, and comes back at rest when shown).
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"

class btDiscreteDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;

namespace engine {

class Transform;
namespace detail {
class VehicleRaycaster;
}

// What the driver asks for; the game (on-screen pedals) or the keys write it.
struct VehicleInput {
    float throttle = 0;      // 0..1, forward drive
    float brake = 0;         // 0..1, brakes while rolling forward, reverses once nearly stopped
    float steer = 0;         // -1 (left) .. +1 (right)
    bool handBrake = false;  // locks the rear wheels
};

struct VehicleWheel {
    // The wheel's model; its position when the vehicle joins the world is the wheel centre at
    // rest. Without one, `localPosition` (body space, metres) places the wheel.
    Ref<Transform> visual;
    Vector3 localPosition;
    bool front = false;   // steered
    bool driven = false;  // receives the engine torque
};

// Index order of the four wheels: front left, front right, rear left, rear right.
enum VehicleWheelIndex { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3, kWheelCount = 4 };

struct VehicleSettings {
    float wheelRadius = 0.4f;                // m
    float suspensionRestLength = 0.3f;       // m, from the hard point to the wheel centre at rest
    float suspensionStiffness = 30.0f;       // 1/s^2: spring force per metre of compression per kg
    float suspensionDampingRelaxation = 4.0f;  // 1/s, while extending
    float suspensionDampingCompression = 3.0f; // 1/s, while compressing
    float maxSuspensionTravel = 0.3f;        // m
    float frictionSlip = 2.0f;               // tyre grip: peak friction impulse per unit of load
    float rollInfluence = 0.1f;              // 0..1, how much the side forces roll the body
    float maxMotorTorque = 1600.0f;          // N*m per driven wheel at full throttle
    float reverseTorqueFactor = 0.5f;        // share of the motor torque in reverse
    float maxBrakeForce = 6000.0f;           // N per wheel at full brake
    float handBrakeForce = 12000.0f;         // N per rear wheel
    float rollingResistance = 150.0f;        // N per wheel while coasting
    float maxSteerAngle = 30.0f;             // degrees at steer +-1
    float steerRate = 120.0f;                // degrees per second the wheels turn toward the goal
    float reverseBelowSpeed = 1.0f;          // m/s: brake input turns into reverse below this
    float maxSpeed = 30.0f;                  // m/s forward; no drive above it
};

class VehicleController : public Component {
public:
    VehicleController();
    VehicleController(const VehicleController& other);  // authored values only
    ~VehicleController() override;

    // ---- authored ----
    VehicleSettings settings;
    std::array<VehicleWheel, kWheelCount> wheels{{{nullptr, {-0.8f, 0.0f, 1.4f}, true, false},
                                                  {nullptr, {0.8f, 0.0f, 1.4f}, true, false},
                                                  {nullptr, {-0.8f, 0.0f, -1.4f}, false, true},
                                                  {nullptr, {0.8f, 0.0f, -1.4f}, false, true}}};
    // Off: no drive, no steering, brakes released; the vehicle rolls on under physics alone.
    bool canControl = true;
    // On: W/UpArrow throttle, S/DownArrow brake and reverse, A/D and arrows steer, Space hand
    // brake, read every frame into `input`. Off: `input` is whatever the game writes.
    bool useKeyboard = false;
    VehicleInput input;

    // Fuel tank, litres. Driving burns `fuelPerSecond` at full throttle; an empty tank gives no
    // drive. A consumption of 0 (the default) never empties it.
    float tankCapacity = 50.0f;
    float tankLevel = 50.0f;
    float fuelPerSecond = 0.0f;
    void Refuel() { tankLevel = tankCapacity; }

    // ---- state ----
    // Signed speed along the body's forward axis, m/s (negative while reversing).
    float forwardSpeed() const;
    float speedMs() const;   // speed along the body's ground plane (up axis removed), m/s
    float speedKmh() const;  // the same in km/h
    float steerAngle() const { return steerAngle_; }  // degrees, current front wheel angle
    bool attached() const { return vehicle_ != nullptr; }
    int wheelsOnGround() const;
    bool WheelOnGround(int index) const;  // false for an index out of range
    // World pose of a wheel as simulated (centre, steering and spin); false without a vehicle
    // or for an index out of range.
    bool GetWheelPose(int index, Vector3& position, Quaternion& rotation) const;

    // Stops the vehicle where it is: velocities, input and steering cleared, suspension reset.
    void ResetVehicle();
    // The same, moved to a new pose first (upright: pass the heading you want).
    void ResetVehicle(const Vector3& position, const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void Inspect(Inspector& in) override;

private:
    bool Attach();
    void Detach();
    void ReadKeys();
    void Drive(float dt);
    void UpdateWheelVisuals();

    Ref<Rigidbody> body_;
    btRigidBody* chassis_ = nullptr;           // the body it was built on (not owned)
    btDiscreteDynamicsWorld* dynamics_ = nullptr;  // where the action was added (not owned)
    std::unique_ptr<detail::VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    // Each wheel visual's rotation relative to the wheel frame, taken at attach time.
    std::array<Quaternion, kWheelCount> visualOffset_{};
    std::array<bool, kWheelCount> hasVisual_{};
    float steerAngle_ = 0;
    bool warnedNoBody_ = false;
};

}  // namespace engine
