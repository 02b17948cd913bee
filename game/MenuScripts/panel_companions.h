#pragma once
// Objects outside a panel that go with it: `companions` (the 3D figure the main menu shows
// beside its buttons) are shown while the panel is open and hidden when it closes; `covered`
// (the main menu under a full-screen panel opened over it) are hidden while it is open and
// shown again when it closes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class PanelCompanions : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> companions;
    std::vector<engine::Ref<engine::GameObject>> covered;

    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }
    void Inspect(engine::Inspector& in) override {
        in.Field("companions", companions);
        in.Field("covered", covered);
    }

private:
    void Show(bool open) {
        for (const engine::Ref<engine::GameObject>& c : companions)
            if (engine::GameObject* go = c.get()) go->SetActive(open);
        for (const engine::Ref<engine::GameObject>& c : covered)
            if (engine::GameObject* go = c.get()) go->SetActive(!open);
    }
};
