// The last five frame steps: engine pitch and volume, wheel slips, skid marks, tyre smoke and
// the skid sound. They come with the bike's sound and mark work; until then the bike rides
// with a steady engine note and leaves no marks.
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

void TorvikBikeControllerPro::UpdateEngineSound() {}

void TorvikBikeControllerPro::CalculateWheelSlips() {}

void TorvikBikeControllerPro::UpdateSkidmarks() {}

void TorvikBikeControllerPro::UpdateTireSmoke() {}

void TorvikBikeControllerPro::UpdateSkidSound() {}

}  // namespace Torvik_Pro
