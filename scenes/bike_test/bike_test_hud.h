#pragma once
// The BikeTest scene's canvas: six hold buttons that every bike's input reads beside its keys,
// a hold button every bike's camera rig switches on (as C does), buttons for the previous and
// next bike and for putting the bike back, and a line naming the keys.
#include "scenes/common/bike_hold_buttons.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace Torvik_Pro {
class UiButton_Torvik_Pro;
}  // namespace Torvik_Pro

namespace scenes::bike_test {

// The six hold buttons (kit::WireHoldButtons points a bike's input at them) and the rest.
struct BikeTestHud : kit::BikeHoldButtons {
    Torvik_Pro::UiButton_Torvik_Pro* switchCamera = nullptr;
    engine::Button* previousBike = nullptr;
    engine::Button* nextBike = nullptr;
    engine::Button* resetBike = nullptr;
};

BikeTestHud BuildBikeTestHud(engine::World& world);

}  // namespace scenes::bike_test
