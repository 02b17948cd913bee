/*
 * Runs the flow that the item panels share: opening, showing an item, buying it, unlocking it by
 * video and choosing it. Most paths end in LockCharacter, which sets the buttons and price from
 * the stored ownership flag, and Applymaterials, which the derived panel supplies to show the
 * item. The fields selectedIndex and price carry the state between calls, so a purchase acts on
 * whatever was shown last.
 */
#include "game/MenuScripts/selection_panel.h"

#include "engine/core/prefs.h"
#include "engine/ui/text.h"
#include "game/Scripts/main_menu_manager.h"

void SelectionPanel::StartSelection() {
    selection::SetShown(content, true);
    CharacterStatus();
}

// Ownership of item 0 is stored before LockCharacter reads it, so the panel opens with the select
// button. SetCharacterStatus runs while selectedIndex still holds the index from the previous
// opening; Applymaterials(0) then settles what is on show, and only after that is the index reset.
void SelectionPanel::CharacterStatus() {
    selection::SetOwned(ownedKeyPrefix_, 0);
    SetCharacterStatus(true);
    LockCharacter(0);
    Applymaterials(0);
    selectedIndex = 0;
}

void SelectionPanel::LockCharacter(int index) {
    const bool owned = selection::IsOwned(ownedKeyPrefix_, index);
    selection::ShowOwnership({lockedSprite, buyButton, selectButton, videoButton}, owned);
    // An owned item leaves price at the value of the last locked one, so price belongs to
    // selectedIndex only while that item is locked.
    if (!owned) selection::ShowPrice(*prices_, index, priceTag, price);
}

void SelectionPanel::ShowNow(int index) {
    LockCharacter(index);
    Applymaterials(index);
    selectedIndex = index;
}

void SelectionPanel::SelectCharacter(int index) { ShowNow(index); }

void SelectionPanel::BuyButton() {
    const selection::Purchase result = selection::Buy(ownedKeyPrefix_, selectedIndex, price);
    if (result == selection::Purchase::NoMoney) EnableNoMoney();
    if (result != selection::Purchase::Bought) return;
    // Buy has already stored the flag, so this call swaps the buy and video buttons for the select
    // button.
    LockCharacter(selectedIndex);
    Applymaterials(selectedIndex);
    EnableReward();
    show_coins();
}

void SelectionPanel::SelectBtn() { engine::Prefs().SetInt(selectedKey_, selectedIndex); }

void SelectionPanel::TryForFreeButtonRewarded() { selection::RequestRewardedUnlock(this, &SelectionPanel::TryForFreeButton); }

// The reward path charges nothing and also makes the item the selected one, whereas BuyButton
// leaves the selection to SelectBtn.
void SelectionPanel::TryForFreeButton() {
    selection::SetOwned(ownedKeyPrefix_, selectedIndex);
    engine::Prefs().SetInt(selectedKey_, selectedIndex);
    LockCharacter(selectedIndex);
    Applymaterials(selectedIndex);
}

void SelectionPanel::EnableReward() {
    selection::ShowTimedNotice(*this, congratulationImage, "DisableReward", kRewardNoticeSeconds,
                               [this] { DisableReward(); });
}

void SelectionPanel::DisableReward() { selection::HideNotice(*this, congratulationImage, "DisableReward"); }
void SelectionPanel::EnableNoMoney() { selection::SetShown(noMoneyImage, true); }
void SelectionPanel::DisableNoMoney() { selection::HideNotice(*this, noMoneyImage, "DisableNoMoney"); }

void SelectionPanel::show_coins() {
    if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->UpdateCoins();
}

void SelectionPanel::InspectDisplay(engine::Inspector& in) {
    in.Field("lockedSprite", lockedSprite, engine::Required);
    in.Field("buyButton", buyButton, engine::Required);
    in.Field("selectButton", selectButton, engine::Required);
    in.Field("videoButton", videoButton, engine::Required);
    in.Field("priceTag", priceTag, engine::Required);
    in.Field("noMoneyImage", noMoneyImage, engine::Required);
    in.Field("congratulationImage", congratulationImage, engine::Required);
    in.Field("price", price);
    in.Field("selectedIndex", selectedIndex);
}
