/*
 * Runs a bike's cameras from one per-frame path: Update first handles a switch request, then turns
 * the bike's speed into shake and field of view for the camera that is live. Start lines up the
 * noise and original-target lists with the camera list, so one index reads all of them. Switching,
 * retargeting and restoring targets each finish by zeroing the shake, and Update starts it again
 * while the speed still calls for it. Empty camera slots, cameras without noise and a missing bike
 * are passed over.
 */
#include "game/bike/camera_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_noise.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "game/bike/ui_button_torvik_pro.h"

namespace Torvik_Pro {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

namespace {
constexpr const char* kBikePrefix = "Torvik_Pro";

bool InRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

// Strips one leading prefix, so "Torvik_ProRed" becomes "Red". A name shorter than the prefix
// compares unequal and comes back unchanged.
std::string CameraController::RemovePrefix(const std::string& originalName, const std::string& prefix) {
    if (originalName.compare(0, prefix.size(), prefix) == 0) return originalName.substr(prefix.size());
    return originalName;
}

// Null has two causes, an index outside the list or an empty slot at it, so callers test the
// result.
engine::VirtualCamera* CameraController::liveCamera() const {
    return InRange(currentCameraIndex, cameras.size()) ? cameras[static_cast<size_t>(currentCameraIndex)].get()
                                                        : nullptr;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void CameraController::Awake() {
    // Free of the bike, so the view doesn't lean, pitch and bounce with it.
    transform()->SetParent(nullptr, true);
    // UpdateFOV eases onward from this value, so with a minFOV other than 60 the view glides there
    // over the first frames.
    smoothFOV = 60.0f;
    if (TorvikBikeControllerPro* bike = bikeController.get()) {
        gameObject()->setName("CameraController_" + RemovePrefix(bike->gameObject()->name(), kBikePrefix));
    } else {
        engine::Log::Warning(engine::Log::Str("CameraController '", gameObject()->name(),
                                              "' has no bike controller; it keeps its name"));
    }
}

void CameraController::Start() {
    const size_t n = cameras.size();
    // Sized before the early return below, and filled with nulls, so slot i belongs to camera i
    // even where that camera is empty.
    cameraNoise.assign(n, nullptr);
    initialCameraFollowTargets.assign(n, nullptr);
    initialCameraLookAtTargets.assign(n, nullptr);
    if (n == 0) {
        engine::Log::Warning(engine::Log::Str("CameraController '", gameObject()->name(),
                                              "' has no cameras; it will not switch, shake or zoom"));
        // SwitchCamera shares this flag, so a later key press does not log the same lack again.
        warnedNoCameras_ = true;
        return;
    }
    if (!InRange(currentCameraIndex, n)) {
        engine::Log::Warning(engine::Log::Str("CameraController '", gameObject()->name(), "': camera index ",
                                              currentCameraIndex, " is outside its ", static_cast<int>(n),
                                              " cameras; starting with the first"));
        currentCameraIndex = 0;
    }
    for (size_t i = 0; i < n; ++i) {
        engine::VirtualCamera* cam = cameras[i].get();
        if (!cam) continue;
        cam->gameObject()->SetActive(static_cast<int>(i) == currentCameraIndex);
        cameraNoise[i] = cam->GetNoise();
        // These become the targets that resetCameratarget gives back, so they must be read before
        // SetCameratarget replaces them.
        initialCameraFollowTargets[i] = cam->follow();
        initialCameraLookAtTargets[i] = cam->lookAt();
    }
}

void CameraController::Update() {
    const bool keyPressed = engine::Input::GetKeyDown(switchCameraKey);
    // The button switches once per press, like the key. Switching in every frame it is held
    // would flick through the cameras for as long as a finger rests on it, and a tap would
    // land on whichever camera the count of its frames happened to reach. A press is a hold
    // that began since the last frame, so a tap shorter than a frame counts too.
    const UiButton_Torvik_Pro* button = switchCameraButton.get();
    const int holds = button ? button->holdCount() : 0;
    // Counts are compared only for the same button; a newly assigned one just has its count
    // recorded this frame. A count going from 3 to 4 switches once, staying at 4 does nothing, and
    // 4 to 6 within one frame is still one switch.
    const bool buttonPressed = button == lastButton_ && holds != lastHoldCount_;
    lastButton_ = button;
    lastHoldCount_ = holds;
    if (keyPressed || buttonPressed) SwitchCamera();

    TorvikBikeControllerPro* bike = bikeController.get();
    float speed = bike ? bike->localBikeVelocity().magnitude() : 0.0f;
    // smoothFOV is built from its own previous value, so a single non-finite speed would otherwise
    // stay in it for good.
    if (!std::isfinite(speed)) speed = 0.0f;

    // A disabled bike stops the shake, though its speed still drives the field of view. The null
    // test matters when the threshold is negative, because a missing bike counts as speed 0.
    if (speed > speedThresholdForShake && bike && bike->isActiveAndEnabled()) {
        UpdateShake(speed);
    } else if (isShaking) {
        StopShake();
    }
    UpdateFOV(speed);
}

// ---- operations --------------------------------------------------------------------------------

void CameraController::SwitchCamera() {
    const size_t n = cameras.size();
    if (n == 0) {
        if (!warnedNoCameras_)
            engine::Log::Warning(engine::Log::Str("CameraController '", gameObject()->name(),
                                                  "' has no cameras to switch to"));
        warnedNoCameras_ = true;
        return;
    }
    // Must come before the index moves, since liveCamera looks the camera up by that index.
    if (engine::VirtualCamera* live = liveCamera()) live->gameObject()->SetActive(false);
    // With three cameras the index runs 0, 1, 2, 0; an index outside the list restarts at 0.
    currentCameraIndex = InRange(currentCameraIndex, n) ? (currentCameraIndex + 1) % static_cast<int>(n) : 0;
    if (engine::VirtualCamera* next = liveCamera()) next->gameObject()->SetActive(true);
    // UpdateShake writes only to the current camera, so the one just left would keep its last
    // gains.
    StopShake();
}

// Retargets the inactive cameras too, so switching during a crash still shows the new target.
void CameraController::SetCameratarget(engine::Transform* followTarget, engine::Transform* lookAtTarget) {
    for (const auto& ref : cameras) {
        if (engine::VirtualCamera* cam = ref.get()) {
            cam->setLookAt(lookAtTarget);
            cam->setFollow(followTarget);
        }
    }
    StopShake();
}

void CameraController::resetCameratarget() {
    for (size_t i = 0; i < cameras.size(); ++i) {
        engine::VirtualCamera* cam = cameras[i].get();
        if (!cam) continue;
        // Before the rig has started nothing was recorded: leave that camera as it is.
        if (i < initialCameraFollowTargets.size()) cam->setFollow(initialCameraFollowTargets[i].get());
        if (i < initialCameraLookAtTargets.size()) cam->setLookAt(initialCameraLookAtTargets[i].get());
    }
    StopShake();
}

void CameraController::UpdateShake(float bikeSpeed) {
    // Set even when the live camera has no noise, so Update still calls StopShake once the speed
    // drops.
    isShaking = true;
    engine::VirtualCameraNoise* noise =
        InRange(currentCameraIndex, cameraNoise.size()) ? cameraNoise[static_cast<size_t>(currentCameraIndex)].get()
                                                        : nullptr;
    if (!noise) return;
    const TorvikBikeControllerPro* bike = bikeController.get();
    const float topSpeed = bike ? bike->bikeSettings.maxSpeed : speedThresholdForShake;
    float t = 0.0f;
    // With a threshold of 50 and a top speed of 100, a speed of 75 gives t = 0.5, hence gains of
    // 0.6 and 1.0 at the default settings. Equal values would divide by zero and leave t at 0, as
    // does a missing bike; a top speed below the threshold gives a negative ratio, clamped to 0.
    if (speedThresholdForShake != topSpeed)
        t = Clamp((bikeSpeed - speedThresholdForShake) / (topSpeed - speedThresholdForShake), 0.0f, 1.0f);
    if (!std::isfinite(t)) t = 0.0f;
    noise->amplitudeGain = shakeAmplitude * t;
    noise->frequencyGain = shakeFrequency * t;
}

void CameraController::StopShake() {
    isShaking = false;
    for (const auto& ref : cameraNoise) {
        if (engine::VirtualCameraNoise* noise = ref.get()) {
            noise->amplitudeGain = 0.0f;
            noise->frequencyGain = 0.0f;
        }
    }
}

void CameraController::UpdateFOV(float bikeSpeed) {
    const TorvikBikeControllerPro* bike = bikeController.get();
    const float topSpeed = bike ? bike->bikeSettings.maxSpeed : 0.0f;
    // A missing bike or a zero top speed gives 0, which eases the view back to minFOV.
    float t = topSpeed == 0.0f ? 0.0f : Clamp01(bikeSpeed / topSpeed);
    if (!std::isfinite(t)) t = 0.0f;
    const float goal = minFOV + (maxFOV - minFOV) * t;
    // At the default rate of 5, a 0.02 s frame covers a tenth of the gap: from 60 toward 70 gives
    // 61. Without the clamp, a frame longer than 0.2 s would overshoot the goal.
    const float step = Clamp01(world().time().deltaTime * FOV_smoother);
    smoothFOV += (goal - smoothFOV) * step;
    // The eased value belongs to the rig, not to a camera, so a newly switched camera takes over
    // the current zoom without a jump.
    if (engine::VirtualCamera* live = liveCamera()) live->lens.fieldOfView = smoothFOV;
}

// ---- inspection --------------------------------------------------------------------------------

void CameraController::Inspect(engine::Inspector& in) {
    in.Field("cameras", cameras, engine::Required);
    in.Field("bikeController", bikeController, engine::Required);
    in.Field("speedThresholdForShake", speedThresholdForShake);
    in.Field("shakeAmplitude", shakeAmplitude);
    in.Field("shakeFrequency", shakeFrequency);
    in.Field("switchCameraKey", switchCameraKey);
    in.Field("switchCameraButton", switchCameraButton);
    in.Field("minFOV", minFOV);
    in.Field("maxFOV", maxFOV);
    in.Field("FOV_smoother", FOV_smoother);
    in.Field("cameraNoise", cameraNoise);
    // Start keeps this value when it is in range, so it also selects the first live camera.
    in.Field("currentCameraIndex", currentCameraIndex);
    in.Field("isShaking", isShaking);
    in.Field("initialCameraFollowTargets", initialCameraFollowTargets);
    in.Field("initialCameraLookAtTargets", initialCameraLookAtTargets);
    in.Field("smoothFOV", smoothFOV);
}

}  // namespace Torvik_Pro
