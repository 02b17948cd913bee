#pragma once
// Base of the interactive elements (Button, Slider, Toggle): interactable state, the colour
// transition of its target graphic (normal, highlighted, pressed, disabled) and the pointer
// bookkeeping behind it. A selectable is interactable when its own flag is set and every canvas
// group above allows interaction.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // kept for the renderer; the model switches at once
};

enum class SelectionTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Selectable() = default;

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Own flag and every canvas group above.
    bool IsInteractable() const;

    // The graphic the colours go to; the object's own Graphic when unset.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors);
    SelectionTransition transition() const { return transition_; }
    void setTransition(SelectionTransition t);

    SelectionState currentSelectionState() const;
    bool isPressed() const { return pressCount_ > 0; }
    // Puts the state's colour on the target graphic (canvas groups call it when they change).
    void RefreshTint();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void InspectSelectable(Inspector& in);

private:
    bool interactable_ = true;
    SelectionTransition transition_ = SelectionTransition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    int pressCount_ = 0;  // pointers holding it down (two fingers may)
    int hoverCount_ = 0;
};

}  // namespace engine
