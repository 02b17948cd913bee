/*
 * Turns off the listed bikes and their camera rigs at start, turns on the one at currentBikeIndex,
 * and lets two buttons step through the list. Both buttons end in StepBy, which disables the
 * current bike, moves the index with wrap-around and enables the new one. The index is the state
 * these steps share, and EnableBike and DisableBike leave it unchanged.
 */
#include "game/bike/bike_switcher.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/bike/camera_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

namespace {
constexpr const char* kBikePrefix = "Torvik_Pro";

CameraController* RigOf(TorvikBikeControllerPro& bike) { return bike.bikeReferences.cameraController.get(); }
}  // namespace

// Strips the prefix only at the very start of the name: with prefix "Bike", "BikeRed" gives "Red",
// while "RedBike" comes back whole.
std::string BikeSwitcher::RemovePrefix(const std::string& originalName, const std::string& prefix) {
    if (originalName.compare(0, prefix.size(), prefix) == 0) return originalName.substr(prefix.size());
    return originalName;
}

// Everything is switched off before one bike is switched on, so a rig shared by two entries ends
// up active. Empty entries are skipped.
void BikeSwitcher::Awake() {
    for (const auto& ref : bikes) {
        TorvikBikeControllerPro* bike = ref.get();
        if (!bike) continue;
        bike->gameObject()->SetActive(false);
        if (CameraController* rig = RigOf(*bike)) rig->gameObject()->SetActive(false);
    }
    if (!bikes.empty()) EnableBike(currentBikeIndex);
    if (engine::Button* next = nextBikeButton.get()) next->onClick.AddListener(this, &BikeSwitcher::SwitchToNextBike);
    if (engine::Button* previous = previousBikeButton.get())
        previous->onClick.AddListener(this, &BikeSwitcher::SwitchToPreviousBike);
}

void BikeSwitcher::SwitchToNextBike() { StepBy(1); }
void BikeSwitcher::SwitchToPreviousBike() { StepBy(-1); }

void BikeSwitcher::StepBy(int delta) {
    const int n = static_cast<int>(bikes.size());
    if (n == 0) {
        engine::Log::Warning(engine::Log::Str("BikeSwitcher '", gameObject()->name(), "' has no bikes to switch to"));
        return;
    }
    // Disabling must come before enabling: in a list of one, both act on the same bike, and the
    // other order would leave it off.
    DisableBike(currentBikeIndex);
    // Wrap in both directions, also from an index that was authored outside the list.
    int from = currentBikeIndex % n;
    if (from < 0) from += n;
    // Adding n keeps the sum from going negative. With three bikes, stepping back from 0 gives (0
    // - 1 + 3) % 3 = 2; an authored index of -1 first becomes 2, and a step forward then gives 0.
    currentBikeIndex = (from + delta + n) % n;
    EnableBike(currentBikeIndex);
}

TorvikBikeControllerPro* BikeSwitcher::GetCurrentBike() const {
    if (currentBikeIndex < 0 || currentBikeIndex >= static_cast<int>(bikes.size())) return nullptr;
    return bikes[static_cast<size_t>(currentBikeIndex)].get();
}

// An index outside the list or an empty entry is ignored, so stepping onto an empty entry leaves
// no bike active until the next step.
void BikeSwitcher::EnableBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size())) return;
    TorvikBikeControllerPro* bike = bikes[static_cast<size_t>(index)].get();
    if (!bike) return;
    bike->gameObject()->SetActive(true);
    if (CameraController* rig = RigOf(*bike)) {
        rig->gameObject()->SetActive(true);
        // The name is rebuilt from the bike's own name, so enabling the same bike again doesn't
        // pile up prefixes.
        rig->gameObject()->setName("CameraController_" + RemovePrefix(bike->gameObject()->name(), kBikePrefix));
    }
}

void BikeSwitcher::DisableBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size())) return;
    TorvikBikeControllerPro* bike = bikes[static_cast<size_t>(index)].get();
    if (!bike) return;
    bike->gameObject()->SetActive(false);
    if (CameraController* rig = RigOf(*bike)) rig->gameObject()->SetActive(false);
}

void BikeSwitcher::Inspect(engine::Inspector& in) {
    in.Field("bikes", bikes, engine::Required);
    in.Field("nextBikeButton", nextBikeButton);
    in.Field("previousBikeButton", previousBikeButton);
    in.Field("currentBikeIndex", currentBikeIndex);
}

}  // namespace Torvik_Pro
