#pragma once
// Pointer events as scene-bindable notifications without arguments, for scene wiring such as a
// throttle button whose press and release call a manager's methods. It handles no drag events,
// so it never takes a drag over from its parents.
#include "engine/core/event.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class PointerEventTrigger final : public Component,
                                  public IPointerDownHandler,
                                  public IPointerUpHandler,
                                  public IPointerClickHandler,
                                  public IPointerEnterHandler,
                                  public IPointerExitHandler {
public:
    PointerEventTrigger() = default;

    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onPointerClick;
    Event<> onPointerEnter;
    Event<> onPointerExit;

    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
    void OnPointerEnter(PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }

    void Inspect(Inspector& in) override;
};

}  // namespace engine
