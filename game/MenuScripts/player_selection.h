#pragma once
// The main menu's character selection panel: one character model at a time on a stage with its
// particle effect, paged forward and back, bought for coins, unlocked by a rewarded video, and
// selected. The first visit of an installation plays a showcase first that flashes every
// character for 0.3 s with a pop.
//
// Ownership is stored under the vehicle shop's keys ("Vehicle_" + index), so owning character i
// owns vehicle i and the other way round; character 0 is always owned. The bare prefix holds the
// selected character; nothing else reads it. None of the writes here flush the store.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}  // namespace engine

class PlayerSelection : public engine::Component {
public:
    static constexpr const char* kOwnedKeyPrefix = "Vehicle_";
    static constexpr const char* kSelectedKey = "Vehicle_";
    static constexpr const char* kFirstSelectionKey = "FirstSelection";
    static constexpr float kShowcaseStepSeconds = 0.3f;
    static constexpr float kRewardNoticeSeconds = 1.5f;
    // Price of character i (1 to 7) is 1000 x i.
    static int PriceOf(int index);

    // The live panel: taken at creation when no live panel is registered.
    static engine::Ref<PlayerSelection> instance;

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> ObjectHolder;
    engine::Ref<engine::GameObject> player;
    std::vector<engine::Ref<engine::GameObject>> allParticles;
    std::vector<engine::Ref<engine::GameObject>> CatModels;
    engine::Ref<engine::GameObject> lockedSprite;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<engine::GameObject> videoButton;
    engine::Ref<engine::Text> priceTag;
    engine::Ref<engine::GameObject> noMoneyImage;
    engine::Ref<engine::GameObject> congratulationImage;
    int price = 0;          // of the locked character shown last
    int selectedIndex = 0;  // the character on show
    int curCat = 0;         // the showcase's position; never reset

    void StartSelection();
    void CharacterStatus();
    void SetCharacterStatus(bool en);
    void ShowCats();
    void NextCat();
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

    int characterCount() const { return static_cast<int>(CatModels.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& in) override;

private:
    void ShowNow(int index);
    bool HasCharacters(const char* what) const;
};
