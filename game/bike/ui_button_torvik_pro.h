#pragma once
// An on-screen hold button: pressed from the moment a pointer goes down on it until that pointer
// goes up (the event system delivers the release even after the pointer has slid off or the
// button was hidden). Several fingers may hold it at once; it stays pressed until the last of
// them lifts, so a thumb sliding onto the throttle while another still rests there never drops
// the input. onButtonDown and onButtonUp mark the start and the end of a hold.
#include <array>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/event_handlers.h"

namespace Torvik_Pro {

class UiButton_Torvik_Pro final : public engine::Component,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler {
public:
    // Fingers tracked at once; a press beyond that still holds the button but is not tracked.
    static constexpr int kMaxPointers = 10;

    bool isPressed = false;
    engine::Event<> onButtonDown;
    engine::Event<> onButtonUp;

    // Sets isPressed, then raises onButtonDown when this starts a hold.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Forgets that pointer; when none holds the button any more, clears isPressed and raises
    // onButtonUp.
    void OnPointerUp(engine::PointerEventData& eventData) override;

    int heldPointerCount() const { return pointerCount_; }
    // Holds started so far: a reader polling once a frame sees a tap that began and ended
    // between two of its frames.
    int holdCount() const { return holdCount_; }

    void Inspect(engine::Inspector& in) override;

private:
    int IndexOf(int pointerId) const;

    std::array<int, kMaxPointers> pointers_{};
    int pointerCount_ = 0;
    int holdCount_ = 0;
};

}  // namespace Torvik_Pro
