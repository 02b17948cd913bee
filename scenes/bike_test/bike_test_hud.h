#pragma once
// The BikeTest scene's canvas: six hold buttons that every bike's input reads beside its keys,
// a hold button every bike's camera rig switches on (as C does), buttons for the previous and
// next bike and for putting the bike back, and a line naming the keys.
namespace engine {
class Button;
class World;
}  // namespace engine

namespace Torvik_Pro {
class BikeInputProvider;
class UiButton_Torvik_Pro;
}  // namespace Torvik_Pro

namespace scenes::bike_test {

struct BikeTestHud {
    Torvik_Pro::UiButton_Torvik_Pro* steerLeft = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* steerRight = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* reverse = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* accelerate = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* handBrake = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* wheelie = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* switchCamera = nullptr;
    engine::Button* previousBike = nullptr;
    engine::Button* nextBike = nullptr;
    engine::Button* resetBike = nullptr;
};

BikeTestHud BuildBikeTestHud(engine::World& world);
// Points a bike's input at the six hold buttons.
void WireHoldButtons(const BikeTestHud& hud, Torvik_Pro::BikeInputProvider& input);

}  // namespace scenes::bike_test
