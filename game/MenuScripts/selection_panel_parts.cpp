/*
 * Holds the stateless helpers behind the item panels: visibility, price lookup, index wrapping,
 * timed notices and purchases. The callers pass in their own fields, key prefix and price table,
 * and the only lasting state is the ownership flags in the preferences and the coin balance.
 * Missing objects and out-of-range indexes are skipped quietly, so a panel with unset references
 * still runs.
 */
#include "game/MenuScripts/selection_panel_parts.h"

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/text.h"
#include "game/Scripts/coin_balance.h"

namespace selection {

const PriceEntry* PriceOf(const PriceTable& table, int index) {
    if (index < 1 || index > static_cast<int>(table.size())) return nullptr;
    // The table has no row for item 0, hence the shift by one: item 1 reads row 0 and item 7 reads
    // row 6.
    return &table[static_cast<size_t>(index - 1)];
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

void ShowOwnership(const OwnershipDisplay& display, bool owned) {
    SetShown(display.lockedSprite, !owned);
    SetShown(display.buyButton, !owned);
    SetShown(display.videoButton, !owned);
    SetShown(display.selectButton, owned);
}

void ShowPrice(const PriceTable& table, int index, const Ref<engine::Text>& priceTag, int& price) {
    const PriceEntry* entry = PriceOf(table, index);
    if (entry == nullptr) return;
    // The price is stored even when the tag object is missing, so a purchase does not depend on
    // the label.
    if (engine::Text* tag = priceTag.get()) tag->setText(entry->tag);
    price = entry->price;
}

void HideAll(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& o : objects) SetShown(o, false);
}

void ShowOnly(const std::vector<Ref<GameObject>>& objects, int index) {
    HideAll(objects);
    SetEntryShown(objects, index, true);
}

void SetEntryShown(const std::vector<Ref<GameObject>>& objects, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return;
    SetShown(objects[static_cast<size_t>(index)], shown);
}

int Page(int index, int step, int count) {
    if (count <= 0) return 0;
    // The remainder keeps the sign of the dividend: a step back from item 0 of 8 gives -1, which
    // plus 8 is 7, while a step on from 7 gives 8 % 8 = 0. The sum is made in long long so that it
    // cannot overflow an int.
    const long long wrapped = (static_cast<long long>(index) + step) % count;
    return static_cast<int>(wrapped < 0 ? wrapped + count : wrapped);
}

void ShowTimedNotice(engine::Component& owner, const Ref<GameObject>& notice, const char* hideName, float seconds,
                     std::function<void()> hide) {
    GameObject* go = notice.get();
    if (go == nullptr) return;
    // A hide still pending from the earlier showing must be cancelled first. Otherwise a 1.5
    // second notice shown again after 1 second would vanish 0.5 seconds later.
    if (go->activeSelf()) {
        go->SetActive(false);
        owner.CancelInvoke(hideName);
    }
    go->SetActive(true);
    owner.Invoke(hideName, seconds, std::move(hide));
}

void HideNotice(engine::Component& owner, const Ref<GameObject>& notice, const char* hideName) {
    SetShown(notice, false);
    owner.CancelInvoke(hideName);
}

Purchase Buy(std::string_view ownedPrefix, int index, int price) {
    // The balance is tested before ownership, so too few coins gives NoMoney whatever the flag
    // says. With 500 coins and a price of 300 the item becomes owned and 200 coins remain.
    if (CoinBalance::Get() < price) return Purchase::NoMoney;
    if (IsOwned(ownedPrefix, index)) {
        engine::Log::Info(engine::Log::Str("Item ", index, " under \"", ownedPrefix, "\" is owned already; nothing charged"));
        return Purchase::AlreadyOwned;
    }
    SetOwned(ownedPrefix, index);
    CoinBalance::Add(-price);
    return Purchase::Bought;
}

// A key that was never written reads as 0, so an item counts as locked until SetOwned stores 1.
bool IsOwned(std::string_view prefix, int index) { return engine::Prefs().GetInt(IndexedKey(prefix, index), 0) == 1; }

void SetOwned(std::string_view prefix, int index) { engine::Prefs().SetInt(IndexedKey(prefix, index), 1); }

}  // namespace selection
