#include "game/MenuScripts/player_selection.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/text.h"
#include "game/MenuScripts/selection_panel_parts.h"
#include "game/Scripts/main_menu_manager.h"
#include "game/Scripts/sound_manager.h"

using engine::Log::Str;

engine::Ref<PlayerSelection> PlayerSelection::instance;

namespace {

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
    prefs.SetInt(kFirstSelectionKey, 1);
    ShowCats();
}

void PlayerSelection::OnDisable() {
    // A showcase left half way would go on flashing riders over the next opening's selection.
    CancelInvoke("NextCat");
    SetCharacterStatus(false);
    selection::SetShown(ObjectHolder, false);
}

bool PlayerSelection::HasCharacters(const char* what) const {
    if (!CatModels.empty()) return true;
    engine::Log::Warning(Str("PlayerSelection: ", what, " needs at least one character model"));
    return false;
}

void PlayerSelection::StartSelection() {
    selection::SetShown(content, true);
    CharacterStatus();
}

void PlayerSelection::CharacterStatus() {
    selection::SetOwned(kOwnedKeyPrefix, 0);
    SetCharacterStatus(true);
    LockCharacter(0);
    EnableParticles(0);
    selectedIndex = 0;
}

void PlayerSelection::SetCharacterStatus(bool en) {
    selection::SetShown(player, en);
    selection::SetEntryShown(allParticles, selectedIndex, en);
    selection::SetEntryShown(CatModels, selectedIndex, en);
}

// ---- the first visit's showcase ----

void PlayerSelection::ShowCats() {
    if (curCat < 0 || curCat >= characterCount()) {
        StartSelection();
        return;
    }
    selection::SetEntryShown(CatModels, curCat, true);
    selection::SetEntryShown(allParticles, curCat, true);
    Pop();
    RR_INVOKE(NextCat, kShowcaseStepSeconds);
}

void PlayerSelection::NextCat() {
    selection::SetEntryShown(CatModels, curCat, false);
    selection::SetEntryShown(allParticles, curCat, false);
    ++curCat;
    if (curCat < characterCount()) ShowCats();
    else StartSelection();
}

// ---- the display of one character ----

void PlayerSelection::LockCharacter(int index) {
    const bool owned = selection::IsOwned(kOwnedKeyPrefix, index);
    selection::ShowOwnership({lockedSprite, buyButton, selectButton, videoButton}, owned);
    if (!owned) selection::ShowPrice(kPrices, index, priceTag, price);
}

void PlayerSelection::EnableParticles(int index) {
    selection::HideAll(allParticles);
    selection::HideAll(CatModels);
    selection::SetEntryShown(allParticles, index, true);
    selection::SetEntryShown(CatModels, index, true);
}

void PlayerSelection::Applymaterials(int index) { EnableParticles(index); }

void PlayerSelection::ShowNow(int index) {
    LockCharacter(index);
    EnableParticles(index);
    selectedIndex = index;
}

void PlayerSelection::SelectCharacter(int index) { ShowNow(index); }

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

void PlayerSelection::ShowCharacter_ForButton(int index) {
    Pop();
    if (index < 0 || index >= characterCount()) {
        engine::Log::Warning(Str("PlayerSelection: no character ", index, "; ", characterCount(), " are set"));
        return;
    }
    selection::SetShown(player, true);
    ShowNow(index);
}

// ---- buying, selecting, unlocking ----

void PlayerSelection::BuyButton() {
    const selection::Purchase result = selection::Buy(kOwnedKeyPrefix, selectedIndex, price);
    if (result == selection::Purchase::NoMoney) EnableNoMoney();
    if (result != selection::Purchase::Bought) return;
    LockCharacter(selectedIndex);
    EnableParticles(selectedIndex);
    EnableReward();
    show_coins();
}

void PlayerSelection::SelectBtn() { engine::Prefs().SetInt(kSelectedKey, selectedIndex); }

void PlayerSelection::TryForFreeButtonRewarded() { selection::RequestRewardedUnlock(this, &PlayerSelection::TryForFreeButton); }

void PlayerSelection::TryForFreeButton() {
    selection::SetOwned(kOwnedKeyPrefix, selectedIndex);
    engine::Prefs().SetInt(kSelectedKey, selectedIndex);
    LockCharacter(selectedIndex);
    EnableParticles(selectedIndex);
}

// ---- notices ----

void PlayerSelection::EnableReward() {
    selection::ShowTimedNotice(*this, congratulationImage, "DisableReward", kRewardNoticeSeconds,
                               [this] { DisableReward(); });
}

void PlayerSelection::DisableReward() { selection::HideNotice(*this, congratulationImage, "DisableReward"); }
void PlayerSelection::EnableNoMoney() { selection::SetShown(noMoneyImage, true); }
void PlayerSelection::DisableNoMoney() { selection::HideNotice(*this, noMoneyImage, "DisableNoMoney"); }

void PlayerSelection::show_coins() {
    if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->UpdateCoins();
}

void PlayerSelection::Inspect(engine::Inspector& in) {
    in.Field("content", content, engine::Required);
    in.Field("ObjectHolder", ObjectHolder, engine::Required);
    in.Field("player", player);
    in.Field("allParticles", allParticles, engine::Required);
    in.Field("CatModels", CatModels, engine::Required);
    in.Field("lockedSprite", lockedSprite, engine::Required);
    in.Field("buyButton", buyButton, engine::Required);
    in.Field("selectButton", selectButton, engine::Required);
    in.Field("videoButton", videoButton, engine::Required);
    in.Field("priceTag", priceTag, engine::Required);
    in.Field("noMoneyImage", noMoneyImage, engine::Required);
    in.Field("congratulationImage", congratulationImage, engine::Required);
    in.Field("price", price);
    in.Field("selectedIndex", selectedIndex);
    in.Field("curCat", curCat);
}
