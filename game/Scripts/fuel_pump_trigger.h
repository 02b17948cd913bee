#pragma once
// The zones of the fuel pumps and the stop points on the main road. Both react only to
// colliders tagged "Vehicle" and act on the equipped vehicle (the hub's lookup), not on the
// collider that entered.
//
// FuelPumpTrigger opens the refuel panel and holds the vehicle; the refuel panel's operations
// release it (UIManager, fuel_refill.cpp), leaving the pump does not.
// StopVehicle holds the vehicle for 1.5 s once per pass, then hides itself and shows the next
// point of the route (`triggerAreaOn`).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class FuelPumpTrigger : public engine::Component {
public:
    bool isFuelTrigger = false;  // a vehicle is inside

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;
};

class StopVehicle : public engine::Component {
public:
    static constexpr float kHoldSeconds = 1.5f;

    engine::Ref<engine::GameObject> triggerAreaOn;  // shown once this point has done its work
    bool isFuelTrigger = false;  // fired, and the vehicle has not left yet

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;

private:
    engine::Routine HoldAndHandOver();
};
