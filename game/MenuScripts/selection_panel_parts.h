#pragma once
// What the character and shovel panels do alike: the owned and locked displays, showing one
// model of a list, paging with wrap-around, the price table of the locked items and the
// purchase and no-money notices. Each panel keeps its own fields (the scene wires them by
// name); these functions work on them, so the two panels differ only where their rules do.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace selection {

using engine::GameObject;
using engine::Ref;

// Price and price-tag text of the locked items 1 to 7; item 0 is always owned and beyond 7
// nothing is set (the last shown price stays).
struct PriceEntry {
    int price = 0;
    const char* tag = "";
};
using PriceTable = std::array<PriceEntry, 7>;
// The entry of `index`, or null for 0 and for anything above 7.
const PriceEntry* PriceOf(const PriceTable& table, int index);

void SetShown(const Ref<GameObject>& object, bool shown);

// The buttons and badge that tell an owned item from a locked one.
struct OwnershipDisplay {
    const Ref<GameObject>& lockedSprite;
    const Ref<GameObject>& buyButton;
    const Ref<GameObject>& selectButton;
    const Ref<GameObject>& videoButton;
};
// Owned: only the select button; locked: lock, buy and video buttons.
void ShowOwnership(const OwnershipDisplay& display, bool owned);
// The locked display's price: the tag first, then the price, for items 1 to 7 only.
void ShowPrice(const PriceTable& table, int index, const Ref<engine::Text>& priceTag, int& price);

void HideAll(const std::vector<Ref<GameObject>>& objects);
// Hides every entry, then shows entry `index` when it exists.
void ShowOnly(const std::vector<Ref<GameObject>>& objects, int index);
// Shows or hides entry `index` when it exists.
void SetEntryShown(const std::vector<Ref<GameObject>>& objects, int index, bool shown);

// `index` moved by `step` (+1 or -1) over `count` items, wrapping; 0 for an empty list.
int Page(int index, int step, int count);

// ---- notices ----
// Shows `notice` for `seconds` of game time, restarting the time when it already shows; the
// hide is the delayed call `hideName` of `owner`.
void ShowTimedNotice(engine::Component& owner, const Ref<GameObject>& notice, const char* hideName, float seconds,
                     std::function<void()> hide);
// Hides `notice` and cancels the pending calls `hideName` of `owner`.
void HideNotice(engine::Component& owner, const Ref<GameObject>& notice, const char* hideName);

// ---- buying and unlocking ----
enum class Purchase { NoMoney, AlreadyOwned, Bought };
// Buys item `index` for `price` coins: refused below the price (a balance equal to it is
// enough), nothing for an item owned already (its buy button is hidden, so charging for it
// would take coins for nothing); else the item is owned and the balance lowered. The caller
// refreshes its display and shows its notices.
Purchase Buy(std::string_view ownedPrefix, int index, int price);
// Asks for a rewarded video whose reward runs `method` of `owner`, only with a live ad manager
// and a network; otherwise nothing happens.
template <class T>
void RequestRewardedUnlock(T* owner, void (T::*method)());

// The stored ownership flag: 1 owned.
bool IsOwned(std::string_view prefix, int index);
void SetOwned(std::string_view prefix, int index);

}  // namespace selection

#include "game/AdsScripts/ad_gates.h"

template <class T>
void selection::RequestRewardedUnlock(T* owner, void (T::*method)()) {
    Ads_Manager* ads = LiveAdsManager();
    if (ads == nullptr || !NetworkReachable()) return;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(owner, method));
}
