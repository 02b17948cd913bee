#include "game/MenuScripts/showel_selection.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/text.h"
#include "game/AdsScripts/remote_configuration_setting.h"
#include "game/MenuScripts/selection_panel_parts.h"
#include "game/Scripts/main_menu_manager.h"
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
    SetCharacterStatus(false);
    selection::SetShown(coinsHolder, false);
    selection::SetShown(MenuCharacter, true);
}

void ShowelSelection::StartSelection() {
    selection::SetShown(content, true);
    CharacterStatus();
}

void ShowelSelection::CharacterStatus() {
    selection::SetOwned(kOwnedKeyPrefix, 0);
    SetCharacterStatus(true);
    LockCharacter(0);
    Applymaterials(0);
    selectedIndex = 0;
}

void ShowelSelection::SetCharacterStatus(bool en) { selection::SetEntryShown(ShowelModels, selectedIndex, en); }

void ShowelSelection::LockCharacter(int index) {
    const bool owned = selection::IsOwned(kOwnedKeyPrefix, index);
    selection::ShowOwnership({lockedSprite, buyButton, selectButton, videoButton}, owned);
    if (!owned) selection::ShowPrice(kPrices, index, priceTag, price);
}

void ShowelSelection::EnableParticles(int index) { selection::ShowOnly(ShowelModels, index); }

void ShowelSelection::Applymaterials(int index) {
    EnableParticles(index);
    engine::Prefs().SetInt(kShownKey, index);
}

void ShowelSelection::ShowNow(int index) {
    LockCharacter(index);
    Applymaterials(index);
    selectedIndex = index;
}

void ShowelSelection::SelectCharacter(int index) { ShowNow(index); }

void ShowelSelection::NextCharacter() {
    if (ShowelModels.empty()) return;
    ShowNow(selection::Page(selectedIndex, +1, shovelCount()));
}

void ShowelSelection::PeriviousCharacter() {
    if (ShowelModels.empty()) return;
    ShowNow(selection::Page(selectedIndex, -1, shovelCount()));
}

void ShowelSelection::ShowCharacter_ForButton(int index) {
    if (index < 0 || index >= shovelCount()) {
        engine::Log::Warning(Str("ShowelSelection: no shovel ", index, "; ", shovelCount(), " are set"));
        return;
    }
    ShowNow(index);
}

void ShowelSelection::BuyButton() {
    const selection::Purchase result = selection::Buy(kOwnedKeyPrefix, selectedIndex, price);
    if (result == selection::Purchase::NoMoney) EnableNoMoney();
    if (result != selection::Purchase::Bought) return;
    LockCharacter(selectedIndex);
    Applymaterials(selectedIndex);
    EnableReward();
    // The balance on screen follows the purchase, as on the character panel.
    show_coins();
}

void ShowelSelection::SelectBtn() { engine::Prefs().SetInt(kSelectedKey, selectedIndex); }

void ShowelSelection::TryForFreeButtonRewarded() { selection::RequestRewardedUnlock(this, &ShowelSelection::TryForFreeButton); }

void ShowelSelection::TryForFreeButton() {
    selection::SetOwned(kOwnedKeyPrefix, selectedIndex);
    engine::Prefs().SetInt(kSelectedKey, selectedIndex);
    LockCharacter(selectedIndex);
    Applymaterials(selectedIndex);
}

void ShowelSelection::EnableReward() {
    selection::ShowTimedNotice(*this, congratulationImage, "DisableReward", kRewardNoticeSeconds,
                               [this] { DisableReward(); });
}

void ShowelSelection::DisableReward() { selection::HideNotice(*this, congratulationImage, "DisableReward"); }
void ShowelSelection::EnableNoMoney() { selection::SetShown(noMoneyImage, true); }
void ShowelSelection::DisableNoMoney() { selection::HideNotice(*this, noMoneyImage, "DisableNoMoney"); }

void ShowelSelection::show_coins() {
    if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->UpdateCoins();
}

void ShowelSelection::Inspect(engine::Inspector& in) {
    in.Field("content", content, engine::Required);
    in.Field("coinsHolder", coinsHolder);
    in.Field("MenuCharacter", MenuCharacter);
    in.Field("ShowelModels", ShowelModels, engine::Required);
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
