// The last five frame steps: engine pitch and volume, wheel slips, skid marks, tyre smoke and
// the skid sound. They turn the state the physics step and the wheel probes left behind into
// what the rider hears and sees; nothing here feeds back into the ride.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/bike/bike_math.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

using engine::Vector3;
namespace Mathf = engine::Mathf;
namespace bm = bikemath;

namespace {

// The lowest engine pitch we hand to the source. An authored minPitch of 0 or below would ask
// for a frozen or reversed engine note at standstill; the mixer has the same floor.
constexpr float kLowestEnginePitch = engine::AudioSource::kMinPitch;

// Below this speed the throttle against the hand brake or in a burnout revs the engine up to
// its limiter instead of following the gear band.
constexpr float kRevLimiterSpeed = 5.0f;     // m/s
constexpr float kRevLimiterMargin = 0.05f;   // how close to maxPitch before the limiter cuts in
constexpr float kRevLimiterDrop = 0.2f;      // the cut
constexpr float kPitchRate = 3.0f;           // pitch units per second toward the band's pitch
constexpr float kVolumeStepPerFrame = 0.01f;  // a step per frame, not per second
constexpr float kIdleVolume = 0.5f;

constexpr float kSideSlipDeadZone = 0.01f;  // m/s of sideways wheel speed that counts as none
constexpr float kSlipSpeed = 1.0f;          // m/s below which a rolling wheel does not slip
constexpr float kSmokeSlip = 0.5f;          // rear slip above which the tyre smokes
constexpr float kSkidSoundSlip = 0.1f;      // slip from which the skid is heard

float Finite01(float x) { return std::isfinite(x) ? Mathf::Clamp01(x) : 0.0f; }

}  // namespace

// ---- engine sound ------------------------------------------------------------------------------

void TorvikBikeControllerPro::UpdateEngineSound() {
    engine::AudioSource* engineSound = bikeAudio.engineSound.get();
    if (!engineSound) return;
    const float t = engine::Time::deltaTime();
    const float speed = localBikeVelocity().magnitude();

    // Where the speed sits in the current gear's band: the top gear spans up to the top speed,
    // every other gear up to the next threshold, so the pitch falls back at each upshift. An
    // empty gear list rides in its top gear.
    const int gears = static_cast<int>(gearSpeeds.size());
    float band = 0;
    if (gears == 0 || currentGear == gears) {
        band = bm::SafeRatio(speed, bikeSettings.maxSpeed);
    } else {
        const int i = std::clamp(currentGear, 0, gears - 1);
        band = bm::SafeRatio(speed, static_cast<float>(gearSpeeds[static_cast<size_t>(i)]));
    }
    band = Finite01(band);

    // In the air the engine note holds.
    if (bikeIsGrounded) {
        const float minPitch = bikeAudio.minPitch;
        const float maxPitch = bikeAudio.maxPitch;
        float pitch = engineSound->pitch();
        const bool revvingInPlace = bikeInput.Accelerate > 0 && speed < kRevLimiterSpeed &&
                                    (isDoingBurnout() || isApplyingHandBrake);
        if (revvingInPlace) {
            pitch = bm::MoveTowards(pitch, maxPitch, t);
            if (pitch > maxPitch - kRevLimiterMargin) pitch -= kRevLimiterDrop;
        } else {
            pitch = bm::MoveTowards(pitch, minPitch + (maxPitch - minPitch) * band, kPitchRate * t);
        }
        if (std::isfinite(pitch)) engineSound->setPitch(std::max(pitch, kLowestEnginePitch));
    }

    const float target = (bikeInput.Accelerate > 0 || bikeInput.Reverse > 0) ? 1.0f : kIdleVolume;
    engineSound->setVolume(bm::MoveTowards(engineSound->volume(), target, kVolumeStepPerFrame));
}

// ---- wheel slips -------------------------------------------------------------------------------

namespace {

// The wheel's sideways speed over the top speed, signed (positive sliding right); the point
// velocity includes the body's spin, so a bike sliding round its front wheel slips more at the
// rear.
float SideSlip(const engine::Transform* wheelParent, const engine::Rigidbody* body, const Vector3& up,
               float maxSpeed) {
    if (!wheelParent || !body) return 0;
    const Vector3 right = bm::Normalize(bm::ProjectOnPlane(wheelParent->right(), up));
    const float sideways = Vector3::Dot(right, body->GetPointVelocity(wheelParent->position()));
    if (!(Mathf::Abs(sideways) >= kSideSlipDeadZone)) return 0;
    return bm::SafeRatio(sideways, maxSpeed);
}

}  // namespace

void TorvikBikeControllerPro::CalculateWheelSlips() {
    if (isApplyingBrake) {
        forwardSlip_frontWheel = 1;
        forwardSlip_rearWheel = 1;
    } else if (isApplyingHandBrake || isDoingBurnout()) {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = 1;
    } else {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = 0;
    }

    const engine::Rigidbody* body = bikeReferences.BikeRb.get();
    const float maxSpeed = bikeSettings.maxSpeed;
    sideSlip_frontWheel = SideSlip(bikeReferences.FrontWheelParent.get(), body, projectedBikeUp, maxSpeed);
    sideSlip_rearWheel = SideSlip(bikeReferences.RearWheelParent.get(), body, projectedBikeUp, maxSpeed);

    const float speed = localBikeVelocity().magnitude();
    const bool rolling = speed >= kSlipSpeed;
    // The side slip keeps its sign (which way the wheel slides), but a slide either way slips as
    // much: summed signed, a hand-brake drift to one side would cancel the locked wheel's slip
    // and never smoke while the same drift to the other side did.
    const float front = Mathf::Abs((forwardSlip_frontWheel + Mathf::Abs(sideSlip_frontWheel)) * 0.5f);
    const float rear = Mathf::Abs((forwardSlip_rearWheel + Mathf::Abs(sideSlip_rearWheel)) * 0.5f);
    // A burnout spins the rear tyre on the spot, so it slips without the bike moving.
    TotalSlip_frontWheel = bikeIsGrounded && rolling ? front : 0.0f;
    TotalSlip_rearWheel = bikeIsGrounded && (rolling || isDoingBurnout()) ? rear : 0.0f;
}

// ---- skid marks --------------------------------------------------------------------------------

void TorvikBikeControllerPro::UpdateSkidmarks() {
    SkidmarkController* marks = skidmarkController().get();
    if (!marks) return;
    // Every grounded wheel adds its point; the mesh decides from the slip whether it leaves a
    // mark, and a wheel in the air ends its strip so each landing starts a new one.
    skidmarkIndexFront =
        frontWheelIsGrounded
            ? marks->AddSkidMark(frontWheelHit.point, groundNormal_front, TotalSlip_frontWheel, skidmarkIndexFront)
            : -1;
    skidmarkIndexRear =
        rearWheelIsGrounded
            ? marks->AddSkidMark(rearWheelHit.point, groundNormal_rear, TotalSlip_rearWheel, skidmarkIndexRear)
            : -1;
}

// ---- tyre smoke and skid sound -----------------------------------------------------------------

void TorvikBikeControllerPro::UpdateTireSmoke() {
    engine::ParticleSystem* smoke = tireSmoke_ps.get();
    if (!smoke) return;
    if (TotalSlip_rearWheel > kSmokeSlip)
        smoke->Play();  // a playing system keeps playing
    else
        smoke->Stop();  // the puffs already out fade on their own
}

void TorvikBikeControllerPro::UpdateSkidSound() {
    engine::AudioSource* skid = bikeAudio.SkidSound.get();
    if (!skid) return;
    float slip = std::max(TotalSlip_frontWheel, TotalSlip_rearWheel);
    if (!std::isfinite(slip)) slip = 0;
    skid->setMute(slip < kSkidSoundSlip);
    // A slip can pass 1 (a sideways slide faster than the top speed); a volume can't.
    skid->setVolume(Mathf::Clamp01(slip));
}

}  // namespace Torvik_Pro
