#pragma once
// A trigger zone on a bike that offers the mount button to the on-foot player, only while no
// order step is in progress; a player carrying food is refused (the button is hidden). The
// mount hint shows beside the button until the button has been used once ("Tap_Enter/Exit").
//
// The zone follows the player in and out, also where the physics tells it nothing: a player
// hidden inside it (on the bike, in a van) has left it, so the dismount at the bike's exit
// point is a fresh entry; and an entry refused during an order step is taken as soon as the
// step ends while the player still stands there, so the exit then withdraws the button again.
// The hidden player's leaving touches no HUD element: the mode switch owns them then. A player
// whose shape no longer meets the zone's has left it, whatever the physics still reports.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}  // namespace engine

class BikeTrigger : public engine::Component {
public:
    static constexpr const char* kMountHintKey = "Tap_Enter/Exit";

    bool isEnter = false;  // the zone has reacted to the player's entry

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& in) override;

private:
    void WithdrawButton();

    engine::Ref<engine::Collider> player_;  // the collider whose entry set isEnter
};
