// The hub, the vans' phone and the mount zones in "Gameplay": the phone prop, its canvas, the
// route line and the traffic spawner follow the equipped vehicle; the bike's view toggle
// alternates; each van takes its phone out its own way; the zones offer their buttons to the
// on-foot player only (and the van's exactly once per visit).
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/graphics/camera.h"
#include "engine/packages/path_line_drawer.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/bike_trigger.h"
#include "game/Scripts/camera_follow.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/van_data.h"
#include "game/Scripts/van_trigger.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

using namespace engine;

namespace {

constexpr int kFirstVan = GameManager::kFirstVanIndex;

// The tests start with the inherited Load, which fills hub, shop and ui, and then mostly call the
// game's methods directly. Equip changes the vehicle in the running scene, and ExpectAllOn checks
// that everything tied to the vehicle moved along with it.
class GameplayHub : public gameplay_fixture::GameplayScene {
protected:
    void Equip(int index) {
        // The row is marked as owned in place, without coins or a purchase. The index is used as
        // an array position, so it must name an existing row.
        shop->vehicles[static_cast<size_t>(index)].isPurchased = true;
        shop->EquipVehicle(index);
    }
    Transform* Phone() const { return hub->mobile->transform(); }
    Collider* PlayerCollider() const { return hub->player->GetComponent<Collider>(); }
    // What the phone, its canvas, the route line and the spawner should follow for `index`.
    void ExpectAllOn(int index) {
        const VehicleSelection v = hub->LookupVehicle(index);
        ASSERT_TRUE(v.any());
        // A lookup that found something has either the bike or the van set, so after the check
        // above a null bike means that the van pointer is valid.
        Transform* mount = v.bike ? v.bike->mobileParent.get() : v.van->mobileParent.get();
        EXPECT_EQ(Phone()->parent(), mount);
        // The parent alone would not show that the phone sits on the mount, since an old offset
        // could remain. A local position close to zero does.
        EXPECT_LT(Phone()->localPosition().magnitude(), 1e-4f);
        // A bike keeps its first-person view as an object that carries a Camera, a van refers to
        // the Camera itself.
        Camera* expected = v.bike ? v.bike->fpsCamera->GetComponent<Camera>() : v.van->vanCamera.get();
        EXPECT_EQ(hub->mobileCanvas->worldCamera(), expected);
        EXPECT_EQ(hub->mobileCanvas->renderMode(), RenderMode::WorldSpace);
        EXPECT_EQ(ThirdPersonController::instance->playerPathDraw->destination(), v.object()->transform());
        Transform* spawner = hub->trafficSpwaner->transform();
        EXPECT_EQ(spawner->parent(), shop->vehicles[static_cast<size_t>(index)].vehiclePrefab->transform());
        EXPECT_LT(spawner->localPosition().magnitude(), 1e-4f);
    }
};

// Going from a van to bike 3 and on to the other van covers the change of kind in both directions.
TEST_F(GameplayHub, ThePhoneRouteAndSpawnerFollowTheEquippedVehicle) {
    Load(kFirstVan);
    ExpectAllOn(kFirstVan);
    Equip(3);
    ExpectAllOn(3);
    Equip(kFirstVan + 1);
    ExpectAllOn(kFirstVan + 1);
}

TEST_F(GameplayHub, TheLookupSelectsBikesVansOrNothing) {
    Load();
    // The range begins below zero on purpose. For -1 both comparisons are false, so both pointers
    // must be null; the index is printed when a check fails.
    for (int i = -2; i <= 10; ++i) {
        const VehicleSelection v = hub->LookupVehicle(i);
        EXPECT_EQ(v.bike != nullptr, i >= 0 && i < GameManager::kBikeCount) << i;
        EXPECT_EQ(v.van != nullptr, i >= kFirstVan && i < GameManager::kVehicleCount) << i;
    }
    // An index that selects nothing moves nothing.
    Transform* phoneParent = Phone()->parent();
    Transform* spawnerParent = hub->trafficSpwaner->transform()->parent();
    // Written straight into the field, past EquipVehicle, so the hub meets an index without a
    // vehicle. The four calls that follow must cope with an empty lookup and leave both parents as
    // they were.
    shop->equippedVehicleIndex = 42;
    hub->UpdateMobielLocation();
    hub->ToggleCamera();
    hub->OnPointerDown();
    hub->OnPointerUp();
    EXPECT_EQ(Phone()->parent(), phoneParent);
    EXPECT_EQ(hub->trafficSpwaner->transform()->parent(), spawnerParent);
}

TEST_F(GameplayHub, TheViewToggleAlternatesAndTheThirdPersonViewLowersThePhone) {
    Load();
    BikeData& bike = *hub->EquippedVehicle().bike;
    hub->ToggleCamera();
    EXPECT_TRUE(bike.firstPerson->activeSelf());
    EXPECT_FALSE(bike.thirdPerson->activeSelf());
    EXPECT_TRUE(bike.fpsCamera->activeSelf());
    // The flag names the view that the next press will give, not the one on screen: it is false
    // while first person shows and true once third person is back.
    EXPECT_FALSE(hub->isFirstPerson);

    bike.MoveMobileToggle();  // raised: the left hand holds it
    EXPECT_TRUE(bike.isMobileMove);
    EXPECT_FALSE(bike.leftArm->activeSelf());
    // Pressed with the phone still raised, so this one call has to change the view and also start
    // lowering the phone.
    hub->ToggleCamera();
    EXPECT_TRUE(hub->bikeThirdPersonCamera->activeSelf());
    EXPECT_FALSE(bike.firstPerson->activeSelf());
    EXPECT_TRUE(bike.thirdPerson->activeSelf());
    EXPECT_FALSE(bike.fpsCamera->activeSelf());
    EXPECT_FALSE(bike.isMobileMove) << "lowered";
    EXPECT_TRUE(hub->isFirstPerson);
    // The arm comes back just after the 2 s lowering ends.
    sim.Seconds(1.9);
    EXPECT_FALSE(bike.leftArm->activeSelf());
    // 1.9 s is still inside the 2 s lowering and 1.9 + 0.2 = 2.1 s is just past it, so the two
    // checks enclose the moment when the arm returns.
    sim.Seconds(0.2);
    EXPECT_TRUE(bike.leftArm->activeSelf());
}

TEST_F(GameplayHub, TheFirstVansPhoneJumpsToTheHolderTheSecondsGlides) {
    Load(kFirstVan);
    Transform* holder = hub->mobileCameraPosition.get();
    // vanData counts from the first van, so entry 0 belongs to vehicle kFirstVan and entry 1 to
    // the one after it.
    VanData& first = *hub->vanData[0];
    first.VanMoveMobileToggle();
    EXPECT_EQ(Phone()->parent(), holder) << "at once";
    EXPECT_LT(Phone()->localPosition().magnitude(), 1e-4f);
    first.VanMoveMobileToggle();  // stow: glides under the holder, then back to the mount
    sim.Seconds(2.2);
    EXPECT_EQ(Phone()->parent(), first.mobileParent.get());
    EXPECT_LT(Phone()->localPosition().magnitude(), 1e-4f);

    Equip(kFirstVan + 1);
    VanData& second = *hub->vanData[1];
    second.VanMoveMobileToggle();
    // No frame has run since the call, so a phone that glides is still on its mount here, whereas
    // the first van's phone had already changed parent at this point.
    EXPECT_EQ(Phone()->parent(), second.mobileParent.get()) << "still gliding";
    sim.Seconds(2.2);
    EXPECT_EQ(Phone()->parent(), holder);
    EXPECT_FALSE(UIManager::Instance->vanSwitchBtn->activeSelf()) << "hidden while the phone is out";
}

TEST_F(GameplayHub, TheVanZoneAddsItsButtonActionOncePerVisit) {
    Load(kFirstVan);
    GameObject* van = hub->vanData[0]->gameObject();
    auto* zone = van->GetComponentInChildren<VanTrigger>(true);
    ASSERT_NE(zone, nullptr);
    Button* button = UIManager::Instance->vanSwitchBtn->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    Collider* player = PlayerCollider();
    ASSERT_NE(player, nullptr);
    // Persistent bindings come from the scene and runtime listeners are added by the zone. The
    // count is taken before any visit, to show later that leaving removes only the zone's own.
    const int bound = button->onClick.GetPersistentEventCount();
    // The second visit shows that the exit really unbinds: a listener left over from the first
    // would make the count 2 instead of 1.
    for (int visit = 0; visit < 2; ++visit) {
        // The trigger methods are called directly with the player's collider, so no physics step
        // or frame is needed between the checks.
        zone->OnTriggerEnter(*player);
        zone->OnTriggerEnter(*player);  // a second entry before the exit does nothing
        EXPECT_TRUE(UIManager::Instance->vanSwitchBtn->activeSelf());
        EXPECT_EQ(button->onClick.runtimeListenerCount(), 1);
        zone->OnTriggerExit(*player);
        EXPECT_FALSE(UIManager::Instance->vanSwitchBtn->activeSelf());
        EXPECT_EQ(button->onClick.runtimeListenerCount(), 0);
        EXPECT_EQ(button->onClick.GetPersistentEventCount(), bound) << "the scene's own stay";
    }
    // A vehicle's collider is not the player.
    zone->OnTriggerEnter(*van->GetComponentInChildren<Collider>());
    // The last exit had cleared the flag, so it would be true now only if the van's own collider
    // had been accepted.
    EXPECT_FALSE(zone->isEnter);
}

TEST_F(GameplayHub, TheBikeZoneOffersTheMountButtonOnlyWithNothingInHandAndNoStepRunning) {
    Load();
    auto* zone = hub->EquippedVehicle().object()->GetComponentInChildren<BikeTrigger>(true);
    ASSERT_NE(zone, nullptr);
    UIManager& ui = *UIManager::Instance;
    Collider* player = PlayerCollider();
    ASSERT_NE(player, nullptr);

    zone->OnTriggerEnter(*player);
    EXPECT_TRUE(ui.SwitchButton->activeSelf());
    EXPECT_TRUE(ui.tapToEnterAndExit->activeSelf()) << "first visit: the hint";
    zone->OnTriggerExit(*player);
    EXPECT_FALSE(ui.SwitchButton->activeSelf());
    EXPECT_FALSE(ui.tapToEnterAndExit->activeSelf());

    ThirdPersonController::instance->playerFood_Bag->SetActive(true);
    zone->OnTriggerEnter(*player);
    EXPECT_FALSE(ui.SwitchButton->activeSelf()) << "refused while carrying food";
    // Ends the refused visit, so the next case starts from a zone nobody is in.
    zone->OnTriggerExit(*player);
    // The bag is put away first, so that the next refusal can come only from the order step.
    ThirdPersonController::instance->playerFood_Bag->SetActive(false);

    hub->characterCurrent = CharacterCurrent::PickOrder;
    zone->OnTriggerEnter(*player);
    EXPECT_FALSE(zone->isEnter) << "an order step is running";
    EXPECT_FALSE(ui.SwitchButton->activeSelf());
}

}  // namespace

namespace {

// The on-foot "View" button: the first press brings the follow camera near, the next one back.
TEST_F(GameplayHub, TheOnFootViewButtonAlternatesNearAndFar) {
    Load();
    CameraFollow* follow = hub->playerFollowCamera.get();
    ASSERT_NE(follow, nullptr);
    GameObject* view = sim.world().Find("HUD/PlayerUI/ViewToggle");
    ASSERT_NE(view, nullptr);
    // Clicks the button in the HUD instead of calling the hub, so the scene's binding is tested
    // too.
    ASSERT_TRUE(sim.Click(view));
    sim.Frame();
    // Distance and upper angle limit belong together: each press must switch both to the same
    // view's pair.
    EXPECT_EQ(follow->distance, hub->firstPersonDistance);
    EXPECT_EQ(follow->yMaxLimit, hub->firstPersonYMaxLimit);
    ASSERT_TRUE(sim.Click(view));
    sim.Frame();
    EXPECT_EQ(follow->distance, hub->thirdPersonDistance);
    EXPECT_EQ(follow->yMaxLimit, hub->thirdPersonYMaxLimit);
}

}  // namespace
