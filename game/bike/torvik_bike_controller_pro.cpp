// Set-up, operations, the gear change and the order of the frame and physics steps. The steps
// themselves live in bike_wheel_contact.cpp, bike_pose_steps.cpp, bike_physics_step.cpp and
// bike_sound_and_marks.cpp.
#include "game/bike/torvik_bike_controller_pro.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/bike/bike_math.h"

namespace Torvik_Pro {

using engine::Vector3;
namespace bm = bikemath;

// ---- operations ----------------------------------------------------------------------------

void TorvikBikeControllerPro::StartBike() {
    canAccelerate = true;
    // The engine sound is muted, not stopped, so StartBike only has to unmute it.
    if (engine::AudioSource* s = bikeAudio.engineSound.get()) s->setMute(false);
}

void TorvikBikeControllerPro::StopBike() {
    // Only the drive flag and the sound change. Stored input and the body's velocity are left
    // alone, so a moving bike is not halted on the spot.
    canAccelerate = false;
    if (engine::AudioSource* s = bikeAudio.engineSound.get()) s->setMute(true);
}

// Values are stored as given, without a clamp, and stay in force until the next call. A caller
// that stops calling leaves the last throttle and steering applied.
void TorvikBikeControllerPro::provideInput(float accelerate, float reverse, float handBrake, float steerLeft,
                                           float steerRight, float wheelie) {
    bikeInput.Accelerate = accelerate;
    bikeInput.Reverse = reverse;
    bikeInput.HandBrake = handBrake;
    bikeInput.SteeringLeft = steerLeft;
    bikeInput.SteeringRight = steerRight;
    bikeInput.Wheelie = wheelie;
}

void TorvikBikeControllerPro::setCurrntGearProperty(int gear) {
    // Stored before the conditions below, so the gear changes even when the shift makes no sound
    // and no cut.
    currentGearTemp = gear;
    engine::AudioSource* shift = bikeAudio.gearShiftSound.get();
    // A missing sound counts as idle, so a bike without one still gets its event and drive cut.
    // With one, a shift sound still playing holds back another event and cut.
    const bool shiftIdle = !shift || !shift->isPlaying();
    // Only a shift under throttle, rolling forward and on the ground is felt. Gear changes in the
    // air, in reverse or while coasting pass silently.
    if (bikeInput.Accelerate > 0 && localBikeVelocity().z > 0 && shiftIdle && bikeIsGrounded) {
        bikeEvents.OnGearChange.Invoke();
        if (shift) shift->Play();
        StartShiftCut();
    }
    if (engine::AudioSource* s = bikeAudio.engineSound.get()) s->setVolume(0.5f);
}

// ---- the drive cut of a gear shift ---------------------------------------------------------
// Kept as end times instead of a routine per shift, which would allocate its frame and entry on
// every shift. The cut ends on the frame a 0.3 s WaitForSeconds started at the shift would end
// (the scaled routine clock, with the scheduler's slack), before anything reads the flag again.

namespace {
constexpr float kShiftCutSeconds = 0.3f;
constexpr double kClockSlack = 1e-6;  // as the routine scheduler allows for float frame times
}  // namespace

void TorvikBikeControllerPro::StartShiftCut() {
    canAccelerate = false;
    // The cut length is constant, so each end time lands behind the earlier ones and the list
    // stays sorted. EndShiftCuts relies on that.
    shiftCutEnds_.push_back(engine::RoutineClock::scaledNow() + static_cast<double>(kShiftCutSeconds));
}

void TorvikBikeControllerPro::EndShiftCuts() {
    if (shiftCutEnds_.empty()) return;
    const double now = engine::RoutineClock::scaledNow();
    // Counts from the front and stops at the first end still to come. With ends at 10.3 and 10.8
    // and the clock at 10.5, one has ended.
    size_t ended = 0;
    while (ended < shiftCutEnds_.size() && now + kClockSlack >= shiftCutEnds_[ended]) ++ended;
    if (ended == 0) return;
    // Set whatever happened meanwhile: a StopBike during the pause is undone here.
    canAccelerate = true;
    // Erasing from the front keeps the vector's capacity, so the space reserved in Awake goes on
    // serving later shifts.
    shiftCutEnds_.erase(shiftCutEnds_.begin(), shiftCutEnds_.begin() + static_cast<std::ptrdiff_t>(ended));
}

// ---- set-up --------------------------------------------------------------------------------

void TorvikBikeControllerPro::Awake() {
    // Shifts come at most once a step and their cuts last 0.3 s: a few are ever pending.
    shiftCutEnds_.reserve(8);
    engine::World& w = world();
    // The copy is made without a parent, because its marks are written in world coordinates and
    // must not ride along with the bike.
    if (const engine::GameObject* prefab = bikeReferences.skidmarksPrefab.get()) {
        engine::GameObject* copy = w.Instantiate(prefab);
        SkidmarkController* marks = copy ? copy->GetComponent<SkidmarkController>() : nullptr;
        skidmarkController = engine::Ref<SkidmarkController>(marks);
        if (!marks) engine::Log::Warning("No Skidmarks Controller found in the prefab");
    } else {
        engine::Log::Warning("No Skidmarks Prefab has been assigned");
    }

    const engine::GameObject* smoke = bikeReferences.tireSmokePrefab.get();
    if (!smoke) {
        engine::Log::Warning("No Tire Smoke Prefab has been assigned");
        // Leaving early costs nothing else, since the smoke is the last thing Awake sets up.
        return;
    }
    engine::Transform* rearWheel = bikeReferences.RearWheel.get();
    if (!rearWheel) return;  // not valid authored data; reported when the bike starts
    engine::GameObject* copy = w.Instantiate(smoke, rearWheel, false);
    if (!copy) return;
    // One wheel radius along the rear wheel's own y axis, so the offset follows the authored wheel
    // size.
    copy->transform()->setLocalPosition({0, bikeGeometry.RearWheelRadius, 0});
    // Only a system on the copy itself is taken, so a template that keeps it on a child shows
    // up in the log instead of smoking from the wrong place.
    engine::ParticleSystem* ps = copy->GetComponent<engine::ParticleSystem>();
    tireSmoke_ps = ps;
    if (ps)
        ps->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    else
        engine::Log::Warning("No ParticleSystem found in the Tire Smoke prefab");
}

// Asked in each Update and FixedUpdate, not just once, so a reference lost during play stops both
// steps before they would use it.
bool TorvikBikeControllerPro::hasRequiredReferences() const {
    const BikeReferences& r = bikeReferences;
    return r.Rotator && r.WheelieTransform && r.LeanTransform && r.FrontWheelParent && r.RearWheelParent &&
           r.FrontWheel && r.RearWheel && r.BikeSteering && r.BikeRb;
}

void TorvikBikeControllerPro::ReportMissingReferences() {
    // Update and FixedUpdate call this over and over while something is missing; the flag keeps it
    // to one log entry.
    if (warnedMissing_) return;
    const BikeReferences& r = bikeReferences;
    std::string missing;
    // Collects the names into one list with commas between them, so a single message tells
    // everything that is missing.
    auto check = [&missing](bool present, const char* name) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    check(static_cast<bool>(r.Rotator), "Rotator");
    check(static_cast<bool>(r.WheelieTransform), "WheelieTransform");
    check(static_cast<bool>(r.LeanTransform), "LeanTransform");
    check(static_cast<bool>(r.FrontWheelParent), "FrontWheelParent");
    check(static_cast<bool>(r.RearWheelParent), "RearWheelParent");
    check(static_cast<bool>(r.FrontWheel), "FrontWheel");
    check(static_cast<bool>(r.RearWheel), "RearWheel");
    check(static_cast<bool>(r.BikeSteering), "BikeSteering");
    check(static_cast<bool>(r.BikeRb), "BikeRb");
    // Has to be taken before the sounds are checked, so that only driving references choose the
    // ending. Rotator and SkidSound missing gives "Rotator, SkidSound" and "stands still";
    // SkidSound alone gives "rides without those sounds".
    const bool required = !missing.empty();
    check(static_cast<bool>(bikeAudio.engineSound), "engineSound");
    check(static_cast<bool>(bikeAudio.gearShiftSound), "gearShiftSound");
    check(static_cast<bool>(bikeAudio.SkidSound), "SkidSound");
    if (missing.empty()) return;
    // Set only after something was found missing, so a bike complete at Start can still report a
    // reference it loses later.
    warnedMissing_ = true;
    engine::Log::Error("TorvikBikeControllerPro on '" + gameObject()->name() + "' is missing " + missing +
                       (required ? "; the bike stands still" : "; the bike rides without those sounds"));
}

void TorvikBikeControllerPro::Start() {
    ReportMissingReferences();
    const BikeReferences& r = bikeReferences;
    // The physics step applies gravity itself through AddGravity; with the body's own left on, the
    // bike would be pulled twice.
    if (engine::Rigidbody* rb = r.BikeRb.get()) rb->setUseGravity(false);
    // Starts both flags equal, so set-up itself does not look like a take-off or a landing.
    wasGrounded = bikeIsGrounded;

    const BikeGeometry& g = bikeGeometry;
    if (!bm::RakeUsable(g.FrontWheelAngle) || !bm::RakeUsable(g.RearWheelAngle))
        engine::Log::Warning("TorvikBikeControllerPro on '" + gameObject()->name() +
                             "': a wheel angle of 84 degrees or more (or not a number) counts as 0");
    // Worked out once, from the authored radius and angle; a later change to either does not alter
    // how far the probes reach.
    maxFrontRaycastDistance = bm::ProbeLength(g.FrontWheelRadius, g.FrontWheelAngle);
    maxRearRaycastDistance = bm::ProbeLength(g.RearWheelRadius, g.RearWheelAngle);

    if (r.FrontWheel && r.RearWheel) wheelbase = Vector3::Distance(r.FrontWheel->position(), r.RearWheel->position());
    if (engine::Transform* rot = r.Rotator.get()) {
        projectedBikeForward = rot->forward();
        projectedBikeUp = rot->up();
        if (r.FrontWheelParent && r.RearWheelParent) {
            // The line runs from the rear wheel's parent to the front one, and the angle tells how
            // far it departs from the heading. A front parent 1.4 m ahead and 0.1 m lower gives
            // about 4 degrees.
            const Vector3 line = bm::Normalize(r.FrontWheelParent->position() - r.RearWheelParent->position());
            projectedForwardOffsetAngle = Vector3::Angle(rot->forward(), line);
        }
    }
    // Written as a negated comparison so that a NaN wheelbase is caught too. Bikes with missing
    // references are left out, as they have had their own report.
    if (hasRequiredReferences() && !(wheelbase > 1e-4f) && !warnedWheelbase_) {
        warnedWheelbase_ = true;
        engine::Log::Warning("TorvikBikeControllerPro on '" + gameObject()->name() +
                             "': the wheels stand at the same place (wheelbase 0), so the bike cannot turn");
    }
    if (SkidmarkController* marks = skidmarkController().get()) marks->SkidmarkWidth = g.RearWheelWidth;
}

// ---- frame and physics step ----------------------------------------------------------------

void TorvikBikeControllerPro::Update() {
    // Runs ahead of the reference check, so a pending cut still ends on time while a reference is
    // missing, and ahead of RunFrame, so the frame sees the flag already restored.
    EndShiftCuts();
    if (!hasRequiredReferences()) {
        ReportMissingReferences();
        return;
    }
    RunFrame();
}

void TorvikBikeControllerPro::FixedUpdate() {
    if (!hasRequiredReferences()) {
        ReportMissingReferences();
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    // Every term of the step divides by it; a zero step has nothing to integrate anyway.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // The references were checked above, which RunPhysicsStep depends on: it uses the Rotator and
    // the body without testing them.
    RunPhysicsStep(dt);
}

void TorvikBikeControllerPro::ProbeWheels() {
    const BikeReferences& r = bikeReferences;
    const BikeGeometry& g = bikeGeometry;
    // Both wheels are probed before either is moved, so the two results come from the same pose.
    // Each call also fills that wheel's hit, grounded flag and ground normal.
    const Vector3 front =
        PlaceWheelOnGround(r.FrontWheelParent.get(), r.FrontWheel.get(), g.FrontWheelRadius, g.FrontWheelAngle,
                           maxFrontRaycastDistance, frontWheelHit, frontWheelIsGrounded, groundNormal_front);
    const Vector3 rear =
        PlaceWheelOnGround(r.RearWheelParent.get(), r.RearWheel.get(), g.RearWheelRadius, g.RearWheelAngle,
                           maxRearRaycastDistance, rearWheelHit, rearWheelIsGrounded, groundNormal_rear);
    if (r.FrontWheelParent && r.FrontWheel) r.FrontWheel->setLocalPosition(front);
    if (r.RearWheelParent && r.RearWheel) r.RearWheel->setLocalPosition(rear);
}

void TorvikBikeControllerPro::RunFrame() {
    const BikeReferences& r = bikeReferences;
    // The order matters: the probes refresh contacts and normals, the surface step follows on
    // them, and only then is the Rotator turned to the projected directions.
    ProbeWheels();
    calculateSurfaceParams();
    AlignRotator(r.Rotator.get(), projectedBikeForward, projectedBikeUp);

    int steer = 0;
    // Any positive input counts in full, so 0.1 steers like 1. Left and right together give -1 + 1
    // = 0, which is straight ahead.
    if (bikeInput.SteeringLeft > 0) steer = -1;
    if (bikeInput.SteeringRight > 0) steer += 1;
    CurrentSteerInput = steer;

    steeringAnimation(steer);
    AddTurning(static_cast<float>(steer));
    // Zero steering always reaches the lean step, so the bike can straighten up in the air even
    // where leaning in the air is off.
    if (steer == 0)
        leaningAnimation(0);
    else if (bikeIsGrounded || bikeSettings.canLeanInAir)
        leaningAnimation(static_cast<float>(steer));
    ApplyBurnoutRotation();
    wheelieAnimation();
    tireAnimation();
    UpdateEngineSound();
    // Slips come before marks, smoke and skid sound, so whatever those take from them belongs to
    // this frame.
    CalculateWheelSlips();
    UpdateSkidmarks();
    UpdateTireSmoke();
    UpdateSkidSound();
}

void TorvikBikeControllerPro::RunPhysicsStep(float dt) {
    // Kept in a member because the steps below take no argument.
    stepDt_ = dt;
    const engine::Rigidbody* rb = bikeReferences.BikeRb.get();
    // Measured before this step adds any force. A bike moving at 10 along world x with its Rotator
    // facing that way gets (0, 0, 10), so the shift test on z sees forward speed whatever the
    // heading.
    localBikeVelocity = bikeReferences.Rotator->InverseTransformDirection(rb->velocity());
    AddGravity();
    // Suspension values are refreshed before AddSuspension, which would otherwise work from the
    // previous step's values.
    calculateSuspensionParams();
    AddSuspension();
    AddFriction();
    HandleAccelerationAndReverse();
    HandleBurnoutAndRotation();
    UpdateGearShift();
}

}  // namespace Torvik_Pro
