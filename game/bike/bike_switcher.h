#pragma once
// Test-scene tool: keeps exactly one bike of a list (with its camera rig) active and steps to
// the next or previous one on two buttons.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace Torvik_Pro {

class TorvikBikeControllerPro;

class BikeSwitcher final : public engine::Component {
public:
    std::vector<engine::Ref<TorvikBikeControllerPro>> bikes;
    engine::Ref<engine::Button> nextBikeButton;      // may be empty
    engine::Ref<engine::Button> previousBikeButton;  // may be empty
    int currentBikeIndex = 0;

    void SwitchToNextBike();
    void SwitchToPreviousBike();
    // The bike at currentBikeIndex; null when the list is empty or the index is outside it.
    TorvikBikeControllerPro* GetCurrentBike() const;
    void EnableBike(int index);
    void DisableBike(int index);
    static std::string RemovePrefix(const std::string& originalName, const std::string& prefix);

    void Awake() override;
    void Inspect(engine::Inspector& in) override;

private:
    // Shared by both steps: an empty list is refused rather than divided by.
    void StepBy(int delta);
};

}  // namespace Torvik_Pro
