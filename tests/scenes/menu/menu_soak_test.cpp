// Random clicking through the menu with the ad manager behind it: a player who taps anything
// on screen, buttons or not, watches or skips the ads, takes the chain into the game and comes
// home, while the days go by and the network comes and goes. Nothing may crash, report an
// error or leave the balance below zero. Meant for the address sanitizer as well:
//
//   RR_MENU_SOAK_SECONDS=300 build/asan/tests/test_scenes --gtest_filter='MenuSoak*'
//
// runs five minutes of game time (the default, one minute, runs in every test pass);
// RR_MENU_SOAK_SEED picks another sequence of taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "tests/game/AdsScripts/ads_test_world.h"
#include "tests/scenes/menu/menu_test_world.h"
#include "tests/support/env_number.h"

using namespace engine;
using namespace menutest;

namespace {

using testenv::EnvNumber;

TEST(MenuSoak, RandomTapsThroughTheMenuAndTheAdsLeaveItSound) {
    const double seconds = EnvNumber("RR_MENU_SOAK_SECONDS", 60);
    std::mt19937 random(static_cast<uint32_t>(EnvNumber("RR_MENU_SOAK_SEED", 1)));
    adstest::Options o;
    o.remote = adstest::Switches({"AdInter", "AdMrec", "AdBanner", "AdmobIntertital", "AdmobIntertital1"});
    o.behaviour.rewarded.countdownSeconds = 1;  // a tap on close may come early and skip it
    adstest::AdsWorld w(o);
    w.StartUp();
    ASSERT_TRUE(LoadMenu(w.sim));
    SceneRegistry& scenes = w.sim.world().scenes();

    int taps = 0, gameplayVisits = 0;
    bool inGameplay = false;
    double homeAt = 0;
    for (double t = 0; t < seconds; t += adstest::kFrame) {
        w.Frame();
        if (std::uniform_int_distribution<int>(0, 199)(random) == 0) w.clock->Advance(25 * 3600.0);  // a day on
        if (std::uniform_int_distribution<int>(0, 299)(random) == 0)
            adstest::AdsWorld::SetOnline(std::uniform_int_distribution<int>(0, 3)(random) != 0);

        // In the game the player goes home a little later; the chain brought them there.
        if (scenes.activeSceneName() == scenes::kGameplaySceneName) {
            if (!inGameplay) {
                inGameplay = true;
                ++gameplayVisits;
                homeAt = t + 1;
            }
            if (t >= homeAt && homeAt > 0) {
                if (UIManager* hud = UIManager::Instance.get()) hud->HomeGame();
                homeAt = 0;
            }
            continue;
        }
        inGameplay = false;
        if (std::uniform_int_distribution<int>(0, 3)(random) != 0) continue;  // a tap every few frames

        ++taps;
        if (std::uniform_int_distribution<int>(0, 9)(random) < 7) {
            // A third of the button taps go forward (play, select, next), so the chain reaches the
            // game and home again now and then instead of wandering in the menu.
            const bool forward = std::uniform_int_distribution<int>(0, 2)(random) == 0;
            std::vector<Button*> buttons;
            for (Button* b : w.sim.world().FindObjectsOfType<Button>()) {
                const std::string& name = b->gameObject()->name();
                const bool ahead = name == "PlayButton" || name == "SelectButton" || name == "NextButton";
                if (b->IsInteractable() && (!forward || ahead)) buttons.push_back(b);
            }
            if (buttons.empty()) continue;
            Button* b = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random)];
            w.sim.Click(b->gameObject());  // lands on whatever is on top there
        } else {
            const Vector2 at{std::uniform_real_distribution<float>(0, 1280)(random),
                             std::uniform_real_distribution<float>(0, 720)(random)};
            w.sim.PointerDown(7, at);
            w.Frame();
            w.sim.PointerUp(7, at);
        }
        EXPECT_GE(Cash(), 0) << "after tap " << taps;
    }
    Application::ResetForTests();  // the quit button may have been tapped

    for (const LogEntry& e : w.sim.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
    EXPECT_GT(taps, 0);
    RecordProperty("taps", taps);
    RecordProperty("gameplayVisits", gameplayVisits);
    RecordProperty("loads", scenes.loadCount());
    RecordProperty("scene", scenes.activeSceneName());
}

}  // namespace
