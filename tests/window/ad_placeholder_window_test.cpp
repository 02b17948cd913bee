// A full-screen test ad in a real window (run under a virtual display): the stand-in's
// placeholder covers the showcase with its dark panel, the "TEST AD" badge and the red close
// button, and a click on that button closes it and pays the rewarded ad once its countdown ran.
#include <gtest/gtest.h>

#include "app/window_runner.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/services/ad_behaviour.h"
#include "engine/services/mediation_ads.h"
#include "engine/services/services_system.h"
#include "scenes/showcase/showcase_scene.h"
#include "tests/window/window_test_support.h"

using namespace windowtest;

namespace {

constexpr int kH = 720;
// Engine-pixel boxes (bottom-left origin) at 1280x720.
constexpr int kMiddle[4] = {560, 380, 160, 30};  // between the title and the countdown lines
constexpr int kClose[4] = {1100, 640, 30, 20};   // the close button's face, left of its label

bool IsRed(const float c[3]) { return c[0] > 0.6f && c[1] < 0.35f && c[2] < 0.35f; }

TEST(AdPlaceholderWindowTest, ARewardedTestAdCoversTheGameAndItsCloseButtonPays) {
    engine::World world;
    scenes::RegisterShowcaseScene(world.scenes());
    world.scenes().LoadNow(scenes::kShowcaseSceneName);
    engine::ServicesSystem& services = world.GetSystem<engine::ServicesSystem>();
    engine::AdBehaviour b;
    b.initLatencySeconds = 0;
    b.rewarded.latencySeconds = 0;
    b.rewarded.countdownSeconds = 0.5;
    services.SetBehaviour(b);
    engine::MediationAds& ads = services.mediationAds();
    int rewards = 0;
    ads.rewarded.onAdReceivedReward.AddListener(
        [&](const std::string&, const engine::AdReward&, const engine::AdInfo&) { ++rewards; });

    const std::string png = TempPng("rewarded");
    app::WindowHooks hooks;
    hooks.fixedFrameDt = 1.0 / 30.0;
    bool shownInPicture = false;
    hooks.beforeEvents = [&](int frame, engine::World&) {
        if (frame == 1) ads.InitializeSdk();
        if (frame == 3) ads.LoadRewardedAd("reward-unit");
        if (frame == 5) ads.ShowRewardedAd("reward-unit");
        // After the picture at 1 s: the close button, as a player would tap it.
        if (frame == 36) {
            shownInPicture = services.isAdShowing();
            PushMouseMotion(1130, 650, kH, false);
        }
        if (frame == 37) PushMouseButton(true, 1130, 650, kH);
        if (frame == 38) PushMouseButton(false, 1130, 650, kH);
    };
    // The picture at 1 s, and the run goes on to the tap.
    hooks.afterRender = [&](int frame, engine::World&, engine::Renderer& renderer) {
        if (frame == 30) {
            std::vector<std::uint8_t> pixels;
            int w = 0, h = 0;
            EXPECT_TRUE(renderer.ReadPixels(pixels, w, h) && engine::WritePng(png, pixels, w, h));
        }
        return frame < 42;
    };
    app::AppArgs args = ShotArgs("", 0);
    ASSERT_EQ(app::RunWindow(args, world, hooks), 0);

    EXPECT_TRUE(shownInPicture);
    EXPECT_FALSE(services.isAdShowing());
    EXPECT_EQ(rewards, 1);
    Picture pic;
    ASSERT_TRUE(pic.Load(png));
    float c[3];
    pic.Average(kMiddle[0], kMiddle[1], kMiddle[2], kMiddle[3], c);
    EXPECT_TRUE(IsDark(c)) << c[0] << " " << c[1] << " " << c[2];  // the panel hides the showcase's sky
    pic.Average(kClose[0], kClose[1], kClose[2], kClose[3], c);
    EXPECT_TRUE(IsRed(c)) << c[0] << " " << c[1] << " " << c[2];
}

}  // namespace
