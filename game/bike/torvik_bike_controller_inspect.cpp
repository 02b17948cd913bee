// The controller's fields under their own names, one group per nested record, for the debug
// inspector and the world dump.
#include <span>
#include <vector>

#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

namespace {

// A reference prints its target's name without needing the target's type.
template <class T>
void Reference(engine::Inspector& in, std::string_view name, const engine::Ref<T>& ref) {
    // The anchor may be absent, or present with a null object. Both end as a null pointer, so an
    // unset reference is still listed under its name instead of being left out.
    const std::shared_ptr<engine::ObjectAnchor>& a = ref.anchorPtr();
    in.Field(name, static_cast<const engine::Object*>(a ? a->object : nullptr));
}

// Flattens the curve into one list of floats: two keys give eight numbers, and key n starts at
// position 4 * n. A curve without keys still appears, as an empty list.
void Curve(engine::Inspector& in, std::string_view name, const engine::AnimationCurve& curve) {
    // Keys as (time, value, inTangent, outTangent) quadruples.
    std::vector<float> keys;
    keys.reserve(curve.keys().size() * 4);
    for (const engine::Keyframe& k : curve.keys()) {
        keys.push_back(k.time);
        keys.push_back(k.value);
        keys.push_back(k.inTangent);
        keys.push_back(k.outTangent);
    }
    // The span only views the local vector, which is destroyed when this function returns, so the
    // data is there for the length of this call.
    in.Field(name, std::span<const float>(keys));
}

// Adds two separate counts: 2 persistent listeners and 1 added at run time are reported as 3.
int Listeners(const engine::Event<>& e) { return e.GetPersistentEventCount() + e.runtimeListenerCount(); }

// Both wheels use the same three field names; the group named after the wheel keeps them apart.
void Hit(engine::Inspector& in, std::string_view name, const TorvikBikeControllerPro::WheelHit& h) {
    in.BeginGroup(name);
    in.Field("distance", h.distance);
    in.Field("point", h.point);
    in.Field("normal", h.normal);
    in.EndGroup();
}

}  // namespace

// Goes from input through the authored records to gears and events, then hands over to
// InspectState for the run-time values. Every BeginGroup is closed before the next one opens,
// which keeps the records side by side instead of nested; a new record needs the same pairing.
void TorvikBikeControllerPro::Inspect(engine::Inspector& in) {
    // The values as provideInput last stored them. Steering is still two separate amounts here;
    // the combined -1, 0 or 1 is listed as CurrentSteerInput.
    in.BeginGroup("bikeInput");
    in.Field("Accelerate", bikeInput.Accelerate);
    in.Field("Reverse", bikeInput.Reverse);
    in.Field("HandBrake", bikeInput.HandBrake);
    in.Field("SteeringLeft", bikeInput.SteeringLeft);
    in.Field("SteeringRight", bikeInput.SteeringRight);
    in.Field("Wheelie", bikeInput.Wheelie);
    in.EndGroup();

    const BikeReferences& r = bikeReferences;
    // Not every entry has to be set. hasRequiredReferences asks for Rotator, WheelieTransform,
    // LeanTransform, both wheels and their parents, BikeSteering and BikeRb; an empty one of those
    // keeps Update and FixedUpdate from running their steps, while the others are not part of that
    // test.
    in.BeginGroup("bikeReferences");
    Reference(in, "Rotator", r.Rotator);
    Reference(in, "WheelieTransform", r.WheelieTransform);
    Reference(in, "LeanTransform", r.LeanTransform);
    Reference(in, "FrontWheelParent", r.FrontWheelParent);
    Reference(in, "RearWheelParent", r.RearWheelParent);
    Reference(in, "FrontWheel", r.FrontWheel);
    Reference(in, "RearWheel", r.RearWheel);
    Reference(in, "BikeSteering", r.BikeSteering);
    Reference(in, "BikeSteeringParent", r.BikeSteeringParent);
    Reference(in, "SteeringMeshes", r.SteeringMeshes);
    Reference(in, "BikeModel", r.BikeModel);
    Reference(in, "BodyMesh", r.BodyMesh);
    Reference(in, "BikeRb", r.BikeRb);
    Reference(in, "collider", r.collider);
    Reference(in, "skidmarksPrefab", r.skidmarksPrefab);
    Reference(in, "tireSmokePrefab", r.tireSmokePrefab);
    Reference(in, "BikerAnimationTargets", r.BikerAnimationTargets);
    Reference(in, "cameraController", r.cameraController);
    in.EndGroup();

    const BikeGeometry& g = bikeGeometry;
    in.BeginGroup("bikeGeometry");
    in.Field("FrontWheelRadius", g.FrontWheelRadius);
    in.Field("FrontWheelWidth", g.FrontWheelWidth);
    in.Field("RearWheelRadius", g.RearWheelRadius);
    in.Field("RearWheelWidth", g.RearWheelWidth);
    // Angles appear as authored, including one that Start has warned about as unusable.
    in.Field("FrontWheelAngle", g.FrontWheelAngle);
    in.Field("RearWheelAngle", g.RearWheelAngle);
    in.EndGroup();

    const BikeSuspension& su = bikeSuspension;
    in.BeginGroup("bikeSuspension");
    in.Field("SpringForce", su.SpringForce);
    in.Field("DamperForce", su.DamperForce);
    in.Field("groundStickFactor", su.groundStickFactor);
    in.Field("MaxCompression", su.MaxCompression);
    in.EndGroup();

    const BikeSettings& s = bikeSettings;
    in.BeginGroup("bikeSettings");
    // The mask is listed as its raw value, not as layer names.
    in.Field("drivableLayerMask", s.drivableLayerMask.value);
    in.Field("maxSpeed", s.maxSpeed);
    in.Field("reverseMaxSpeed", s.reverseMaxSpeed);
    in.Field("acceleration", s.acceleration);
    in.Field("reverseAcceleration", s.reverseAcceleration);
    in.Field("deceleration", s.deceleration);
    in.Field("handBrakeDeceleration", s.handBrakeDeceleration);
    in.Field("maxTurnAngle", s.maxTurnAngle);
    in.Field("useLerpTurning", s.useLerpTurning);
    in.Field("turnLerpSpeed", s.turnLerpSpeed);
    in.Field("steeringAnimationSpeed", s.steeringAnimationSpeed);
    in.Field("canSteerInAir", s.canSteerInAir);
    // When this is off, RunFrame skips the leaning step for a steered bike in the air; with no
    // steering the step still runs, towards 0.
    in.Field("canLeanInAir", s.canLeanInAir);
    in.Field("turnSpeedInAir", s.turnSpeedInAir);
    in.Field("maxLeanAngle", s.maxLeanAngle);
    in.Field("leaningAnimationSpeed", s.leaningAnimationSpeed);
    in.Field("frictionCoefficient", s.frictionCoefficient);
    in.Field("driftFrictionFactor", s.driftFrictionFactor);
    in.Field("driftTurnFactor", s.driftTurnFactor);
    in.Field("rollingResistance", s.rollingResistance);
    in.Field("gravity", s.gravity);
    in.Field("burnoutRotationSpeed", s.burnoutRotationSpeed);
    in.Field("burnoutSmoothness", s.burnoutSmoothness);
    in.Field("maxWheelieAngle", s.maxWheelieAngle);
    in.Field("wheelieAnimationSpeed", s.wheelieAnimationSpeed);
    in.Field("alignRotatorSpeed_Ground", s.alignRotatorSpeed_Ground);
    in.Field("alignRotatorSpeed_Air", s.alignRotatorSpeed_Air);
    in.EndGroup();

    const BikeCurves& c = bikeCurves;
    in.BeginGroup("bikeCurves");
    Curve(in, "AccelerationCurve", c.AccelerationCurve);
    Curve(in, "ReverseAccelerationCurve", c.ReverseAccelerationCurve);
    Curve(in, "SteeringCurve", c.SteeringCurve);
    Curve(in, "FrictionCurve", c.FrictionCurve);
    Curve(in, "LeanCurve", c.LeanCurve);
    in.EndGroup();

    const BikeAudio& au = bikeAudio;
    in.BeginGroup("bikeAudio");
    // The three sources may be empty: ReportMissingReferences names them, but the bike rides
    // without them.
    Reference(in, "engineSound", au.engineSound);
    Reference(in, "gearShiftSound", au.gearShiftSound);
    in.Field("minPitch", au.minPitch);
    in.Field("maxPitch", au.maxPitch);
    Reference(in, "SkidSound", au.SkidSound);
    in.EndGroup();

    // The span takes its length from the container, so gears added or removed need no change here.
    in.Field("gearSpeeds", std::span<const int>(gearSpeeds));
    // Differs from currentGearTemp further down: setCurrntGearProperty writes only that one.
    in.Field("currentGear", currentGear);

    // Only listener counts are listed; 0 means that nothing reacts to the event.
    in.BeginGroup("bikeEvents");
    in.Field("OnTakeOff", Listeners(bikeEvents.OnTakeOff));
    in.Field("OnGrounded", Listeners(bikeEvents.OnGrounded));
    in.Field("OnGearChange", Listeners(bikeEvents.OnGearChange));
    in.EndGroup();

    InspectState(in);
}

// The values come from different moments: localBikeVelocity dates from the last physics step,
// CurrentSteerInput from the last frame. Two neighbouring fields therefore need not describe the
// same instant.
void TorvikBikeControllerPro::InspectState(engine::Inspector& in) {
    // Start computes the two probe lengths and the wheelbase from the geometry and the wheels'
    // positions at that time, so before Start they show their initial values.
    in.Field("maxFrontRaycastDistance", maxFrontRaycastDistance);
    in.Field("maxRearRaycastDistance", maxRearRaycastDistance);
    in.Field("wheelbase", wheelbase);
    in.Field("snapDistance", snapDistance);
    in.Field("groundNormal", groundNormal);
    in.Field("groundNormal_front", groundNormal_front);
    in.Field("groundNormal_rear", groundNormal_rear);
    in.Field("projectedBikeForward", projectedBikeForward);
    in.Field("projectedBikeUp", projectedBikeUp);
    in.Field("projectedForwardOffsetAngle", projectedForwardOffsetAngle);
    Hit(in, "frontWheelHit", frontWheelHit);
    Hit(in, "rearWheelHit", rearWheelHit);
    in.Field("bikeIsGrounded", bikeIsGrounded);
    in.Field("frontWheelIsGrounded", frontWheelIsGrounded);
    in.Field("rearWheelIsGrounded", rearWheelIsGrounded);
    in.Field("isDoingWheelie", isDoingWheelie);
    // False after StopBike, but also during the 0.3 s pause of a gear change; the flag alone does
    // not tell which.
    in.Field("canAccelerate", canAccelerate);
    in.Field("compression_f", compression_f);
    in.Field("compression_r", compression_r);
    in.Field("compression_Total", compression_Total);
    // Assigned like a plain field in RunPhysicsStep but read through a call. It is in the
    // Rotator's axes, so a positive z means rolling forward.
    in.Field("localBikeVelocity", localBikeVelocity());
    in.Field("CurrentSteerInput", CurrentSteerInput());
    // Empty when Awake had no prefab to copy, or when the copy carried no SkidmarkController.
    Reference(in, "skidmarkController", skidmarkController());
    Reference(in, "tireSmoke_ps", tireSmoke_ps);
    in.Field("wasGrounded", wasGrounded);
    in.Field("bikeSnappedToGround", bikeSnappedToGround);
    in.Field("compressionForSnap", compressionForSnap);
    in.Field("isApplyingBrake", isApplyingBrake);
    in.Field("isApplyingHandBrake", isApplyingHandBrake);
    in.Field("currentSteerAngle", currentSteerAngle);
    in.Field("steerSmoother", steerSmoother);
    in.Field("isDoingBurnout", isDoingBurnout());
    in.Field("isBournoutRotating", isBournoutRotating);
    in.Field("burnoutLerp", burnoutLerp);
    in.Field("rotationAmount", rotationAmount);
    in.Field("rotationDirection", rotationDirection);
    in.Field("leanSmoother", leanSmoother);
    in.Field("currentLeanAngle", currentLeanAngle());
    in.Field("currentGearTemp", currentGearTemp);
    in.Field("CurrntGearProperty", CurrntGearProperty());
    in.Field("forwardSlip_frontWheel", forwardSlip_frontWheel);
    in.Field("forwardSlip_rearWheel", forwardSlip_rearWheel);
    in.Field("sideSlip_frontWheel", sideSlip_frontWheel);
    in.Field("sideSlip_rearWheel", sideSlip_rearWheel);
    in.Field("TotalSlip_frontWheel", TotalSlip_frontWheel);
    in.Field("TotalSlip_rearWheel", TotalSlip_rearWheel);
    // Links returned by AddSkidMark: -1 when the wheel has no running strip, otherwise a ring slot
    // from 0 to 2047.
    in.Field("skidmarkIndexFront", skidmarkIndexFront);
    in.Field("skidmarkIndexRear", skidmarkIndexRear);
}

}  // namespace Torvik_Pro
