// The fuel gauge in "Gameplay": holding the bike's throttle button drains it from full in 5 s,
// the low-fuel alert and the pump markers start at 0.3 (about 3.5 s), an empty tank holds the
// bike and hides its drive controls, and letting go stops the drain where it is.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/ui_manager.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

using namespace engine;

namespace {

class FuelGauge : public gameplay_fixture::GameplayScene {
protected:
    Image* gauge = nullptr;
    BikeData* bike = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* throttle = nullptr;

    void Load(int equipped = -1) {
        GameplayScene::Load(equipped);
        if (HasFatalFailure()) return;
        gauge = ui->fillImage.get();
        ASSERT_NE(gauge, nullptr);
        bike = hub->EquippedVehicle().bike;
        // The throttle is the bikes' shared accelerate button; every bike holds it.
        BikeData* anyBike = hub->bikeData.empty() ? nullptr : hub->bikeData[0].get();
        ASSERT_NE(anyBike, nullptr);
        throttle = anyBike->bikeInputProvider->AccelerateButton.get();
        ASSERT_NE(throttle, nullptr);
    }
    // The button's own hold events, as a finger raises them.
    void Press() { throttle->onButtonDown.Invoke(); }
    void Release() { throttle->onButtonUp.Invoke(); }
    int MarkersOn() const {
        int on = 0;
        for (const Ref<NavigationMarker>& m : hub->HudItem)
            if (m.get() && m->enabled()) ++on;
        return on;
    }
};

TEST_F(FuelGauge, HeldFromFullItAlertsAtThreeAndAHalfSecondsAndHoldsTheBikeAtFive) {
    Load();
    ASSERT_NE(bike, nullptr);
    ASSERT_FLOAT_EQ(gauge->fillAmount(), 1);
    ASSERT_FALSE(hub->HudItem.empty());
    Press();
    EXPECT_TRUE(hub->isPressing);

    double alertAt = -1, emptyAt = -1;
    const double start = sim.world().time().time;
    sim.RunUntil(
        [&] {
            const double t = sim.world().time().time - start;
            if (alertAt < 0 && bike->isBlinking) alertAt = t;
            if (emptyAt < 0 && gauge->fillAmount() <= 0) emptyAt = t;
            return emptyAt >= 0;
        },
        8);
    EXPECT_NEAR(alertAt, 3.5, 0.1);
    EXPECT_NEAR(emptyAt, 5.0, 0.1);
    EXPECT_EQ(gauge->fillAmount(), 0.0f) << "exactly empty, not below";
    EXPECT_EQ(MarkersOn(), static_cast<int>(hub->HudItem.size())) << "the markers lead to the pumps";
    ASSERT_NE(ui->fuelIndicator.get(), nullptr);
    EXPECT_TRUE(ui->fuelIndicator->gameObject()->activeInHierarchy()) << "the alert icon blinks";
    EXPECT_FLOAT_EQ(bike->bikeRigidBody->drag(), BikeData::kEmptyTankDamping);
    ASSERT_NE(ui->bikePanelCanvas.get(), nullptr);
    EXPECT_EQ(ui->bikePanelCanvas->alpha(), 0.0f) << "the drive controls are gone";

    // Still held, still empty; let go and press again: the bike stays without input.
    sim.Seconds(1);
    EXPECT_EQ(gauge->fillAmount(), 0.0f);
    Release();
    Press();
    EXPECT_FALSE(bike->bikeInputProvider->enabled());
    Release();
}

TEST_F(FuelGauge, LettingGoStopsTheDrainAndTheNextPressGoesOnFromThere) {
    Load();
    Press();
    sim.Seconds(2.5);
    Release();
    EXPECT_FALSE(hub->isPressing);
    const float atRelease = gauge->fillAmount();
    EXPECT_NEAR(atRelease, 0.5f, 0.02f);
    sim.Seconds(2);
    EXPECT_EQ(gauge->fillAmount(), atRelease) << "nothing drains while the throttle is up";
    EXPECT_FALSE(bike->isBlinking) << "no alert above 0.3";
    EXPECT_EQ(MarkersOn(), 0);
    EXPECT_TRUE(bike->bikeInputProvider->enabled());

    Press();
    sim.Seconds(1);
    Release();
    EXPECT_NEAR(gauge->fillAmount(), atRelease - 0.2f, 0.02f);
}

TEST_F(FuelGauge, NothingDrainsWhilePausedOrInAVanEvenWhenPressedAgainAtOnce) {
    Load();
    Time::setTimeScale(0);
    sim.Frame();  // the press's first step takes the last frame's time, as any step would
    Press();
    sim.Seconds(2);
    Release();
    Time::setTimeScale(1);
    EXPECT_EQ(gauge->fillAmount(), 1.0f) << "paused";

    ShopManager& shop = *ShopManager::instance.get();
    shop.vehicles[GameManager::kFirstVanIndex].isPurchased = true;
    shop.EquipVehicle(GameManager::kFirstVanIndex);
    ASSERT_NE(hub->EquippedVehicle().van, nullptr);
    // Pressed again in the same frame as the release: the bike's drain must not live on.
    Press();
    EXPECT_TRUE(hub->isPressing) << "the flag is set for every vehicle";
    sim.Seconds(1);
    Release();
    EXPECT_EQ(gauge->fillAmount(), 1.0f) << "a van burns none of the bike's gauge";
}

}  // namespace
