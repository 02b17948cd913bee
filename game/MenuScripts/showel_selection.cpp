/*
 * Drives the shovel panel on top of SelectionPanel, adding the price table, the list of models and
 * the paging. Enabling it swaps the menu figure for the coin holder and starts the shared
 * selection; disabling it reverses the swap. Paging and direct buttons work out an index and hand
 * it to ShowNow, which comes back through Applymaterials to show the model and store its index.
 */
#include "game/MenuScripts/showel_selection.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/AdsScripts/remote_configuration_setting.h"
#include "game/MenuScripts/selection_panel_parts.h"
#include "game/Scripts/menu_interstitial.h"

using engine::Log::Str;

namespace {

// The tag says what the shovel costs.
constexpr selection::PriceTable kPrices{{{100, "100"},
                                         {300, "300"},
                                         {500, "500"},
                                         {700, "700"},
                                         {800, "800"},
                                         {900, "900"},
                                         {900, "900"}}};

}  // namespace

ShowelSelection::ShowelSelection() : SelectionPanel(kOwnedKeyPrefix, kSelectedKey, kPrices) {}

int ShowelSelection::PriceOf(int index) {
    const selection::PriceEntry* entry = selection::PriceOf(kPrices, index);
    return entry ? entry->price : 0;
}

void ShowelSelection::OnEnable() {
    selection::SetShown(MenuCharacter, false);
    selection::SetShown(coinsHolder, true);
    StartSelection();
    RequestMenuInterstitial(&RemoteConfigurationSetting::AdmobIntertital1);
}

void ShowelSelection::OnDisable() {
    // Hides just the model at selectedIndex, which is enough because ShowOnly leaves at most one
    // model visible. The index itself is kept until the next opening resets it.
    SetCharacterStatus(false);
    selection::SetShown(coinsHolder, false);
    selection::SetShown(MenuCharacter, true);
}

void ShowelSelection::SetCharacterStatus(bool en) { selection::SetEntryShown(ShowelModels, selectedIndex, en); }

void ShowelSelection::EnableParticles(int index) { selection::ShowOnly(ShowelModels, index); }

void ShowelSelection::Applymaterials(int index) {
    EnableParticles(index);
    // Written on each display, not just on a selection, so opening the panel also sets this key
    // back to 0.
    engine::Prefs().SetInt(kShownKey, index);
}

void ShowelSelection::NextCharacter() {
    // With no models Page would return 0, and ShowNow would then store a shown index for a shovel
    // that does not exist.
    if (ShowelModels.empty()) return;
    ShowNow(selection::Page(selectedIndex, +1, shovelCount()));
}

void ShowelSelection::PeriviousCharacter() {
    if (ShowelModels.empty()) return;
    ShowNow(selection::Page(selectedIndex, -1, shovelCount()));
}

void ShowelSelection::ShowCharacter_ForButton(int index) {
    // The index comes from the caller and is not wrapped as in paging: with 8 models, 0 to 7 pass,
    // while -1 and 8 are logged and leave the display unchanged.
    if (index < 0 || index >= shovelCount()) {
        engine::Log::Warning(Str("ShowelSelection: no shovel ", index, "; ", shovelCount(), " are set"));
        return;
    }
    ShowNow(index);
}

void ShowelSelection::Inspect(engine::Inspector& in) {
    in.Field("content", content, engine::Required);
    in.Field("coinsHolder", coinsHolder);
    in.Field("MenuCharacter", MenuCharacter);
    in.Field("ShowelModels", ShowelModels, engine::Required);
    InspectDisplay(in);
}
