#pragma once
// A trigger zone around a van that offers the van's enter/leave button to the on-foot player:
// shown with one click action of its own on entry, hidden with every run-time action removed
// on exit (the actions the scene bound to the button stay).
#include "engine/core/component.h"

class VanTrigger : public engine::Component {
public:
    bool isEnter = false;  // the on-foot player is inside the zone

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;
};
