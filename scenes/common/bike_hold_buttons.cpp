/*
 * Copies six button pointers into a bike's input, nulls included, so a second call with another
 * set replaces the earlier wiring in full.
 */
#include "scenes/common/bike_hold_buttons.h"

#include "game/bike/bike_input_provider.h"
#include "game/bike/ui_button_torvik_pro.h"

namespace scenes::kit {

void WireHoldButtons(const BikeHoldButtons& buttons, Torvik_Pro::BikeInputProvider& input) {
    input.SteeringLeftButton = buttons.steerLeft;
    input.SteeringRightButton = buttons.steerRight;
    input.ReverseButton = buttons.reverse;
    input.AccelerateButton = buttons.accelerate;
    input.HandBrakeButton = buttons.handBrake;
    input.WheelieButton = buttons.wheelie;
}

}  // namespace scenes::kit
