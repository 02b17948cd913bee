// The player's modes in the real "Gameplay" scene, driven through the HUD's buttons as a script
// would: getting on and off the bike (the fade, the swapped views and HUD, the hold while the
// rider steps off, the hints), getting into and out of a van, the refused van switch while the
// food is in hand, and the phone button in each mode.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/graphics/camera.h"
#include "engine/packages/character_motor.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/minimap_renderer.h"
#include "engine/packages/vehicle_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/teleport.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/bike_trigger.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/van_data.h"
#include "game/bike/bike_input_provider.h"
#include "scenes/gameplay/city_layout.h"
#include "scenes/gameplay/gameplay_hud.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

using namespace engine;
namespace gp = scenes::gameplay;

namespace {

// Each test here loads the scene, puts the player or the button in place, presses or calls the
// switch, and then lets simulated time run before it reads the result. A switch is not finished
// when the press returns: it plays out over the following frames, so the waits between press and
// checks are part of what is tested. The outcome is read from three sides that must agree: the
// mode flags and cameras on hub, the panels and minimap on ui, and the equipped vehicle's own
// data. Load has to come first, since the helpers look up the equipped vehicle and the player.
class HudModes : public gameplay_fixture::GameplayScene {
protected:
    // Hides the base Load so that a test names only the equipped vehicle's index. The default of 0
    // equips a bike, which the tests that read Equipped().bike rely on; the van test passes its
    // own index.
    void Load(int equipped = 0) { GameplayScene::Load(equipped, 3); }
    // Beside the equipped vehicle's driver side, where its zone offers the button.
    void WalkUpToTheVehicle() {
        // Read from the scene on each call, so the helper works for whichever vehicle was equipped
        // and wherever it stands by then.
        const Vector3 at = GameManager::Equipped().object()->transform()->position();
        // The offset is in world axes and ignores the vehicle's heading: a vehicle at (10, 0, 5)
        // puts the player at (10, 0.1, 3.9). A vehicle turned in the layout would need another
        // offset to keep the player at the driver's side.
        TeleportObject(*hub->player.get(), at + Vector3(0, 0.1f, -1.1f));
        // The zone needs some frames to notice the player; a search for the button straight after
        // the teleport would come too early.
        sim.Frames(5);
    }
    // 0 is a clear screen, and the value rises as the screen darkens.
    float Fade() const { return ui->imageCanvasGroup->alpha(); }
    Vector3 PlayerAt() const { return hub->player->transform()->position(); }
};

TEST_F(HudModes, GetOnAndOffTheBikeThroughTheMountButton) {
    Load();
    BikeData* bike = GameManager::Equipped().bike;
    ASSERT_NE(bike, nullptr);
    WalkUpToTheVehicle();
    ASSERT_NE(Find(gp::kHudSwitchButton), nullptr) << "the bike's zone offers the mount button";
    EXPECT_NE(Find("HUD/Hints/MountHint"), nullptr) << "the mount hint shows on the first visit";

    ASSERT_TRUE(Click(gp::kHudSwitchButton));
    // Chosen to fall inside the fade: the alpha has passed 0.2 but the mode has not changed yet.
    // The further 0.8 s below takes the run to 1.1 s, by when the switch is complete and the
    // screen clear again.
    sim.Seconds(0.3);
    EXPECT_GT(Fade(), 0.2f) << "the fade is under way";
    EXPECT_FALSE(hub->isPlayerOnBike) << "the flags change only once the screen is dark";
    EXPECT_TRUE(ui->isSwitching());
    sim.Seconds(0.8);
    EXPECT_TRUE(hub->isPlayerOnBike);
    EXPECT_FLOAT_EQ(Fade(), 0.0f);
    EXPECT_FALSE(ui->isSwitching());
    EXPECT_FALSE(hub->player->activeSelf());
    EXPECT_FALSE(hub->playerUI->activeSelf());
    EXPECT_FLOAT_EQ(ui->playerBikeCanvas->alpha(), 1.0f);
    EXPECT_TRUE(bike->fpsCamera->activeSelf()) << "every mount starts in the first-person view";
    EXPECT_FALSE(ui->fuelIndicator->gameObject()->activeSelf()) << "a full tank shows no alert";
    EXPECT_EQ(ui->miniMapRenderer->shownCamera(), bike->bikeFirstPersonMiniMapCamera.get());
    EXPECT_EQ(prefs.GetInt(UIManager::kTapEnterExitKey), 1);
    EXPECT_EQ(Find("HUD/Hints/MountHint"), nullptr);
    EXPECT_NE(Find("HUD/Hints/PhoneHint"), nullptr) << "the phone hint follows the first mount";

    // Off again: the bike is held at once, the rider stands at its exit point a frame later and
    // walks again after a second, the bike keeping a light damping.
    ASSERT_NE(Find(gp::kHudSwitchButton), nullptr) << "the button stays offered on the bike";
    ASSERT_TRUE(Click(gp::kHudSwitchButton));
    // Stops on the first frame that reports the rider off, because the hold lasts only about a
    // second before the lighter damping replaces it. The 1.0 is the longest wait; if the flag
    // never drops, the checks below fail.
    sim.RunUntil([&] { return !hub->isPlayerOnBike; }, 1.0);
    Rigidbody* body = bike->bikeRigidBody.get();
    EXPECT_FLOAT_EQ(body->drag(), UIManager::kHoldDamping);
    EXPECT_FLOAT_EQ(body->angularDrag(), UIManager::kHoldDamping);
    EXPECT_FALSE(hub->thirdPersonController->enabled());
    sim.Frames(2);
    const Vector3 exit = bike->playerExitPosition->position();
    EXPECT_NEAR((PlayerAt() - exit).magnitude(), 0.0f, 0.05f);
    // Just past the one-second hold, so the controls are back and the damping has changed from
    // kHoldDamping to kSteppedOffDamping.
    sim.Seconds(1.1);
    EXPECT_TRUE(hub->thirdPersonController->enabled());
    EXPECT_TRUE(hub->playerCharacterControl->enabled());
    EXPECT_FLOAT_EQ(body->drag(), UIManager::kSteppedOffDamping);
    EXPECT_TRUE(hub->player->activeSelf());
    EXPECT_FLOAT_EQ(ui->playerBikeCanvas->alpha(), 0.0f);
    EXPECT_FALSE(bike->fpsCamera->activeSelf());
    EXPECT_FALSE(bike->thirdPerson->activeSelf());
    // This flag does not tell which bike camera is on: it is true here with both bike views off,
    // and false right after a mount that shows the first-person camera, as the double-tap test
    // checks.
    EXPECT_TRUE(hub->isFirstPerson);
    EXPECT_EQ(ui->miniMapRenderer->shownCamera(), hub->playerMiniMapCamera.get());
    EXPECT_FALSE(bike->bikeInputProvider->enabled()) << "a parked bike does not ride off on the walking keys";
}

// The bike's zone hears no exit while the player is hidden on the bike, nor a second entry
// when the rider steps off at the exit point inside it; it must still offer the mount button
// after the dismount, and take an entry it refused during an order step once the step ends.
TEST_F(HudModes, TheBikeZoneFollowsTheRiderOffTheBikeAndAStepThatEnds) {
    Load();
    auto* zone = GameManager::Equipped().object()->GetComponentInChildren<BikeTrigger>(true);
    ASSERT_NE(zone, nullptr);
    WalkUpToTheVehicle();
    ASSERT_TRUE(zone->isEnter);
    ASSERT_TRUE(Click(gp::kHudSwitchButton));
    sim.Seconds(1.2);
    ASSERT_TRUE(hub->isPlayerOnBike);
    EXPECT_FALSE(zone->isEnter) << "hidden on the bike, the player is in no zone";
    EXPECT_NE(Find(gp::kHudSwitchButton), nullptr) << "the button stays offered on the bike";

    ASSERT_TRUE(Click(gp::kHudSwitchButton));
    sim.Seconds(1.2);
    ASSERT_FALSE(hub->isPlayerOnBike);
    EXPECT_TRUE(zone->isEnter) << "off at the exit point, inside the zone";
    EXPECT_NE(Find(gp::kHudSwitchButton), nullptr) << "the mount button is offered again without a walk away and back";

    // Away and back while an order step runs: refused; the step ends with the player still there.
    TeleportObject(*hub->player.get(), PlayerAt() + Vector3(0, 0, -8));
    // Eight units away is outside the zone, and these frames let it notice the exit. Without a
    // real exit first, the return below would not count as a new entry.
    sim.Frames(4);
    EXPECT_EQ(Find(gp::kHudSwitchButton), nullptr);
    // Set while the player is still away, so that the entry itself happens during the step. Set
    // after the walk back, it would come too late for the entry to be refused.
    hub->characterCurrent = CharacterCurrent::PickOrder;
    WalkUpToTheVehicle();
    EXPECT_FALSE(zone->isEnter);
    EXPECT_EQ(Find(gp::kHudSwitchButton), nullptr);
    // The player does not move between this line and the checks, so no new entry can arrive; the
    // zone has to pick up the waiting player by itself within four frames.
    hub->characterCurrent = CharacterCurrent::None;
    sim.Frames(4);
    EXPECT_TRUE(zone->isEnter);
    EXPECT_NE(Find(gp::kHudSwitchButton), nullptr);
    TeleportObject(*hub->player.get(), PlayerAt() + Vector3(0, 0, -8));
    sim.Frames(4);
    EXPECT_EQ(Find(gp::kHudSwitchButton), nullptr) << "and the walk away withdraws it";
}

TEST_F(HudModes, ADoubleTapOnTheMountButtonSwitchesOnce) {
    Load();
    WalkUpToTheVehicle();
    GameObject* mount = Find(gp::kHudSwitchButton);
    ASSERT_NE(mount, nullptr);
    // Called directly and with no frame in between, so the second call arrives before the first
    // switch has made any progress. Had both counted, the rider would be off the bike again or the
    // view would have changed.
    ui->ToggleBikeMode();
    ui->ToggleBikeMode();
    sim.Seconds(1.2);
    EXPECT_TRUE(hub->isPlayerOnBike);
    EXPECT_TRUE(GameManager::Equipped().bike->fpsCamera->activeSelf()) << "one switch: still the first-person view";
    EXPECT_FALSE(hub->isFirstPerson);
}

TEST_F(HudModes, WithTheFoodInTheBagEverySwitchShowsTheWayToTheCustomer) {
    Load();
    MissionData* mission = FoodDeliveryManager::instance->CurrentMission();
    ASSERT_NE(mission, nullptr);
    GameObject* arrow = mission->deliverPointingArrow.get();
    ASSERT_NE(arrow, nullptr);
    WalkUpToTheVehicle();
    // Both passes share one scene, so the switch goes a different way in each: the first gets on
    // the bike without food, the second gets off it with the food in the bag.
    for (const bool delivering : {false, true}) {
        // Cleared before each switch, so that an arrow found shown afterwards was shown by that
        // switch.
        arrow->SetActive(false);
        hub->deliveryState = delivering ? DeliverState::Delivery : DeliverState::None;
        ui->ToggleBikeMode();
        sim.Seconds(1.1);
        EXPECT_EQ(arrow->activeSelf(), delivering) << (delivering ? "food in the bag" : "no food in the bag");
    }
}

TEST_F(HudModes, LowFuelIconOnMountFollowsTheGauge) {
    struct Case {
        float gauge;
        bool shown;
    };
    // The two values sit on either side of the limit: at 0.3 the icon still shows, at 0.31 it no
    // longer does.
    for (const Case c : {Case{0.3f, true}, Case{0.31f, false}}) {
        // Loaded anew for each case, so both start on foot and the press below is a mount; in a
        // shared scene the second press would be a dismount.
        Load();
        // Must follow Load, which brings in a new gauge, and precede the mount, when the icon is
        // decided.
        ui->fillImage->setFillAmount(c.gauge);
        WalkUpToTheVehicle();
        ASSERT_TRUE(Click(gp::kHudSwitchButton));
        sim.Seconds(1.1);
        EXPECT_EQ(ui->fuelIndicator->gameObject()->activeSelf(), c.shown) << c.gauge;
    }
}

TEST_F(HudModes, IntoAndOutOfTheVan) {
    Load(GameManager::kFirstVanIndex);
    VanData* van = GameManager::Equipped().van;
    ASSERT_NE(van, nullptr);
    // What the van's zone does on entry.
    GameObject* button = ui->vanSwitchBtn.get();
    button->SetActive(true);
    // Added once and kept for all three presses below: the refused one, the one that gets in and
    // the one that gets out. The player is never walked to the van, so the button works here only
    // through this wiring.
    button->GetComponent<Button>()->onClick.AddListener(ui, &UIManager::ToggleVan);
    sim.Frame();

    // With the food in hand the van is refused and the pop-up says why.
    ThirdPersonController::instance->PickUpFood();
    ASSERT_TRUE(Click(gp::kHudVanSwitchButton));
    sim.Seconds(1.0);
    EXPECT_FALSE(hub->isPlayerInVan);
    EXPECT_FALSE(ui->isVanMode);
    EXPECT_GT(ui->firstPlaceInBag->transform()->localScale().x, 0.9f);
    // Empties the hands; with the food still held, the next press would be refused as well.
    ThirdPersonController::instance->PlaceInBag();

    ASSERT_TRUE(Click(gp::kHudVanSwitchButton));
    sim.Seconds(1.1);
    EXPECT_TRUE(hub->isPlayerInVan);
    EXPECT_TRUE(ui->isVanMode);
    EXPECT_TRUE(hub->vanUI->activeSelf());
    EXPECT_TRUE(hub->vanCamera->enabled());
    EXPECT_TRUE(van->carController->canControl);
    EXPECT_TRUE(van->vanMiniMapItem->enabled());
    EXPECT_FALSE(hub->player->activeSelf());
    EXPECT_EQ(ui->miniMapRenderer->shownCamera(), hub->vanMinimapCamera.get());

    ASSERT_TRUE(Click(gp::kHudVanSwitchButton));
    // As with the bike, the strong hold is caught on the frame the rider leaves, before it gives
    // way to the lighter damping.
    sim.RunUntil([&] { return !hub->isPlayerInVan; }, 1.0);
    EXPECT_FLOAT_EQ(van->VanRigidBody->drag(), UIManager::kHoldDamping);
    sim.Frames(2);
    EXPECT_NEAR((PlayerAt() - van->playerExitPosition->position()).magnitude(), 0.0f, 0.05f);
    EXPECT_FALSE(hub->thirdPersonController->enabled());
    sim.Seconds(1.1);
    EXPECT_TRUE(hub->thirdPersonController->enabled());
    EXPECT_FLOAT_EQ(van->VanRigidBody->drag(), UIManager::kSteppedOffDamping);
    EXPECT_FALSE(hub->vanUI->activeSelf());
    EXPECT_FALSE(van->carController->canControl);
    EXPECT_TRUE(hub->player->activeSelf());
    EXPECT_EQ(ui->miniMapRenderer->shownCamera(), hub->playerMiniMapCamera.get());
}

TEST_F(HudModes, ThePhoneButtonRefusesOnFootAndWaitsForTheFirstAcceptedOrder) {
    Load();
    ASSERT_TRUE(Click(gp::kHudPhoneButton));
    sim.Seconds(0.7);
    // The pop-up grows from nothing, so its scale tells how far it has opened; 0.9 leaves room for
    // the end of the animation.
    EXPECT_GT(ui->notNoBikePanel->transform()->localScale().x, 0.9f) << "on foot: the pop-up";
    // A refused press must not count as the first use of the phone, or the hint for it would be
    // used up on foot.
    EXPECT_EQ(prefs.GetInt(UIManager::kTapMobileKey), 0);

    WalkUpToTheVehicle();
    ASSERT_TRUE(Click(gp::kHudSwitchButton));
    sim.Seconds(1.1);
    ASSERT_TRUE(Click(gp::kHudPhoneButton));
    sim.Frame();
    EXPECT_TRUE(GameManager::Equipped().bike->isMobileMove) << "the phone comes up";
    EXPECT_EQ(prefs.GetInt(UIManager::kTapMobileKey), 1);
    EXPECT_NE(Find("HUD/Hints/AcceptOrderHint"), nullptr);
    GameObject* phoneHand = FoodDeliveryManager::instance->mobileHand.get();
    ASSERT_NE(phoneHand, nullptr);
    EXPECT_TRUE(phoneHand->activeSelf()) << "the hand points at the order to accept";
    EXPECT_FALSE(ui->mobileBtn->interactable()) << "no order accepted yet: accept it first";
    // The way off the bike is locked along with the phone, so the player stays with the offer
    // until it is accepted.
    EXPECT_FALSE(ui->SwitchButton->GetComponent<Button>()->interactable());

    // Stands in for accepting an order: the stored mark is written and the phone button unlocked
    // by hand, since a locked button would not take the press below.
    prefs.SetInt(UIManager::kTapAcceptKey, 1);
    ui->mobileBtn->setInteractable(true);
    ASSERT_TRUE(Click(gp::kHudPhoneButton));
    sim.Frame();
    EXPECT_EQ(Find("HUD/Hints/AcceptOrderHint"), nullptr);
    EXPECT_FALSE(phoneHand->activeSelf());
    EXPECT_TRUE(ui->mobileBtn->interactable());
    // The test unlocked only the phone button, so it is the second press that gives the switch
    // button back.
    EXPECT_TRUE(ui->SwitchButton->GetComponent<Button>()->interactable());
}

}  // namespace
