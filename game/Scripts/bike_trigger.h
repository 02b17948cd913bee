#pragma once
// A trigger zone on a bike that offers the mount button to the on-foot player, only while no
// order step is in progress; a player carrying food is refused (the button is hidden). The
// mount hint shows beside the button until the button has been used once ("Tap_Enter/Exit").
#include "engine/core/component.h"

class BikeTrigger : public engine::Component {
public:
    static constexpr const char* kMountHintKey = "Tap_Enter/Exit";

    bool isEnter = false;  // the zone has reacted to the player's entry

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;
};
