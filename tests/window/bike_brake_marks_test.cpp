// The "BikeTest" scene in a real window (run under a virtual display): ridden with the on-screen
// throttle and brake under the mouse, a hard stop leaves dark tyre marks on the road behind
// the bike, where the chase camera sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_runner.h"
#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "game/bike/bike_switcher.h"
#include "game/bike/skidmark_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "scenes/build_list.h"
#include "tests/window/window_test_support.h"

using namespace windowtest;
using L = scenes::BikeTestLayout;

namespace {

constexpr int kH = 720;

float CentreX(const L::ButtonRect& r) { return r.x + r.w * 0.5f; }
float CentreY(const L::ButtonRect& r) { return r.y + r.h * 0.5f; }
float Luma(const float c[3]) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; }

TEST(BikeBrakeMarksWindowTest, AHardStopLeavesMarksBehindTheBike) {
    engine::World world;
    scenes::RegisterScenes(world.scenes());
    ASSERT_TRUE(world.scenes().LoadNow(scenes::kBikeTestSceneName));
    auto* tools = world.Find(scenes::kBikeTestToolsName);
    ASSERT_NE(tools, nullptr);
    Torvik_Pro::TorvikBikeControllerPro* bike = tools->GetComponent<Torvik_Pro::BikeSwitcher>()->GetCurrentBike();
    ASSERT_NE(bike, nullptr);
    Torvik_Pro::SkidmarkController* marks = bike->skidmarkController().get();
    ASSERT_NE(marks, nullptr);

    // Settle, then full throttle to about 17 m/s (short of the ramp), then the brake until the
    // bike stands; the picture is taken a second later.
    enum class Phase { Settle, Throttle, Brake, Stopped } phase = Phase::Settle;
    int phaseFrame = 0;
    float brakeFrom = 0;
    app::WindowHooks hooks;
    hooks.fixedFrameDt = 1.0 / 30.0;
    hooks.beforeEvents = [&](int frame, engine::World&) {
        const float vz = bike->localBikeVelocity().z;
        switch (phase) {
            case Phase::Settle:
                if (frame == 20) PushMouseMotion(CentreX(L::kAccelerate), CentreY(L::kAccelerate), kH, false);
                if (frame == 21) {
                    PushMouseButton(true, CentreX(L::kAccelerate), CentreY(L::kAccelerate), kH);
                    phase = Phase::Throttle;
                }
                break;
            case Phase::Throttle:
                if (vz > 17) {
                    PushMouseButton(false, CentreX(L::kAccelerate), CentreY(L::kAccelerate), kH);
                    PushMouseMotion(CentreX(L::kReverse), CentreY(L::kReverse), kH, false);
                    PushMouseButton(true, CentreX(L::kReverse), CentreY(L::kReverse), kH);
                    brakeFrom = bike->transform()->position().z;
                    phase = Phase::Brake;
                }
                break;
            case Phase::Brake:
                if (vz < 0.3f) {  // released before the held pedal turns into reverse
                    PushMouseButton(false, CentreX(L::kReverse), CentreY(L::kReverse), kH);
                    phase = Phase::Stopped;
                    phaseFrame = frame;
                }
                break;
            case Phase::Stopped:
                break;
        }
    };

    const std::string png = TempPng("braked");
    Picture pic;
    std::vector<float> markLuma, roadLuma;
    int braking = 0;
    hooks.afterRender = [&](int frame, engine::World& w, engine::Renderer& renderer) {
        if (phase == Phase::Brake && bike->isApplyingBrake) ++braking;
        if (frame > 600) return false;  // never got going: fail below
        if (phase != Phase::Stopped || frame < phaseFrame + 30) return true;
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        if (!renderer.ReadPixels(rgba, width, height) || !engine::WritePng(png, rgba, width, height)) return false;
        // Where the strips lie on screen: the sections behind the rear tyre, and the bare road
        // half a metre to their right (the bike's shadow falls to the left).
        const engine::Camera* camera = w.FindObjectOfType<engine::Camera>();
        const engine::Vector3 rear = bike->bikeReferences.RearWheel->position();
        const engine::Vector3 side = bike->bikeReferences.Rotator->right() * 0.5f;
        if (!camera || !pic.Load(png)) return false;
        for (int i = 0; i < marks->markIndex; ++i) {
            const engine::Vector3 p = marks->skidmarks[static_cast<size_t>(i)].Pos;
            if (rear.z - p.z < 0.6f) continue;
            const engine::Vector3 a = camera->WorldToScreenPoint(p), b = camera->WorldToScreenPoint(p + side);
            if (a.z <= 0 || a.y < 4 || a.y > 700) continue;
            float c[3];
            pic.Average(static_cast<int>(a.x) - 1, static_cast<int>(a.y) - 1, 3, 3, c);
            markLuma.push_back(Luma(c));
            pic.Average(static_cast<int>(b.x) - 1, static_cast<int>(b.y) - 1, 3, 3, c);
            roadLuma.push_back(Luma(c));
        }
        return false;
    };
    app::AppArgs args;
    args.windowed = true;
    args.width = 1280;
    args.height = kH;
    ASSERT_EQ(app::RunWindow(args, world, hooks), 0);
    engine::Application::ResetForTests();

    ASSERT_EQ(phase, Phase::Stopped) << "the on-screen pedals rode the bike and stopped it";
    EXPECT_GT(braking, 5);
    EXPECT_LT(bike->transform()->position().z, L::kRampStartZ) << "stopped short of the ramp";
    EXPECT_GT(bike->transform()->position().z - brakeFrom, 2) << "a stop from speed";
    ASSERT_GT(marks->markIndex, 10) << "both wheels laid strips";
    ASSERT_GE(markLuma.size(), 4u) << "strips on screen behind the bike";
    int darker = 0;
    for (size_t i = 0; i < markLuma.size(); ++i)
        if (markLuma[i] < roadLuma[i] - 0.04f) ++darker;
    EXPECT_GE(darker * 4, static_cast<int>(markLuma.size()) * 3)
        << darker << " of " << markLuma.size() << " mark points darker than the road beside them; see " << png;
}

}  // namespace
