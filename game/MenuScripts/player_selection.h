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

#include "game/MenuScripts/selection_panel.h"

class PlayerSelection : public SelectionPanel {
public:
    static constexpr const char* kOwnedKeyPrefix = "Vehicle_";
    static constexpr const char* kSelectedKey = "Vehicle_";
    static constexpr const char* kFirstSelectionKey = "FirstSelection";
    static constexpr float kShowcaseStepSeconds = 0.3f;
    // Price of character i (1 to 7) is 1000 x i.
    static int PriceOf(int index);

    // The live panel: taken at creation when no live panel is registered.
    static engine::Ref<PlayerSelection> instance;

    PlayerSelection();

    // ---- set by the scene, beside the panel's own (SelectionPanel) ----
    engine::Ref<engine::GameObject> ObjectHolder;
    engine::Ref<engine::GameObject> player;
    std::vector<engine::Ref<engine::GameObject>> allParticles;
    std::vector<engine::Ref<engine::GameObject>> CatModels;
    int curCat = 0;  // the showcase's position; never reset

    void SetCharacterStatus(bool en) override;
    void ShowCats();
    void NextCat();
    void EnableParticles(int index);
    void Applymaterials(int index) override;
    void NextCharacter();
    void PeriviousCharacter();
    void ShowCharacter_ForButton(int index);

    int characterCount() const { return static_cast<int>(CatModels.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& in) override;

private:
    bool HasCharacters(const char* what) const;
};
