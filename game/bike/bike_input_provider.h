#pragma once
// Reads a bike's six inputs (throttle, reverse, hand brake, steer left, steer right, wheelie)
// every frame from its keys and on-screen hold buttons and writes them into the controller's
// input record. A key or a button held gives 1; an unset key is never held and an empty button
// never pressed. While the provider is disabled it writes nothing, so the controller keeps the
// values last written (the gameplay scene holds an out-of-fuel bike by its damping meanwhile).
#include "engine/core/component.h"
#include "engine/input/key_code.h"

namespace Torvik_Pro {

class TorvikBikeControllerPro;
class UiButton_Torvik_Pro;

class BikeInputProvider final : public engine::Component {
public:
    engine::Ref<TorvikBikeControllerPro> torvikBikeControllerPro;
    engine::KeyCode AccelerateKey = engine::KeyCode::None;
    engine::KeyCode ReverseKey = engine::KeyCode::None;
    engine::KeyCode HandBrakeKey = engine::KeyCode::None;
    engine::KeyCode SteeringLeftKey = engine::KeyCode::None;
    engine::KeyCode SteeringRightKey = engine::KeyCode::None;
    engine::KeyCode WheelieKey = engine::KeyCode::None;
    engine::Ref<UiButton_Torvik_Pro> AccelerateButton;
    engine::Ref<UiButton_Torvik_Pro> ReverseButton;
    engine::Ref<UiButton_Torvik_Pro> HandBrakeButton;
    engine::Ref<UiButton_Torvik_Pro> SteeringLeftButton;
    engine::Ref<UiButton_Torvik_Pro> SteeringRightButton;
    engine::Ref<UiButton_Torvik_Pro> WheelieButton;
    float Accelerate = 0;
    float Reverse = 0;
    float HandBrake = 0;
    float SteeringLeft = 0;
    float SteeringRight = 0;
    float Wheelie = 0;

    // Reads the six inputs and writes them into the controller.
    void SetPlayerInput();
    // The standard keyboard set: W, S, Space, A, D, LeftShift.
    void setDefaultInput();

    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    bool warnedNoController_ = false;
};

}  // namespace Torvik_Pro
