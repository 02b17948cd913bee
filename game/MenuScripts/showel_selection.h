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

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}  // namespace engine

class ShowelSelection : public engine::Component {
public:
    static constexpr const char* kOwnedKeyPrefix = "Player_Vehicle";
    static constexpr const char* kSelectedKey = "Player_Vehicle";
    static constexpr const char* kShownKey = "SelectedShwel";
    static constexpr float kRewardNoticeSeconds = 1.5f;
    // Coins shovel i (1 to 7) costs; 0 otherwise.
    static int PriceOf(int index);

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> coinsHolder;
    engine::Ref<engine::GameObject> MenuCharacter;
    std::vector<engine::Ref<engine::GameObject>> ShowelModels;
    engine::Ref<engine::GameObject> lockedSprite;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<engine::GameObject> videoButton;
    engine::Ref<engine::Text> priceTag;
    engine::Ref<engine::GameObject> noMoneyImage;
    engine::Ref<engine::GameObject> congratulationImage;
    int price = 0;          // of the locked shovel shown last
    int selectedIndex = 0;  // the shovel on show

    void StartSelection();
    void CharacterStatus();
    void SetCharacterStatus(bool en);
    void LockCharacter(int index);
    void EnableParticles(int index);
    void Applymaterials(int index);
    void SelectCharacter(int index);
    void NextCharacter();
    void PeriviousCharacter();
    void ShowCharacter_ForButton(int index);
    void BuyButton();
    void SelectBtn();
    void TryForFreeButtonRewarded();
    void TryForFreeButton();
    void EnableReward();
    void DisableReward();
    void EnableNoMoney();
    void DisableNoMoney();
    void show_coins();

    int shovelCount() const { return static_cast<int>(ShowelModels.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& in) override;

private:
    void ShowNow(int index);
};
