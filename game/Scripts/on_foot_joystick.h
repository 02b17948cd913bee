#pragma once
// The on-foot joystick: a round base on the HUD with a knob that follows the finger. Where the
// finger is from the base's centre, within `radius`, is the walking character's move input
// (x right, y forward, full at the rim); lifting the finger stops the walk and brings the knob
// back. The first touch ends the joystick hint for good ("Use_JoyStick").
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class RectTransform;
class ThirdPersonCharacter;
}  // namespace engine

class OnFootJoystick final : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IDragHandler,
                             public engine::IPointerUpHandler {
public:
    static constexpr const char* kUseJoystickKey = "Use_JoyStick";

    // ---- set by the scene ----
    engine::Ref<engine::ThirdPersonCharacter> character;
    engine::Ref<engine::RectTransform> knob;  // a child of the base, centred on it
    float radius = 80;                         // canvas units from the centre to full input

    engine::Vector2 move() const { return move_; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDisable() override;
    void Inspect(engine::Inspector& in) override;

private:
    void Follow(engine::Vector2 screenPoint);
    void Apply(engine::Vector2 move);

    engine::Vector2 move_;
    int pointerId_ = 0;
    bool held_ = false;
};
