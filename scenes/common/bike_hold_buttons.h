#pragma once
// The six on-screen hold buttons that ride a bike (throttle, brake and reverse, steering left
// and right, hand brake, wheelie), as a scene's HUD holds them, and the one wiring of a bike's
// input to them. A HUD struct takes them as its base; a field left null is not wired.
namespace Torvik_Pro {
class BikeInputProvider;
class UiButton_Torvik_Pro;
}  // namespace Torvik_Pro

namespace scenes::kit {

struct BikeHoldButtons {
    Torvik_Pro::UiButton_Torvik_Pro* steerLeft = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* steerRight = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* reverse = nullptr;     // brakes, reverses once stopped
    Torvik_Pro::UiButton_Torvik_Pro* accelerate = nullptr;  // the throttle
    Torvik_Pro::UiButton_Torvik_Pro* handBrake = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* wheelie = nullptr;
};

// Points a bike's input at the six hold buttons.
void WireHoldButtons(const BikeHoldButtons& buttons, Torvik_Pro::BikeInputProvider& input);

}  // namespace scenes::kit
