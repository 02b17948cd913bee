/*
 * Puts one character on the stage by index, hiding the other models and effects. CatModels and
 * allParticles are parallel lists, so their entries must be in the same order. Opening the panel
 * leads to the base panel's StartSelection, at once or after the first-visit showcase, which steps
 * itself along with a timer; closing cancels that timer and clears the stage. The paging and
 * direct-choice buttons work out an index and pass it to the base panel's ShowNow.
 */
#include "game/MenuScripts/player_selection.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/MenuScripts/selection_panel_parts.h"
#include "game/Scripts/main_menu_manager.h"
#include "game/Scripts/sound_manager.h"

using engine::Log::Str;

engine::Ref<PlayerSelection> PlayerSelection::instance;

namespace {

// The first row belongs to character 1, so PriceOf(3) reads the third row and gives 3000. Each
// price stands as a number and as text, and the two must be changed together.
constexpr selection::PriceTable kPrices{{{1000, "1000"},
                                         {2000, "2000"},
                                         {3000, "3000"},
                                         {4000, "4000"},
                                         {5000, "5000"},
                                         {6000, "6000"},
                                         {7000, "7000"}}};

void Pop() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayPopUpSound();
}

}  // namespace

PlayerSelection::PlayerSelection() : SelectionPanel(kOwnedKeyPrefix, kSelectedKey, kPrices) {}

// Gives 0 for an index without a row, such as character 0.
int PlayerSelection::PriceOf(int index) {
    const selection::PriceEntry* entry = selection::PriceOf(kPrices, index);
    return entry ? entry->price : 0;
}

void PlayerSelection::Awake() {
    // A panel of an unloaded menu scene reads null, so each menu scene's panel registers.
    if (instance.get() == nullptr) instance = this;
}

void PlayerSelection::OnEnable() {
    selection::SetShown(ObjectHolder, true);
    if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->UpdateCoins();
    engine::PreferenceStore& prefs = engine::Prefs();
    if (prefs.GetInt(kFirstSelectionKey, 0) == 1) {
        StartSelection();
        return;
    }
    // Stored before the showcase starts, so a panel closed half way through does not play it again
    // at the next opening.
    prefs.SetInt(kFirstSelectionKey, 1);
    ShowCats();
}

void PlayerSelection::OnDisable() {
    // A showcase left half way would go on flashing riders over the next opening's selection.
    CancelInvoke("NextCat");
    SetCharacterStatus(false);
    selection::SetShown(ObjectHolder, false);
}

// Guards the paging, which would otherwise ask for a page out of a count of zero.
bool PlayerSelection::HasCharacters(const char* what) const {
    if (!CatModels.empty()) return true;
    engine::Log::Warning(Str("PlayerSelection: ", what, " needs at least one character model"));
    return false;
}

// Touches only the entries at selectedIndex; other models and effects keep their state.
void PlayerSelection::SetCharacterStatus(bool en) {
    selection::SetShown(player, en);
    selection::SetEntryShown(allParticles, selectedIndex, en);
    selection::SetEntryShown(CatModels, selectedIndex, en);
}

// ---- the first visit's showcase ----

void PlayerSelection::ShowCats() {
    // Covers an empty list and a showcase that already ran to its end, since curCat keeps its last
    // value.
    if (curCat < 0 || curCat >= characterCount()) {
        StartSelection();
        return;
    }
    selection::SetEntryShown(CatModels, curCat, true);
    selection::SetEntryShown(allParticles, curCat, true);
    Pop();
    // OnDisable cancels this call by the name "NextCat", so a rename has to change both places.
    RR_INVOKE(NextCat, kShowcaseStepSeconds);
}

// Hides the current character before moving on. With three characters curCat runs 0, 1, 2 at 0.3 s
// each, and on reaching 3 the selection starts after about 0.9 s.
void PlayerSelection::NextCat() {
    selection::SetEntryShown(CatModels, curCat, false);
    selection::SetEntryShown(allParticles, curCat, false);
    ++curCat;
    if (curCat < characterCount()) ShowCats();
    else StartSelection();
}

// ---- the display of one character ----

void PlayerSelection::EnableParticles(int index) {
    // Everything is hidden first, so it does not matter which character was on show before,
    // including one left over from the showcase.
    selection::HideAll(allParticles);
    selection::HideAll(CatModels);
    selection::SetEntryShown(allParticles, index, true);
    selection::SetEntryShown(CatModels, index, true);
}

void PlayerSelection::Applymaterials(int index) { EnableParticles(index); }

void PlayerSelection::NextCharacter() {
    Pop();
    if (!HasCharacters("NextCharacter")) return;
    ShowNow(selection::Page(selectedIndex, +1, characterCount()));
}

void PlayerSelection::PeriviousCharacter() {
    Pop();
    if (!HasCharacters("PeriviousCharacter")) return;
    ShowNow(selection::Page(selectedIndex, -1, characterCount()));
}

// The index comes from the caller, so it is checked here: with 8 characters, 0 to 7 pass and 8 is
// logged and dropped.
void PlayerSelection::ShowCharacter_ForButton(int index) {
    Pop();
    if (index < 0 || index >= characterCount()) {
        engine::Log::Warning(Str("PlayerSelection: no character ", index, "; ", characterCount(), " are set"));
        return;
    }
    // SetCharacterStatus(false) may have hidden the player object, so it is shown again before the
    // character is.
    selection::SetShown(player, true);
    ShowNow(index);
}

void PlayerSelection::Inspect(engine::Inspector& in) {
    in.Field("content", content, engine::Required);
    in.Field("ObjectHolder", ObjectHolder, engine::Required);
    in.Field("player", player);
    in.Field("allParticles", allParticles, engine::Required);
    in.Field("CatModels", CatModels, engine::Required);
    InspectDisplay(in);
    in.Field("curCat", curCat);
}
