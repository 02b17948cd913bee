#pragma once
// The on-screen markers that lead to the running order's next place: the restaurant while the
// food is to be picked up, the customer while it is to be delivered, nothing otherwise. Each
// marker is a HUD element carrying a NavigationMarker; this component shows the one the order's
// phase needs and points it at the current mission's place.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class OrderMarkers : public engine::Component {
public:
    // ---- set by the scene ----
    engine::Ref<engine::GameObject> restaurantMarker;
    engine::Ref<engine::GameObject> customerMarker;

    void LateUpdate() override;
    void Inspect(engine::Inspector& in) override;
};
