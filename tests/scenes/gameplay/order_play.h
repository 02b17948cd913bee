#pragma once
// Plays orders in the real "Gameplay" scene the way a player (or a script) does: through the
// HUD's and the phone's buttons, with teleports for the rides and the walks. The order tests
// share it: each step waits the few frames the game needs and returns whether it worked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/simulation.h"
#include "engine/sim/teleport.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/gameplay_hud.h"
#include "scenes/gameplay/gameplay_scene.h"

namespace order_play {

using namespace engine;
namespace gp = scenes::gameplay;
using Phase = FoodDeliveryManager::GamePhase;

class OrderPlay {
public:
    explicit OrderPlay(PreferenceStore& prefs) : sim(&prefs), prefs_(prefs) {}

    Simulation sim;

    void Load(int equipped = 0) {
        prefs_.SetInt(ShopManager::kEquippedVehicleKey, equipped);
        prefs_.SetInt(ShopManager::OwnedKey(equipped), 1);
        scenes::RegisterScenes(sim.world().scenes());
        ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
        sim.Frames(3);
        orders = FoodDeliveryManager::instance.get();
        hub = GameManager::instance.get();
        ui = UIManager::Instance.get();
        ASSERT_TRUE(orders && hub && ui);
    }

    FoodDeliveryManager* orders = nullptr;
    GameManager* hub = nullptr;
    UIManager* ui = nullptr;

    // ---- reading ----
    std::string Status() const { return orders->statusText ? orders->statusText->text() : ""; }
    std::string FailedText() const { return ui->missionFailedText ? ui->missionFailedText->text() : ""; }
    int Cash() const { return prefs_.GetInt(UIManager::kCashKey, 0); }
    bool Shown(const char* path) const { return sim_world().Find(path) != nullptr; }
    bool Carrying() const { return ThirdPersonController::instance->IsCarryingFood(); }
    Rigidbody* VehicleBody() const { return GameManager::Equipped().body(); }
    GameObject* Vehicle() const { return GameManager::Equipped().object(); }
    const MissionData& Mission() const { return *orders->CurrentMission(); }

    // ---- acting ----
    bool Click(const char* path) {
        GameObject* go = sim.world().Find(path);
        if (!go) return false;
        const bool ok = sim.Click(go);
        sim.Frames(2);
        return ok;
    }
    // The order page's accept or reject button on the raised phone, pressed through its click
    // event (the acceptance scripts click it on the screen).
    bool PressOnPhone(bool accept) {
        FoodDeliveryData* page = orders->CurrentPage();
        Button* b = page ? (accept ? page->orderAccepted.get() : page->orderRejected.get()) : nullptr;
        if (!b || !b->gameObject()->activeInHierarchy()) {
            for (Transform* t = b ? b->transform() : nullptr; t; t = t->parent())
                if (!t->gameObject()->activeSelf()) ADD_FAILURE() << "the phone's button is hidden under " << t->gameObject()->name();
            return false;
        }
        b->onClick.Invoke();
        sim.Frames(2);
        return true;
    }
    void Teleport(GameObject* go, const Vector3& at, int frames = 4) {
        TeleportObject(*go, at);
        sim.Frames(frames);
    }
    // Waits out the current countdown and the frame on which its end runs.
    void RunOutTheClock() {
        sim.Seconds(orders->timer);
        sim.Frames(2);
    }
    void WaitForOffer() {
        ASSERT_TRUE(sim.RunUntil([this] { return orders->currentPhase == Phase::AcceptingOrder; }, 30));
    }

    // ---- the steps of an order ----
    // Beside the bike, where its zone offers the mount button; then on and the phone up.
    bool MountAndRaisePhone() {
        if (!Mount()) return false;
        return Click(gp::kHudPhoneButton) && (sim.Seconds(0.1), true);
    }
    bool Mount() {
        // Walks up from a few metres away, so the bike's zone sees the player come in.
        const Vector3 at = Vehicle()->transform()->position();
        Teleport(hub->player.get(), at + Vector3(0, 0.1f, -6));
        Teleport(hub->player.get(), at + Vector3(0, 0.1f, -1.1f));
        if (!Click(gp::kHudSwitchButton)) {
            ADD_FAILURE() << "no mount button beside the vehicle (step " << EnumName(hub->characterCurrent) << ", carrying "
                          << Carrying() << ")";
            return false;
        }
        sim.Seconds(1.2);
        return hub->isPlayerOnBike || hub->isPlayerInVan;
    }
    bool Dismount() {
        if (!Click(gp::kHudSwitchButton)) return false;
        sim.Seconds(1.2);
        return !hub->isPlayerOnBike;
    }
    // The vehicle into the restaurant's or the customer's area.
    void RideTo(Transform* area) {
        Teleport(Vehicle(), area->position() + Vector3(0, 0.4f, 0), 6);
    }
    Transform* RestaurantArea() { return Mission().pickUpPoint->transform()->Find("RestaurantArea"); }
    Transform* CustomerArea() { return Mission().deliverPoint->transform()->Find("CustomerArea"); }
    // Into a zone in front of a person standing at `person` and facing `forward`.
    void WalkTo(Transform* zoneOwner) {
        Teleport(hub->player.get(), zoneOwner->position() + zoneOwner->forward() * 0.9f + Vector3(0, 0.1f, 0));
    }
    void WalkToTheBag() {
        Transform* bike = Vehicle()->transform();
        Teleport(hub->player.get(), bike->position() - bike->forward() * 1.3f + Vector3(0, 0.1f, 0));
    }
    bool TakeFoodFromCook() {
        WalkTo(Mission().pickUpPoint->transform());
        return Click(gp::kHudPickUpOrderButton);
    }
    bool UseBag() {
        WalkToTheBag();
        if (!Click(gp::kHudPlaceInBagButton)) return false;
        sim.Seconds(1.1);  // the lid opens, the food moves, the lid closes
        return true;
    }
    bool HandOver() {
        WalkTo(Mission().deliverPoint->transform());
        return Click(gp::kHudDeliverOrderButton);
    }

    // An accepted order from the restaurant to the customer's area, on the bike already
    // mounted: the food taken, bagged, and the bike held in the customer's area.
    bool RideTheFoodToTheCustomer() {
        RideTo(RestaurantArea());
        if (!Dismount()) return Fail("dismount at the restaurant");
        if (!TakeFoodFromCook()) return Fail("pick button");
        if (!UseBag()) return Fail("bag button (put in)");
        if (!Mount()) return Fail("mount at the restaurant");
        RideTo(CustomerArea());
        return true;
    }
    // An accepted order to the hand-over, on the bike already mounted.
    bool PlayAcceptedOrderOnBike() {
        if (!RideTheFoodToTheCustomer()) return false;
        if (!Dismount()) return Fail("dismount at the customer");
        if (!UseBag()) return Fail("bag button (take out)");
        if (!HandOver()) return Fail("hand-over button");
        return true;
    }

    // The same in a van: out of it and into it through `toggleVan` (the van button's handler).
    bool PlayAcceptedOrderInVan(const std::function<void()>& toggleVan) {
        auto switchVan = [&] {
            toggleVan();
            sim.Seconds(1.2);
        };
        RideTo(RestaurantArea());
        switchVan();
        if (hub->isPlayerInVan) return Fail("leave the van at the restaurant");
        if (!TakeFoodFromCook()) return Fail("pick button");
        if (!UseVanDoors()) return Fail("van doors (put in)");
        if (Carrying()) return Fail("put the food into the van");
        switchVan();
        if (!hub->isPlayerInVan) return Fail("get into the van");
        RideTo(CustomerArea());
        switchVan();
        if (!UseVanDoors()) return Fail("van doors (take out)");
        if (!HandOver()) return Fail("hand-over button");
        return true;
    }
    bool UseVanDoors() {
        Transform* doors = Vehicle()->transform()->Find("RearDoors/RearDoorZone");
        if (!doors) return Fail("find the van's rear doors");
        Teleport(hub->player.get(), doors->position() - Vehicle()->transform()->forward() * 1.2f + Vector3(0, -0.9f, 0));
        if (!Click(gp::kHudVanPlaceInBagButton)) return false;
        sim.Seconds(2.8);  // open, the food moves, open a while, closed
        return true;
    }

private:
    const World& sim_world() const { return const_cast<Simulation&>(sim).world(); }
    static bool Fail(const char* step) {
        ADD_FAILURE() << "could not " << step;
        return false;
    }
    PreferenceStore& prefs_;
};

}  // namespace order_play
