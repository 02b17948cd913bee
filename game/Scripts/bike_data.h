#pragma once
// What the gameplay scene needs of each of its seven bikes beside the bike physics: the rigid
// body the zones brake, the phone mount and the views, the exit point, minimap objects, the
// arrow back to the bike and the input provider, plus three small jobs of its own: raising and
// lowering the phone on the handlebar, draining the fuel gauge while the throttle is held, and
// the blinking low-fuel alert.
//
// The gauge is the HUD's one image (UIManager::fillImage, 1 full, 0 empty) whichever bike is
// equipped. The drain runs as a routine on the hub (GameManager::OnPointerDown starts it), so
// it ends with the hub, not with a bike that is hidden meanwhile.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"

namespace engine {
class MinimapCamera;
class MinimapItem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik_Pro {
class BikeInputProvider;
}  // namespace Torvik_Pro

class BikeData : public engine::Component {
public:
    static constexpr float kAlertLevel = 0.3f;       // the gauge at or below this blinks the icon
    static constexpr float kEmptyTankDamping = 20;   // linear damping that holds an empty bike
    static constexpr float kBlinkSeconds = 0.6f;     // one fade of the alert icon

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::Transform> bikePosition;
    engine::Ref<engine::Rigidbody> bikeRigidBody;
    engine::Ref<engine::GameObject> mobile;  // the phone while it sits on this bike (set by the hub)
    engine::Ref<engine::GameObject> mobileArm;  // nothing reads it
    engine::Ref<engine::GameObject> leftArm;
    engine::Ref<engine::GameObject> fpsCamera;
    engine::Vector3 mobilePosition;       // the raised phone, under its mount
    engine::Vector3 mobileStartPosition;  // nothing reads it
    float moveDuration = 2;
    engine::Ref<engine::GameObject> firstPerson;
    engine::Ref<engine::GameObject> thirdPerson;
    bool isMobileMove = false;  // the phone is raised
    engine::Ref<engine::Transform> playerExitPosition;
    engine::Ref<engine::Transform> mobileParent;
    engine::Ref<engine::MinimapCamera> bikeFirstPersonMiniMapCamera;
    engine::Ref<engine::MinimapItem> bikeMiniMapItem;
    engine::Ref<engine::GameObject> pointingArrow;
    engine::Ref<Torvik_Pro::BikeInputProvider> bikeInputProvider;
    bool isBlinking = false;

    // ---- the phone ----
    void MoveMobileToggle();
    // Lowers the phone; the left arm comes back a moment after the phone is down.
    void MobileArm();

    // ---- fuel ----
    // A routine: drains the gauge every frame while the throttle is held; run it on the hub.
    engine::Routine DecreaseFill();
    // Holds the equipped vehicle (linear damping 20).
    void FreezeBike();
    void StartBlinkingAlert();
    void StopBlinkingAlert();
    // A routine that fills the gauge back up; nothing in the game starts it.
    engine::Routine ResetFillAmount();

    void Inspect(engine::Inspector& in) override;

    // The phone's screen: the first child of the first child of the hub's phone prop, which
    // serves every vehicle (the vans show it too).
    static engine::GameObject* PhoneScreen();
    static void SetPhoneScreen(bool shown);
};
