#pragma once
// A clickable element. onClick keeps the listeners bound by the scene apart from those added at
// run time (RemoveAllListeners removes only the latter) and runs a snapshot on each click.
// A click is a release over the element that took the press; a non-interactable button ignores it.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;

    void Inspect(Inspector& in) override;
};

}  // namespace engine
