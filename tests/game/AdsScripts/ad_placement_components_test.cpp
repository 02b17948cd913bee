// The ad placement components on a panel: each asks the ad manager only when it is alive and
// the network is reachable, except the medium rectangle's hide, which needs no network.
#include <gtest/gtest.h>

#include "game/AdsScripts/ad_placement_components.h"
#include "tests/game/AdsScripts/ads_test_world.h"

using namespace engine;

namespace {

struct Placements : ::testing::Test {
    adstest::AdsWorld w{[] {
        adstest::Options o;
        o.remote = adstest::Switches({"AdMrec", "AdInter"});
        return o;
    }()};
    GameObject* panel = nullptr;

    template <class T>
    void Place() {
        w.StartUp();
        w.Run(1.0);
        panel = w.sim.world().CreateGameObject("Panel");
        panel->SetActive(false);
        panel->AddComponent<T>();
    }
};

TEST_F(Placements, APanelClosedOfflineStillHidesTheMediumRectangle) {
    Place<ShowMediumRectangle>();
    panel->SetActive(true);
    w.Frame();
    EXPECT_EQ(w.Lines("Hide MRec AppLovin"), 0);
    adstest::AdsWorld::SetOnline(false);
    panel->SetActive(false);
    w.Frame();
    EXPECT_EQ(w.Lines("Hide MRec AppLovin"), 1) << "a rectangle left up would cover the next screen";
}

TEST_F(Placements, WithoutTheAdManagerNothingIsAskedOpenOrClosed) {
    Place<ShowMediumRectangle>();
    Destroy(w.root);
    w.Frame();
    panel->SetActive(true);
    panel->SetActive(false);
    w.Frame();
    EXPECT_EQ(w.Lines("Show MRec AppLovin"), 0);
    EXPECT_EQ(w.Lines("Hide MRec AppLovin"), 0);
}

}  // namespace
