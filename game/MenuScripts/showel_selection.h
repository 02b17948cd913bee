#pragma once
// The main menu's shovel panel, the character panel's twin: the same paging, ownership display,
// coin purchase, notices, selection and rewarded unlock, over the shovel models and with the
// shovel keys; no showcase, particles, player figure or sounds. Every opening starts at shovel 0,
// hides the menu's character figure, shows the coin holder and asks for an interstitial.
//
// Keys: "Player_Vehicle" + index (1 = owned; shovel 0 always), the bare "Player_Vehicle" (the
// selected shovel) and "SelectedShwel" (the shovel shown last). Nothing else reads them; none
// of the writes flush the store. A shovel's price tag reads what it costs.
#include <vector>

#include "game/MenuScripts/selection_panel.h"

class ShowelSelection : public SelectionPanel {
public:
    static constexpr const char* kOwnedKeyPrefix = "Player_Vehicle";
    static constexpr const char* kSelectedKey = "Player_Vehicle";
    static constexpr const char* kShownKey = "SelectedShwel";
    // Coins shovel i (1 to 7) costs; 0 otherwise.
    static int PriceOf(int index);

    ShowelSelection();

    // ---- set by the scene, beside the panel's own (SelectionPanel) ----
    engine::Ref<engine::GameObject> coinsHolder;
    engine::Ref<engine::GameObject> MenuCharacter;
    std::vector<engine::Ref<engine::GameObject>> ShowelModels;

    void SetCharacterStatus(bool en) override;
    void EnableParticles(int index);
    void Applymaterials(int index) override;
    void NextCharacter();
    void PeriviousCharacter();
    void ShowCharacter_ForButton(int index);

    int shovelCount() const { return static_cast<int>(ShowelModels.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& in) override;
};
