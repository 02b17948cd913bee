// The controller's fields under their own names, one group per nested record, for the debug
// inspector and the world dump.
#include <span>
#include <vector>

#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

namespace {

// Adds the persistent and the runtime listeners, since either count alone would leave some out.
int Listeners(const engine::Event<>& e) { return e.GetPersistentEventCount() + e.runtimeListenerCount(); }

// Writes one wheel's hit as a group of its own, so the front and the rear can use the same three
// field names without clashing.
void Hit(engine::Inspector& in, std::string_view name, const TorvikBikeControllerPro::WheelHit& h) {
    in.BeginGroup(name);
    in.Field("distance", h.distance);
    in.Field("point", h.point);
    in.Field("normal", h.normal);
    in.EndGroup();
}

}  // namespace

// Groups follow the nested records, and each BeginGroup needs its EndGroup before the next one
// starts, or later fields would land inside the wrong group.
void TorvikBikeControllerPro::Inspect(engine::Inspector& in) {
    in.BeginGroup("bikeInput");
    in.Field("Accelerate", bikeInput.Accelerate);
    in.Field("Reverse", bikeInput.Reverse);
    in.Field("HandBrake", bikeInput.HandBrake);
    in.Field("SteeringLeft", bikeInput.SteeringLeft);
    in.Field("SteeringRight", bikeInput.SteeringRight);
    in.Field("Wheelie", bikeInput.Wheelie);
    in.EndGroup();

    const BikeReferences& r = bikeReferences;
    in.BeginGroup("bikeReferences");
    // The nine references marked as required in this group are the ones hasRequiredReferences
    // tests. Keep the two lists and the one in ReportMissingReferences in step: without any of
    // these nine, Update and FixedUpdate return before doing any work.
    in.Field("Rotator", r.Rotator, engine::Required);
    in.Field("WheelieTransform", r.WheelieTransform, engine::Required);
    in.Field("LeanTransform", r.LeanTransform, engine::Required);
    in.Field("FrontWheelParent", r.FrontWheelParent, engine::Required);
    in.Field("RearWheelParent", r.RearWheelParent, engine::Required);
    in.Field("FrontWheel", r.FrontWheel, engine::Required);
    in.Field("RearWheel", r.RearWheel, engine::Required);
    in.Field("BikeSteering", r.BikeSteering, engine::Required);
    // The entries without the required mark do not hold the bike back.
    in.Field("BikeSteeringParent", r.BikeSteeringParent);
    in.Field("SteeringMeshes", r.SteeringMeshes);
    in.Field("BikeModel", r.BikeModel);
    in.Field("BodyMesh", r.BodyMesh);
    in.Field("BikeRb", r.BikeRb, engine::Required);
    in.Field("collider", r.collider);
    // Read in Awake, where an empty prefab costs a warning and leaves the bike without marks. The
    // smoke prefab below is handled the same way.
    in.Field("skidmarksPrefab", r.skidmarksPrefab);
    in.Field("tireSmokePrefab", r.tireSmokePrefab);
    in.Field("BikerAnimationTargets", r.BikerAnimationTargets);
    in.Field("cameraController", r.cameraController);
    in.EndGroup();

    // Changing these while the bike runs has only a partial effect. Start turns radius and angle
    // into the probe lengths once and copies RearWheelWidth to the skid marks once, while
    // ProbeWheels reads radius and angle afresh each frame.
    const BikeGeometry& g = bikeGeometry;
    in.BeginGroup("bikeGeometry");
    in.Field("FrontWheelRadius", g.FrontWheelRadius);
    in.Field("FrontWheelWidth", g.FrontWheelWidth);
    in.Field("RearWheelRadius", g.RearWheelRadius);
    in.Field("RearWheelWidth", g.RearWheelWidth);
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
    // The mask is shown as its raw number, one bit per layer.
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
    // Matters only while steering off the ground: RunFrame then skips the lean step if this is
    // false. With no steering it still calls the lean step with 0, in the air too.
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
    in.Field("AccelerationCurve", c.AccelerationCurve);
    in.Field("ReverseAccelerationCurve", c.ReverseAccelerationCurve);
    in.Field("SteeringCurve", c.SteeringCurve);
    in.Field("FrictionCurve", c.FrictionCurve);
    in.Field("LeanCurve", c.LeanCurve);
    in.EndGroup();

    const BikeAudio& au = bikeAudio;
    in.BeginGroup("bikeAudio");
    // Required here has a milder meaning than for the references: a missing sound is logged as an
    // error, but the bike rides on without it.
    in.Field("engineSound", au.engineSound, engine::Required);
    in.Field("gearShiftSound", au.gearShiftSound, engine::Required);
    in.Field("minPitch", au.minPitch);
    in.Field("maxPitch", au.maxPitch);
    in.Field("SkidSound", au.SkidSound, engine::Required);
    in.EndGroup();

    // The span views the gear list in place, so showing it makes no copy.
    in.Field("gearSpeeds", std::span<const int>(gearSpeeds));
    in.Field("currentGear", currentGear);

    in.BeginGroup("bikeEvents");
    // An event has no value to show, so its number of listeners stands in. A 0 tells that nobody
    // would hear it.
    in.Field("OnTakeOff", Listeners(bikeEvents.OnTakeOff));
    in.Field("OnGrounded", Listeners(bikeEvents.OnGrounded));
    in.Field("OnGearChange", Listeners(bikeEvents.OnGearChange));
    in.EndGroup();

    // Comes last and outside any group, so the running state appears at the top level below the
    // authored records.
    InspectState(in);
}

void TorvikBikeControllerPro::InspectState(engine::Inspector& in) {
    // Both lengths are worked out in Start, from wheel radius and angle, and are not refreshed by
    // the frame or physics steps shown in the controller's main file.
    in.Field("maxFrontRaycastDistance", maxFrontRaycastDistance);
    in.Field("maxRearRaycastDistance", maxRearRaycastDistance);
    // The straight distance between the wheels as they stood in Start. A value of 0.0001 or less
    // brings a warning there that the bike cannot turn.
    in.Field("wheelbase", wheelbase);
    in.Field("snapDistance", snapDistance);
    in.Field("groundNormal", groundNormal);
    in.Field("groundNormal_front", groundNormal_front);
    in.Field("groundNormal_rear", groundNormal_rear);
    in.Field("projectedBikeForward", projectedBikeForward);
    in.Field("projectedBikeUp", projectedBikeUp);
    in.Field("projectedForwardOffsetAngle", projectedForwardOffsetAngle);
    // Read each hit together with the grounded flag of its wheel below: ProbeWheels passes both to
    // the same call.
    Hit(in, "frontWheelHit", frontWheelHit);
    Hit(in, "rearWheelHit", rearWheelHit);
    in.Field("bikeIsGrounded", bikeIsGrounded);
    in.Field("frontWheelIsGrounded", frontWheelIsGrounded);
    in.Field("rearWheelIsGrounded", rearWheelIsGrounded);
    in.Field("isDoingWheelie", isDoingWheelie);
    // False does not have to mean StopBike was called: a gear shift also clears it, for about 0.3
    // s.
    in.Field("canAccelerate", canAccelerate);
    in.Field("compression_f", compression_f);
    in.Field("compression_r", compression_r);
    in.Field("compression_Total", compression_Total);
    // Velocity in the Rotator's frame, so z is the speed along the heading. It is taken at the
    // start of a physics step and can be older than the frame values around it.
    in.Field("localBikeVelocity", localBikeVelocity());
    // One of -1, 0 or 1: left, none or both, right.
    in.Field("CurrentSteerInput", CurrentSteerInput());
    // Null when the prefab was empty or its copy had no SkidmarkController.
    in.Field("skidmarkController", skidmarkController());
    in.Field("tireSmoke_ps", tireSmoke_ps);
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
    // The value setCurrntGearProperty last stored; it is written even when the shift brings no
    // sound or drive cut.
    in.Field("currentGearTemp", currentGearTemp);
    in.Field("CurrntGearProperty", CurrntGearProperty());
    in.Field("forwardSlip_frontWheel", forwardSlip_frontWheel);
    in.Field("forwardSlip_rearWheel", forwardSlip_rearWheel);
    in.Field("sideSlip_frontWheel", sideSlip_frontWheel);
    in.Field("sideSlip_rearWheel", sideSlip_rearWheel);
    in.Field("TotalSlip_frontWheel", TotalSlip_frontWheel);
    in.Field("TotalSlip_rearWheel", TotalSlip_rearWheel);
    // Each wheel's link into the ring of skid-mark sections; -1 means its next point starts a new
    // strip.
    in.Field("skidmarkIndexFront", skidmarkIndexFront);
    in.Field("skidmarkIndexRear", skidmarkIndexRear);
}

}  // namespace Torvik_Pro
