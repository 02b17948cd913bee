// The performance overlay: the average over each interval with its colour, a paused game (zero
// scaled time) neither counts nor divides by zero, and the built canvas takes no touches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/Scripts/mobile_fps_display.h"

using namespace engine;

namespace {

MobileFPSDisplay* MakeOverlay(Simulation& sim) {
    SceneBuildScope scope(sim.world());
    return sim.world().CreateGameObject("Overlay")->AddComponent<MobileFPSDisplay>();
}

TEST(MobileFPSDisplay, ShowsEachIntervalsAverageInItsColour) {
    struct Case {
        float fps;
        const char* colour;
    } cases[] = {{64, "<color=green>64.0</color>"}, {32, "<color=yellow>32.0</color>"},
                 {16, "<color=red>16.0</color>"}};  // frame times a float holds exactly
    for (const Case& c : cases) {
        Simulation sim;
        MobileFPSDisplay* overlay = MakeOverlay(sim);
        sim.Frame(1.0f / c.fps);
        ASSERT_NE(overlay->fpsText.get(), nullptr) << "built without a text from the scene";
        EXPECT_EQ(overlay->fpsText->gameObject()->transform()->parent()->gameObject()->name(), "FPS Canvas");
        sim.Seconds(0.6, 1.0f / c.fps);
        const std::string& text = overlay->fpsText->text();
        EXPECT_EQ(text.rfind(std::string("FPS: ") + c.colour, 0), 0u) << text;
        EXPECT_NE(text.find("\nMemory: "), std::string::npos) << text;
        EXPECT_EQ(Application::targetFrameRate(), 60);
    }
    Application::SetTargetFrameRate(-1);
}

TEST(MobileFPSDisplay, APausedGameCountsNoFramesAndNeverDividesByZero) {
    Simulation sim;
    MobileFPSDisplay* overlay = MakeOverlay(sim);
    sim.Seconds(0.6, 1.0f / 60);
    const std::string before = overlay->fpsText->text();
    ASSERT_NE(before.find("60.0"), std::string::npos) << before;

    Time::setTimeScale(0);
    sim.Seconds(2, 1.0f / 60);
    EXPECT_EQ(overlay->fpsText->text(), before) << "no refresh while paused";
    Time::setTimeScale(1);

    // The first frames after the pause: a clean average again, nothing infinite or undefined.
    // (the interval cut by the pause ends first, then a whole one at the new rate).
    sim.Seconds(1.2, 1.0f / 32);
    const std::string& after = overlay->fpsText->text();
    EXPECT_NE(after.find("<color=yellow>32.0</color>"), std::string::npos) << after;
    EXPECT_NE(after.find("Frame: 31.25ms"), std::string::npos) << after;
    for (const char* bad : {"inf", "nan", "-nan"}) EXPECT_EQ(after.find(bad), std::string::npos) << after;
    EXPECT_TRUE(std::isfinite(overlay->currentFPSValue()));
    Application::SetTargetFrameRate(-1);
}

TEST(MobileFPSDisplay, ToggleHidesTheTextAndPausesTheInterval) {
    Simulation sim;
    MobileFPSDisplay* overlay = MakeOverlay(sim);
    sim.Seconds(0.6);
    overlay->ToggleFPSDisplay();
    EXPECT_FALSE(overlay->fpsText->gameObject()->activeSelf());
    const std::string shown = overlay->fpsText->text();
    sim.Seconds(1, 1.0f / 30);
    EXPECT_EQ(overlay->fpsText->text(), shown);
    overlay->ToggleFPSDisplay();
    EXPECT_TRUE(overlay->fpsText->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->fpsText->raycastTarget()) << "a read-out over the game takes no touches";
    Application::SetTargetFrameRate(-1);
}

}  // namespace
