#pragma once
// The words of getting on and off follow what the player can do at the moment: the mount button
// reads "Get on" beside the bike and "Get off" on it, the van button "Get in" or "Get out". The
// switch-hand hint stays shown and hidden by the order's steps, but is only seen where it is the
// next thing to do: on a vehicle held by the restaurant's or the customer's area ("Get off
// here"), and on foot with the food in the vehicle's bag ("Get back on"). It steps aside while
// the first-visit mount hint, which shares its place, is up.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class SwitchPrompt : public engine::Component {
public:
    // ---- set by the scene ----
    engine::Ref<engine::Text> switchLabel;          // the mount button's label
    engine::Ref<engine::Text> vanSwitchLabel;       // the van button's label
    engine::Ref<engine::Text> hintText;             // the switch-hand hint's text
    engine::Ref<engine::CanvasGroup> hintGroup;     // on the switch-hand hint: seen or not
    engine::Ref<engine::GameObject> mountHint;      // the first-visit mount hint, in the same place

    // What the player is at, for the words: on foot or on which kind of vehicle, and whether
    // the switch-hand hint is the next thing to do.
    enum class Moment : int { OnFoot, OnFootBackToVehicle, OnBike, OnBikeGetOff, InVan, InVanGetOut };
    static Moment Now();
    static std::string_view SwitchLabel(Moment m);
    static std::string_view VanSwitchLabel(Moment m);
    static std::string_view HintText(Moment m, bool vanEquipped);
    static bool HintSeen(Moment m);

    void LateUpdate() override;
    void Inspect(engine::Inspector& in) override;

private:
    int shown_ = -1;  // the moment and vehicle kind last written, so the texts change only then
};
