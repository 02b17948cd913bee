/*
 * Samples keys and on-screen buttons once per Update and copies the results into the bike
 * controller's `bikeInput`, where the controller's steps read them. The provider's own fields are
 * refreshed first, so they stay current even when there is no controller to receive them.
 */
#include "game/bike/bike_input_provider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "game/bike/ui_button_torvik_pro.h"

namespace Torvik_Pro {

namespace {
// The result is 0 or 1, never between, and holding key and button together still gives 1.
float Read(engine::KeyCode key, const engine::Ref<UiButton_Torvik_Pro>& button) {
    if (engine::Input::GetKey(key)) return 1.0f;
    const UiButton_Torvik_Pro* b = button.get();
    return (b && b->isPressed) ? 1.0f : 0.0f;
}
}  // namespace

void BikeInputProvider::SetPlayerInput() {
    Accelerate = Read(AccelerateKey, AccelerateButton);
    Reverse = Read(ReverseKey, ReverseButton);
    HandBrake = Read(HandBrakeKey, HandBrakeButton);
    // Left and right are kept apart and do not cancel here: with both held, both are 1. Accelerate
    // and Reverse may also be 1 together, which the controller's burnout step takes as its signal.
    SteeringLeft = Read(SteeringLeftKey, SteeringLeftButton);
    SteeringRight = Read(SteeringRightKey, SteeringRightButton);
    Wheelie = Read(WheelieKey, WheelieButton);

    TorvikBikeControllerPro* bike = torvikBikeControllerPro.get();
    if (!bike) {
        // This runs every frame, so the flag limits the warning to one per provider.
        if (!warnedNoController_) {
            warnedNoController_ = true;
            engine::Log::Warning("BikeInputProvider on '" + gameObject()->name() +
                                 "' has no bike controller; its input goes nowhere");
        }
        return;
    }
    TorvikBikeControllerPro::BikeInput& in = bike->bikeInput;
    in.Accelerate = Accelerate;
    in.Reverse = Reverse;
    in.HandBrake = HandBrake;
    in.SteeringLeft = SteeringLeft;
    in.SteeringRight = SteeringRight;
    in.Wheelie = Wheelie;
}

// Replaces the six keys only; the button references stay as they are.
void BikeInputProvider::setDefaultInput() {
    AccelerateKey = engine::KeyCode::W;
    ReverseKey = engine::KeyCode::S;
    HandBrakeKey = engine::KeyCode::Space;
    SteeringLeftKey = engine::KeyCode::A;
    SteeringRightKey = engine::KeyCode::D;
    WheelieKey = engine::KeyCode::LeftShift;
}

void BikeInputProvider::Update() { SetPlayerInput(); }

void BikeInputProvider::Inspect(engine::Inspector& in) {
    in.Field("torvikBikeControllerPro", torvikBikeControllerPro, engine::Required);
    in.Field("AccelerateKey", AccelerateKey);
    in.Field("ReverseKey", ReverseKey);
    in.Field("HandBrakeKey", HandBrakeKey);
    in.Field("SteeringLeftKey", SteeringLeftKey);
    in.Field("SteeringRightKey", SteeringRightKey);
    in.Field("WheelieKey", WheelieKey);
    in.Field("AccelerateButton", AccelerateButton);
    in.Field("ReverseButton", ReverseButton);
    in.Field("HandBrakeButton", HandBrakeButton);
    in.Field("SteeringLeftButton", SteeringLeftButton);
    in.Field("SteeringRightButton", SteeringRightButton);
    in.Field("WheelieButton", WheelieButton);
    // These six are results, not settings: the next Update overwrites a value entered here.
    in.Field("Accelerate", Accelerate);
    in.Field("Reverse", Reverse);
    in.Field("HandBrake", HandBrake);
    in.Field("SteeringLeft", SteeringLeft);
    in.Field("SteeringRight", SteeringRight);
    in.Field("Wheelie", Wheelie);
}

}  // namespace Torvik_Pro
