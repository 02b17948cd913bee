#pragma once
// Test-scene tool: puts the switcher's current bike back at its parent's origin, at rest and
// heading straight.
#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace Torvik_Pro {

class BikeSwitcher;

class ResetBike final : public engine::Component {
public:
    engine::Ref<BikeSwitcher> bikeSwitcher;
    engine::Ref<engine::Button> UnRagdollBikeButton;  // may be empty
    engine::Ref<engine::Button> resetBikeButton;      // may be empty

    // Zero velocities, straight heading frame, local position zero; the bike's own rotation
    // is kept. Nothing happens without a current bike.
    void ResetCurrentBike();
    // Bound to UnRagdollBikeButton: looks up the current bike and leaves it as it is.
    void UnRagdollBike();

    void Start() override;
    void Inspect(engine::Inspector& in) override;
};

}  // namespace Torvik_Pro
