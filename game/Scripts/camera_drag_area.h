#pragma once
// The screen area whose drags turn the on-foot camera, and the end of the drag step of the
// on-foot tutorial: the first release hides the drag hint and shows the joystick with its own
// hint. JoystickTutorial closes the joystick's step on its first touch. CameraToggleButton swaps
// two camera objects on a button press.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_handlers.h"

class CameraFollow;

class CameraDragArea : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
public:
    static constexpr const char* kJoystickFlagKey = "Use_JoyStick";  // 1 once the joystick was touched

    engine::Ref<CameraFollow> cameraFollow;
    bool isDragging = false;
    engine::Vector2 lastPosition;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Inspect(engine::Inspector& in) override;
};

// Sits on the on-foot joystick: its first touch ends the joystick hint for good.
class JoystickTutorial : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

class CameraToggleButton : public engine::Component {
public:
    engine::Ref<engine::Component> motoCamera;  // nothing reads it
    engine::Ref<engine::GameObject> thirdPersonCamera;
    engine::Ref<engine::GameObject> firstPersonCamera;

    void OnButtonClick() { ToggleCamera(); }
    void ToggleCamera();
    void Inspect(engine::Inspector& in) override;
};
