// The showcase in a real window (run under a virtual display): what a person would see in a few
// regions of the screenshot, and that the overlay's button and slider answer injected mouse
// input the way they answer a user's.
#include <gtest/gtest.h>

#include "app/window_runner.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "scenes/showcase/showcase_components.h"
#include "scenes/showcase/showcase_scene.h"
#include "tests/window/window_test_support.h"

using namespace windowtest;
using L = scenes::ShowcaseLayout;

namespace {

constexpr double kDt = 1.0 / 30.0;
constexpr int kH = 720;

// Engine-pixel boxes (bottom-left origin) of things the camera shows at 1280x720.
constexpr int kSky[4] = {600, 560, 80, 30};
constexpr int kPaintBox[4] = {370, 310, 60, 60};
constexpr int kGround[4] = {1000, 200, 60, 40};
constexpr int kButtonFace[4] = {48, 44, 30, 20};

struct ShowcaseWindowTest : ::testing::Test {
    ShowcaseWindowTest() {
        scenes::RegisterShowcaseScene(world.scenes());
        world.scenes().LoadNow(scenes::kShowcaseSceneName);
        controller = world.FindObjectOfType<scenes::ShowcaseController>();
    }
    // Runs to a screenshot at one second of frames of fixed length and loads it.
    void RunToPicture(const char* name) {
        const std::string png = TempPng(name);
        app::WindowHooks h = hooks;
        h.fixedFrameDt = kDt;
        ASSERT_EQ(app::RunWindow(ShotArgs(png, 1.0), world, h), 0);
        ASSERT_TRUE(pic.Load(png));
        ASSERT_EQ(pic.width, 1280);
        ASSERT_EQ(pic.height, 720);
    }
    void Sample(const int box[4], float out[3]) const { pic.Average(box[0], box[1], box[2], box[3], out); }
    // The fill bar's colour at a fraction of its length.
    void SampleBar(float fraction, float out[3]) const {
        const float inner = L::kBarW - 2 * L::kBarInset;
        const int x = static_cast<int>(L::kBarX + L::kBarInset + inner * fraction);
        pic.Average(x - 5, static_cast<int>(L::kBarY + 12), 10, 16, out);
    }

    engine::World world;
    scenes::ShowcaseController* controller = nullptr;
    app::WindowHooks hooks;
    Picture pic;
};

TEST_F(ShowcaseWindowTest, ShowsSkyGroundMeshesAndTheOverlay) {
    ASSERT_NE(controller, nullptr);
    RunToPicture("scene");
    float c[3];
    Sample(kSky, c);
    EXPECT_TRUE(IsSkyBlue(c)) << c[0] << " " << c[1] << " " << c[2];
    Sample(kGround, c);
    EXPECT_TRUE(IsGreen(c)) << c[0] << " " << c[1] << " " << c[2];
    Sample(kPaintBox, c);
    EXPECT_TRUE(IsBlueish(c)) << c[0] << " " << c[1] << " " << c[2];
    Sample(kButtonFace, c);
    EXPECT_TRUE(IsNearWhite(c)) << c[0] << " " << c[1] << " " << c[2];
    // The bar shows the slider's starting value: filled before it, dark track after it.
    SampleBar(L::kSliderStart * 0.5f, c);
    EXPECT_TRUE(IsGreen(c)) << c[0] << " " << c[1] << " " << c[2];
    SampleBar(L::kSliderStart + 0.3f, c);
    EXPECT_TRUE(IsDark(c)) << c[0] << " " << c[1] << " " << c[2];
    // The minimap shows the top-down camera's picture: the paint box seen from above, 10 pixels
    // per metre around the map camera's centre (0, 2), not the image's flat white.
    const int mapX = static_cast<int>(L::kMapX + L::kMapSize * 0.5f - 4.6f * 10);
    const int mapY = static_cast<int>(L::kMapY + L::kMapSize * 0.5f + (1.5f - 2) * 10);
    pic.Average(mapX - 5, mapY - 5, 10, 10, c);
    EXPECT_TRUE(IsBlueish(c)) << c[0] << " " << c[1] << " " << c[2];
}

TEST_F(ShowcaseWindowTest, ClickingTheButtonRepaintsTheBox) {
    const float x = L::kButtonX + L::kButtonW * 0.5f, y = L::kButtonY + L::kButtonH * 0.5f;
    hooks.beforeEvents = [&](int frame, engine::World&) {
        if (frame == 4) PushMouseMotion(x, y, kH, false);
        if (frame == 5) PushMouseButton(true, x, y, kH);
        if (frame == 7) PushMouseButton(false, x, y, kH);
    };
    RunToPicture("clicked");
    EXPECT_EQ(controller->clicks, 1);
    ASSERT_NE(controller->clickLabel.get(), nullptr);
    EXPECT_EQ(controller->clickLabel->text(), "Clicks: 1");
    float c[3];
    Sample(kPaintBox, c);
    EXPECT_TRUE(IsOrange(c)) << c[0] << " " << c[1] << " " << c[2];
}

TEST_F(ShowcaseWindowTest, DraggingTheSliderMovesTheFillBar) {
    // From the handle at its start value to 80% of the slide area, in small steps.
    const float left = L::kSliderX + L::kSlideInset, width = L::kSliderW - 2 * L::kSlideInset;
    const float y = L::kSliderY + L::kSliderH * 0.5f;
    const float from = left + width * L::kSliderStart, to = left + width * 0.8f;
    hooks.beforeEvents = [&](int frame, engine::World&) {
        if (frame == 5) PushMouseButton(true, from, y, kH);
        if (frame > 5 && frame <= 15) PushMouseMotion(from + (to - from) * static_cast<float>(frame - 5) / 10, y, kH, true);
        if (frame == 16) PushMouseButton(false, to, y, kH);
    };
    RunToPicture("dragged");
    EXPECT_NEAR(controller->sliderValue, 0.8f, 0.01f);
    float c[3];
    SampleBar(0.7f, c);
    EXPECT_TRUE(IsGreen(c)) << c[0] << " " << c[1] << " " << c[2];
    SampleBar(0.9f, c);
    EXPECT_TRUE(IsDark(c)) << c[0] << " " << c[1] << " " << c[2];
}

}  // namespace
