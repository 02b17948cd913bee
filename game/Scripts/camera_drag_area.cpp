/*
 * Feeds screen drags to CameraFollow as position differences and moves the tutorial hints along
 * with two stored flags. A press opens a drag, drag events turn the orbit, and the release stores
 * the drag flag before it swaps the hints; the joystick's first touch stores the other flag. The
 * camera toggle shares none of this state.
 */
#include "game/Scripts/camera_drag_area.h"

#include "engine/core/prefs.h"
#include "game/Scripts/camera_follow.h"
#include "game/Scripts/ui_manager.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// The tutorial flags are flushed at once, so a crash or a kill right after keeps them.
void StoreFlag(const char* key) {
    engine::Prefs().SetInt(key, 1);
    engine::Prefs().Save();
}

}  // namespace

void CameraDragArea::OnPointerDown(engine::PointerEventData& eventData) {
    isDragging = true;
    lastPosition = eventData.position;
}

void CameraDragArea::OnDrag(engine::PointerEventData& eventData) {
    if (!isDragging) return;
    if (CameraFollow* cam = cameraFollow.get()) cam->RotateCamera(eventData.position - lastPosition);
    // Moved up on every event, so each turn covers only the new movement: positions 100, 110 and
    // 130 give 10, then 20.
    lastPosition = eventData.position;
}

void CameraDragArea::OnPointerUp(engine::PointerEventData&) {
    isDragging = false;
    StoreFlag(CameraFollow::kDragFlagKey);
    if (UIManager* ui = UIManager::Instance.get()) {
        SetShown(ui->mobileDrag, false);
        // An absent flag reads 0, so the joystick hint keeps returning after each release until
        // JoystickTutorial has stored 1.
        SetShown(ui->useJoystick, engine::Prefs().GetInt(kJoystickFlagKey, 0) == 0);
        SetShown(ui->playerJoyStick, true);
    }
}

void CameraDragArea::Inspect(engine::Inspector& in) {
    in.Field("cameraFollow", cameraFollow, engine::Required);
    in.Field("isDragging", isDragging);
    in.Field("lastPosition", lastPosition);
}

void JoystickTutorial::OnPointerDown(engine::PointerEventData&) {
    StoreFlag(CameraDragArea::kJoystickFlagKey);
    if (UIManager* ui = UIManager::Instance.get()) SetShown(ui->useJoystick, false);
}

void CameraToggleButton::ToggleCamera() {
    engine::GameObject* third = thirdPersonCamera.get();
    // Read before either object is switched, so the two end up opposite even if both were on or
    // both off.
    const bool thirdShown = third && third->activeSelf();
    SetShown(thirdPersonCamera, !thirdShown);
    SetShown(firstPersonCamera, thirdShown);
}

void CameraToggleButton::Inspect(engine::Inspector& in) {
    in.Field("motoCamera", motoCamera);
    in.Field("thirdPersonCamera", thirdPersonCamera, engine::Required);
    in.Field("firstPersonCamera", firstPersonCamera, engine::Required);
}
