#pragma once
// One bike's camera rig: a set of virtual cameras of which one is live. It detaches from the
// bike when created (so it doesn't inherit the bike's lean and bounce), switches to the next
// camera on a key or an on-screen hold button (once per press), shakes the live camera above a
// speed threshold and widens the field of view with speed.
//
// The crash ragdoll retargets the rig: SetCameratarget(hips, hips) on a crash, then
// resetCameratarget() when the bike is back, which restores each camera's authored targets.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/key_code.h"

namespace engine {
class Transform;
class VirtualCamera;
class VirtualCameraNoise;
}  // namespace engine

namespace Torvik_Pro {

class TorvikBikeControllerPro;
class UiButton_Torvik_Pro;

class CameraController final : public engine::Component {
public:
    // ---- authored ----
    std::vector<engine::Ref<engine::VirtualCamera>> cameras;  // at least one
    engine::Ref<TorvikBikeControllerPro> bikeController;
    float speedThresholdForShake = 50.0f;  // m/s
    float shakeAmplitude = 1.2f;           // noise amplitude gain at full shake
    float shakeFrequency = 2.0f;           // noise frequency gain at full shake
    engine::KeyCode switchCameraKey = engine::KeyCode::C;
    engine::Ref<UiButton_Torvik_Pro> switchCameraButton;  // may be empty
    float minFOV = 60.0f;       // degrees, at standstill
    float maxFOV = 80.0f;       // degrees, at the bike's top speed
    float FOV_smoother = 5.0f;  // per second

    // ---- state ----
    std::vector<engine::Ref<engine::VirtualCameraNoise>> cameraNoise;  // null where a camera has none
    int currentCameraIndex = 0;
    bool isShaking = false;
    std::vector<engine::Ref<engine::Transform>> initialCameraFollowTargets;
    std::vector<engine::Ref<engine::Transform>> initialCameraLookAtTargets;
    float smoothFOV = 60.0f;

    // ---- operations ----
    // Live camera off, the next one (wrapping) on, then the shake stops.
    void SwitchCamera();
    // Every camera gets the look-at target, then the follow target; the shake stops.
    void SetCameratarget(engine::Transform* followTarget, engine::Transform* lookAtTarget);
    // Every camera gets back the targets it had when the rig started; the shake stops.
    void resetCameratarget();
    void UpdateShake(float bikeSpeed);
    void StopShake();
    void UpdateFOV(float bikeSpeed);
    static std::string RemovePrefix(const std::string& originalName, const std::string& prefix);

    // The camera at currentCameraIndex, or null when there is none there.
    engine::VirtualCamera* liveCamera() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    bool warnedNoCameras_ = false;
    // The switch button and its hold count as last seen: a new hold is a press.
    const UiButton_Torvik_Pro* lastButton_ = nullptr;
    int lastHoldCount_ = 0;
};

}  // namespace Torvik_Pro
