#pragma once
// What the character panel (PlayerSelection) and the shovel panel (ShowelSelection) do alike,
// as one component base: the first item owned and shown at the start, the owned or locked
// display with the locked item's price, one model shown at a time, paging, the coin purchase
// with its notices, the selection and the rewarded unlock. Each panel gives its own keys and
// prices, what showing an item means (models, particles, a stored "shown" index) and what the
// start shows beside it.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/MenuScripts/selection_panel_parts.h"

namespace engine {
class Text;
}  // namespace engine

class SelectionPanel : public engine::Component {
public:
    static constexpr float kRewardNoticeSeconds = 1.5f;

    // ---- set by the scene ----
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> lockedSprite;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<engine::GameObject> videoButton;
    engine::Ref<engine::Text> priceTag;
    engine::Ref<engine::GameObject> noMoneyImage;
    engine::Ref<engine::GameObject> congratulationImage;
    int price = 0;          // of the locked item shown last
    int selectedIndex = 0;  // the item on show

    void StartSelection();
    void CharacterStatus();
    // The item on show shown or hidden, with what goes with it.
    virtual void SetCharacterStatus(bool en) = 0;
    void LockCharacter(int index);
    // Item `index` shown alone.
    virtual void Applymaterials(int index) = 0;
    void SelectCharacter(int index);
    void BuyButton();
    void SelectBtn();
    void TryForFreeButtonRewarded();
    void TryForFreeButton();
    void EnableReward();
    void DisableReward();
    void EnableNoMoney();
    void DisableNoMoney();
    void show_coins();

protected:
    SelectionPanel(const char* ownedKeyPrefix, const char* selectedKey, const selection::PriceTable& prices)
        : ownedKeyPrefix_(ownedKeyPrefix), selectedKey_(selectedKey), prices_(&prices) {}

    // The display of item `index` and the index on show.
    void ShowNow(int index);
    // The display's fields, from lockedSprite to selectedIndex, in the panels' shared order.
    void InspectDisplay(engine::Inspector& in);

private:
    const char* ownedKeyPrefix_;
    const char* selectedKey_;
    const selection::PriceTable* prices_;
};
