#pragma once
// One rideable motorbike. The bike is a rigid body with its engine gravity switched off: this
// component applies its own gravity, a spring-damper suspension on two ray-probed wheels,
// sideways tyre friction, drive and brakes, all as accelerations (independent of mass). The
// body never turns; the controller turns a heading frame of its own, the Rotator, and poses the
// lean, wheelie, handlebar and wheel spin as child rotations of it.
//
// Every frame (Update): probe both wheels, derive the surface frame, align the Rotator, steer,
// turn, lean, burnout spin, wheelie, wheel spin, then the sound and mark steps. Every physics
// step (FixedUpdate): velocity in the heading frame, gravity, suspension, friction, drive and
// brakes, burnout, gear. The two halves share the fields below without locks (main thread).
//
// Authored hierarchy (all turn with the Rotator):
//   bike (Rigidbody, this)
//     Rotator
//       WheelieTransform            pivot at the rear contact; pitched for wheelies
//         LeanTransform             pivot on the ground under the bike; rolled for lean
//           BikeModel ...
//           BikeSteeringParent      raked head
//             BikeSteering          yawed by the handlebar
//               FrontWheelParent    probe origin and axis of the front wheel
//                 FrontWheel        visual, moved along the probe and spun
//           RearWheelParent
//             RearWheel
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_math.h"
#include "game/bike/bike_property.h"
#include "game/bike/biker_animation_targets.h"
#include "game/bike/camera_controller.h"
#include "game/bike/skidmark_controller.h"

namespace Torvik_Pro {

class TorvikBikeControllerPro final : public engine::Component {
public:
    // ---- nested records -----------------------------------------------------------------

    // The driver's input, written every frame by the input provider or provideInput. Any value
    // above 0 counts as held; throttle and reverse also scale their drive.
    struct BikeInput {
        float Accelerate = 0;
        float Reverse = 0;
        float HandBrake = 0;
        float SteeringLeft = 0;
        float SteeringRight = 0;
        float Wheelie = 0;
    };

    // Scene references. Rotator, the wheel and wheel-parent transforms, BikeSteering,
    // WheelieTransform, LeanTransform and BikeRb are required; the three audio sources are
    // expected (the bike rides silently without them); the rest may be empty.
    struct BikeReferences {
        engine::Ref<engine::Transform> Rotator;
        engine::Ref<engine::Transform> WheelieTransform;
        engine::Ref<engine::Transform> LeanTransform;
        engine::Ref<engine::Transform> FrontWheelParent;
        engine::Ref<engine::Transform> RearWheelParent;
        engine::Ref<engine::Transform> FrontWheel;
        engine::Ref<engine::Transform> RearWheel;
        engine::Ref<engine::Transform> BikeSteering;
        engine::Ref<engine::Transform> BikeSteeringParent;  // nothing reads it
        engine::Ref<engine::Transform> SteeringMeshes;      // nothing reads it
        engine::Ref<engine::Transform> BikeModel;           // nothing reads it
        engine::Ref<engine::Transform> BodyMesh;            // nothing reads it
        engine::Ref<engine::Rigidbody> BikeRb;
        engine::Ref<engine::CapsuleCollider> collider;                         // read by the crash ragdoll
        engine::Ref<engine::GameObject> skidmarksPrefab;                       // template; may be empty
        engine::Ref<engine::GameObject> tireSmokePrefab;                       // template; may be empty
        engine::Ref<Torvik_Pro::BikerAnimationTargets> BikerAnimationTargets;  // nothing reads it here
        engine::Ref<Torvik_Pro::CameraController> cameraController;
    };

    struct BikeGeometry {
        float FrontWheelRadius = 0.5f;  // m
        float FrontWheelWidth = 0.5f;   // m; nothing reads it
        float RearWheelRadius = 0.5f;   // m
        float RearWheelWidth = 0.5f;    // m; becomes the skid-mark width
        float FrontWheelAngle = 15;     // degrees of rake of the front probe axis from vertical
        float RearWheelAngle = 0;       // degrees
    };

    struct BikeSuspension {
        float SpringForce = 100;         // m/s^2 per unit of compression, before the ground stick
        float DamperForce = 10;          // 1/s on the velocity along the suspension axis
        float groundStickFactor = 0.2f;  // share taken off the spring term
        float MaxCompression = 0.5f;     // above it the bike is lifted out and aligns fast
    };

    struct BikeSettings {
        engine::LayerMask drivableLayerMask = engine::Physics::AllLayers;  // layers the probes can hit
        float maxSpeed = 80;                                               // m/s; also the scale of the speed curves
        float reverseMaxSpeed = 3;                                         // m/s
        float acceleration = 10;                                           // m/s^2
        float reverseAcceleration = 5;                                     // m/s^2
        float deceleration = 40;                                           // m/s^2: pedal braking and burnouts
        float handBrakeDeceleration = 10;                                  // m/s^2
        float maxTurnAngle = 20;                                           // degrees of steering lock
        bool useLerpTurning = false;
        float turnLerpSpeed = 5;           // per second
        float steeringAnimationSpeed = 5;  // per second
        bool canSteerInAir = false;
        bool canLeanInAir = false;
        float turnSpeedInAir = 50;            // degrees per second
        float maxLeanAngle = 40;              // degrees
        float leaningAnimationSpeed = 5;      // per second
        float frictionCoefficient = 0.5f;     // share of the sideways velocity removed per step
        float driftFrictionFactor = 0.5f;     // friction multiplier under the hand brake
        float driftTurnFactor = 2;            // turn-rate multiplier under the hand brake
        float rollingResistance = 1;          // m/s^2 coasting deceleration
        float gravity = 9.81f;                // m/s^2, the bike's own
        float burnoutRotationSpeed = 10;      // degrees per second
        float burnoutSmoothness = 1;          // per second
        float maxWheelieAngle = 30;           // degrees
        float wheelieAnimationSpeed = 3;      // per second
        float alignRotatorSpeed_Ground = 10;  // per second
        float alignRotatorSpeed_Air = 5;      // per second
    };

    // Curves over a speed ratio 0..1 (clamped beyond the keys).
    struct BikeCurves {
        engine::AnimationCurve AccelerationCurve{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}};
        engine::AnimationCurve ReverseAccelerationCurve{{0, 1}, {1, 0.2f}};
        engine::AnimationCurve SteeringCurve{{0, 1}, {1, 0.3f}};
        engine::AnimationCurve FrictionCurve{{0, 1}, {0.1f, 0.5f}, {1, 0.1f}};
        engine::AnimationCurve LeanCurve{{0, 0.2f}, {1, 1}};
    };

    struct BikeAudio {
        engine::Ref<engine::AudioSource> engineSound;
        engine::Ref<engine::AudioSource> gearShiftSound;
        float minPitch = 0.5f;
        float maxPitch = 2;
        engine::Ref<engine::AudioSource> SkidSound;
    };

    struct BikeEvents {
        engine::Event<> OnTakeOff;
        engine::Event<> OnGrounded;
        engine::Event<> OnGearChange;
    };

    // The last result of one wheel's ground probe; empty (zeros) after a miss.
    struct WheelHit {
        float distance = 0;
        engine::Vector3 point;
        engine::Vector3 normal;
    };

    // ---- authored -------------------------------------------------------------------------
    BikeInput bikeInput;
    BikeReferences bikeReferences;
    BikeGeometry bikeGeometry;
    BikeSuspension bikeSuspension;
    BikeSettings bikeSettings;
    BikeCurves bikeCurves;
    BikeAudio bikeAudio;
    std::vector<int> gearSpeeds{40, 80, 120, 160, 220};  // m/s thresholds of the gears
    int currentGear = 1;
    BikeEvents bikeEvents;

    // ---- state ----------------------------------------------------------------------------
    float maxFrontRaycastDistance = 0;  // m, set at start
    float maxRearRaycastDistance = 0;   // m, set at start
    float wheelbase = 0;                // m, set at start
    float snapDistance = 0;             // m
    engine::Vector3 groundNormal;
    engine::Vector3 groundNormal_front;
    engine::Vector3 groundNormal_rear;
    engine::Vector3 projectedBikeForward;
    engine::Vector3 projectedBikeUp;
    float projectedForwardOffsetAngle = 0;  // degrees
    WheelHit frontWheelHit;
    WheelHit rearWheelHit;
    bool bikeIsGrounded = false;
    bool frontWheelIsGrounded = false;
    bool rearWheelIsGrounded = false;
    bool isDoingWheelie = false;
    bool canAccelerate = true;
    float compression_f = 0;
    float compression_r = 0;
    float compression_Total = 0;
    BikeProperty<engine::Vector3> localBikeVelocity;                   // m/s in the Rotator's axes
    BikeProperty<int> CurrentSteerInput;                               // -1 left, 0 none or both, +1 right
    BikeProperty<engine::Ref<SkidmarkController>> skidmarkController;  // may be empty
    engine::Ref<engine::ParticleSystem> tireSmoke_ps;                  // may be empty
    bool wasGrounded = false;
    bool bikeSnappedToGround = false;
    float compressionForSnap = 0;
    bool isApplyingBrake = false;
    bool isApplyingHandBrake = false;
    float currentSteerAngle = 0;  // degrees
    float steerSmoother = 0;
    BikeProperty<bool> isDoingBurnout;
    bool isBournoutRotating = false;
    float burnoutLerp = 0;
    float rotationAmount = 0;     // degrees per physics step
    float rotationDirection = 0;  // -1 or +1
    float leanSmoother = 0;
    BikeProperty<float> currentLeanAngle;  // degrees, negative leaning right
    int currentGearTemp = 0;
    float forwardSlip_frontWheel = 0;
    float forwardSlip_rearWheel = 0;
    float sideSlip_frontWheel = 0;
    float sideSlip_rearWheel = 0;
    float TotalSlip_frontWheel = 0;
    float TotalSlip_rearWheel = 0;
    int skidmarkIndexFront = -1;
    int skidmarkIndexRear = -1;

    // ---- operations -----------------------------------------------------------------------
    // Drive allowed again, engine sound unmuted.
    void StartBike();
    // No drive, hand brake, pedal braking or rolling resistance; engine sound muted. Gravity,
    // suspension, friction, burnouts, steering and turning go on.
    void StopBike();
    // An alternative to the input provider: writes the six inputs in this order.
    void provideInput(float accelerate, float reverse, float handBrake, float steerLeft, float steerRight,
                      float wheelie);
    // The gear last reported. Writing runs the gear change: under throttle, rolling forward,
    // grounded and with the shift sound idle it raises OnGearChange, plays the shift sound and
    // cuts the drive for 0.3 s; in every case the engine volume drops to 0.5.
    int CurrntGearProperty() const { return currentGearTemp; }
    void setCurrntGearProperty(int gear);

    // ---- frame steps (Update, in this order) -------------------------------------------------
    // Both wheel probes, then both wheels placed: the second probe finds the physics' view of
    // the world unchanged by the first wheel's move and skips its transform sync.
    void ProbeWheels();
    // Probes the ground under one wheel and returns where the wheel then sits, local to its
    // parent.
    engine::Vector3 PlaceWheelOnGround(engine::Transform* wheelParent, const engine::Transform* wheel, float radius,
                                       float wheelAngle, float maxRaycastDistance, WheelHit& hit, bool& isGrounded,
                                       engine::Vector3& normal);
    void calculateSurfaceParams();
    void AlignRotator(engine::Transform* rotator, engine::Vector3 projectedForward, engine::Vector3 projectedUp);
    static engine::Vector3 RotateVector(const engine::Vector3& originalVector, const engine::Vector3& axis,
                                        float degree);
    void steeringAnimation(int direction);
    void AddTurning(float direction);
    void leaningAnimation(float direction);
    void ApplyBurnoutRotation();
    void wheelieAnimation();
    void tireAnimation();
    // Sound, slip, skid-mark and smoke steps.
    void UpdateEngineSound();
    void CalculateWheelSlips();
    void UpdateSkidmarks();
    void UpdateTireSmoke();
    void UpdateSkidSound();

    // ---- physics steps (FixedUpdate, in this order) ------------------------------------------
    void AddGravity();
    void calculateSuspensionParams();
    void AddSuspension();
    void AddFriction();
    void HandleAccelerationAndReverse();
    void HandleBurnoutAndRotation();
    void UpdateGearShift();
    void reduceSurfaceNormalDownVelocity(float factor);
    void AddRollingResistance();
    void ApplyBrake();

    // True once the required references are all set (checked when the component starts and
    // again each frame and step; the bike stands still without them).
    bool hasRequiredReferences() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void Inspect(engine::Inspector& in) override;

private:
    void StartShiftCut();
    void EndShiftCuts();
    // Pedal braking and rolling resistance: c against the forward motion along the surface,
    // fading below 1 m/s.
    void BrakeAlongSurface(float c);
    void RunFrame();
    void RunPhysicsStep(float dt);
    void ReportMissingReferences();
    void InspectState(engine::Inspector& in);

    float stepDt_ = 0.02f;  // the physics step being run
    std::vector<double> shiftCutEnds_;  // routine-clock ends of the running drive cuts, oldest first
    bikemath::RakeCosines rakeCosines_;
    bool warnedMissing_ = false;
    bool warnedWheelbase_ = false;
};

}  // namespace Torvik_Pro
