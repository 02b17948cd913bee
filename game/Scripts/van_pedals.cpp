#include "game/Scripts/van_pedals.h"

#include "engine/input/input.h"
#include "engine/packages/vehicle_controller.h"
#include "game/bike/ui_button_torvik_pro.h"

namespace {

bool Held(const engine::Ref<Torvik_Pro::UiButton_Torvik_Pro>& button) {
    const Torvik_Pro::UiButton_Torvik_Pro* b = button.get();
    return b && b->isPressed;
}

}  // namespace

// The pedals own the input: the controller's own key reading would overwrite them at its next
// physics step, so the vans leave it off and the keys are read here beside the buttons.
void VanPedals::Update() {
    engine::VehicleController* car = vehicle.get();
    if (!car || !car->canControl) return;
    using engine::Input;
    using engine::KeyCode;
    const bool up = Held(throttleButton) || (useKeys && (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)));
    const bool down = Held(brakeButton) || (useKeys && (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)));
    const bool left =
        Held(steerLeftButton) || (useKeys && (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)));
    const bool right =
        Held(steerRightButton) || (useKeys && (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)));
    engine::VehicleInput& in = car->input;
    in.throttle = up ? 1.0f : 0.0f;
    in.brake = down ? 1.0f : 0.0f;
    in.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    in.handBrake = Held(handBrakeButton) || (useKeys && Input::GetKey(KeyCode::Space));
}

void VanPedals::Inspect(engine::Inspector& in) {
    in.Field("vehicle", vehicle, engine::Required);
    in.Field("useKeys", useKeys);
    in.Field("throttleButton", throttleButton);
    in.Field("brakeButton", brakeButton);
    in.Field("steerLeftButton", steerLeftButton);
    in.Field("steerRightButton", steerRightButton);
    in.Field("handBrakeButton", handBrakeButton);
}
