#pragma once
// Shows the refill-by-video control (bound to UIManager::FuelOnAd) while the equipped vehicle's
// tank is empty and no pump's refuel panel is open, so a tank that runs dry away from a pump
// never leaves the player stuck.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class EmptyTankOffer : public engine::Component {
public:
    engine::Ref<engine::GameObject> offer;  // the control; shown and hidden here

    // The equipped bike's gauge or van's tank reads empty.
    static bool EquippedTankEmpty();

    void Update() override;
    void Inspect(engine::Inspector& in) override;
};
