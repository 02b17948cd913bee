#include "game/Scripts/ui_manager.h"

#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

engine::Ref<UIManager> UIManager::Instance;

void UIManager::Awake() { Instance = this; }

void UIManager::Inspect(engine::Inspector& in) {
    in.Field("cash1", cash1);
    in.Field("cash2", cash2);
    in.Field("miniMapRenderer", miniMapRenderer);
    in.Field("MissionComplete", MissionComplete);
    in.Field("missionFailed", missionFailed);
    in.Field("notNoBikePanel", notNoBikePanel);
    in.Field("mobileOrderTimmerPanel", mobileOrderTimmerPanel);
    in.Field("bikeSpeedPanel", bikeSpeedPanel);
    in.Field("firstPlaceInBag", firstPlaceInBag);
    in.Field("notHoldingFoodBag", notHoldingFoodBag);
    in.Field("firstOrderComplete", firstOrderComplete);
    in.Field("shopPanel", shopPanel);
    in.Field("pausePanel", pausePanel);
    in.Field("lowCashPanel", lowCashPanel);
    in.Field("fuelPanel", fuelPanel);
    in.Field("mobileDrag", mobileDrag);
    in.Field("useJoystick", useJoystick);
    in.Field("tapToEnterAndExit", tapToEnterAndExit);
    in.Field("tapToMobile", tapToMobile);
    in.Field("acceptOrder", acceptOrder);
    in.Field("tapToPickOrder", tapToPickOrder);
    in.Field("putOrder", putOrder);
    in.Field("takeOrderFormBag", takeOrderFormBag);
    in.Field("tap_GetFastVehicle", tap_GetFastVehicle);
    in.Field("missionCompleteText", missionCompleteText);
    in.Field("missionFailedText", missionFailedText);
    in.Field("SwitchButton", SwitchButton);
    in.Field("placeInbag", placeInbag);
    in.Field("vanPlaceInbag", vanPlaceInbag);
    in.Field("orderPickUp", orderPickUp);
    in.Field("vanSwitchBtn", vanSwitchBtn);
    in.Field("deliverPickUpOrder", deliverPickUpOrder);
    in.Field("mobileBtn", mobileBtn);
    in.Field("playerJoyStick", playerJoyStick);
    in.Field("playerBikeCanvas", playerBikeCanvas);
    in.Field("bikePanelCanvas", bikePanelCanvas);
    in.Field("fillImage", fillImage);
    in.Field("fillSpeed", fillSpeed);
    in.Field("fuelIndicator", fuelIndicator);
    in.Field("popDuration", popDuration);
    in.Field("closeDuration", closeDuration);
    in.Field("displayDuration", displayDuration);
    in.Field("imageCanvasGroup", imageCanvasGroup);
    in.Field("isVanMode", isVanMode);
    in.Field("loadingPanel", loadingPanel);
    in.Field("loadingFiller", loadingFiller);
    in.Field("switchHandImage", switchHandImage);
}
