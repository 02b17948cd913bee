// The main menu in a real window (run under a virtual display), at the phone's 1280x720 and at
// 1920x1080: every screen a player reaches is drawn with its own colours where its controls
// are. The pictures stay in the test's temporary folder ("rider-window-tests") to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/window_runner.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/core/prefs.h"
#include "game/MenuScripts/player_selection.h"
#include "game/MenuScripts/showel_selection.h"
#include "game/Scripts/main_menu_manager.h"
#include "scenes/build_list.h"
#include "scenes/menu/menu_scene.h"
#include "tests/window/window_test_support.h"

using namespace windowtest;

namespace {

struct Screen {
    const char* name;
    std::function<void(engine::World&, MainMenuManager&)> open;
    // A box in fractions of the screen (from the bottom left) and the colour it must show.
    float box[4];
    bool (*colour)(const float c[3]);
    double frameDt = 0.05;  // seconds a frame; the picture is taken at the eighth frame
};

bool IsGold(const float c[3]) { return c[0] > 0.7f && c[1] > 0.5f && c[2] < 0.4f; }
bool IsDarkRed(const float c[3]) { return c[0] > 0.3f && c[0] > c[1] + 0.15f && c[0] > c[2] + 0.15f; }

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens{
        {"main", [](engine::World&, MainMenuManager&) {}, {0.06f, 0.62f, 0.2f, 0.05f}, IsGreen},  // PLAY
        {"characters",
         [](engine::World&, MainMenuManager& m) {
             engine::Prefs().SetInt("FirstSelection", 1);  // straight to the selection
             m.mainMenu->SetActive(false);
             m.characterSeletion->SetActive(true);
         },
         {0.45f, 0.5f, 0.03f, 0.06f}, IsBlueish},  // the "<" arrow, once the showcase is over
        {"locked-rider",
         [](engine::World&, MainMenuManager& m) {
             engine::Prefs().SetInt("FirstSelection", 1);
             m.mainMenu->SetActive(false);
             m.characterSeletion->SetActive(true);
             m.characterSeletion->GetComponent<PlayerSelection>()->ShowCharacter_ForButton(3);
         },
         {0.05f, 0.29f, 0.1f, 0.03f}, IsDarkRed},  // the lock badge with the price
        {"no-money",
         [](engine::World&, MainMenuManager& m) {
             engine::Prefs().SetInt("FirstSelection", 1);
             m.mainMenu->SetActive(false);
             m.characterSeletion->SetActive(true);
             PlayerSelection* riders = m.characterSeletion->GetComponent<PlayerSelection>();
             riders->ShowCharacter_ForButton(7);
             riders->BuyButton();
         },
         {0.33f, 0.36f, 0.1f, 0.04f}, IsOrange},  // its video button
        {"loading", [](engine::World&, MainMenuManager& m) { m.LoadingMode1ToMode2(); },
         {0.4f, 0.065f, 0.1f, 0.015f}, IsGold, 0.5},  // the bar, most of the way
        {"shovels",
         [](engine::World& w, MainMenuManager&) { w.FindObjectsOfType<ShowelSelection>(true)[0]->gameObject()->SetActive(true); },
         {0.82f, 0.977f, 0.1f, 0.006f}, IsGold},  // the coin holder's frame
        {"daily", [](engine::World&, MainMenuManager& m) { m.ShowDailyRewardPanel(); }, {0.3f, 0.18f, 0.1f, 0.04f},
         IsGreen},  // the claim button
        {"settings", [](engine::World&, MainMenuManager& m) { m.OpenSettingPanel(); }, {0.47f, 0.24f, 0.06f, 0.03f},
         IsGreen},  // the done button
        {"mode3",
         [](engine::World&, MainMenuManager& m) {
             m.mainMenu->SetActive(false);
             m.mode3->SetActive(true);
         },
         {0.06f, 0.08f, 0.3f, 0.05f}, IsGreen},  // start riding
    };
    return screens;
}

class MenuWindowTest : public ::testing::TestWithParam<int> {};

TEST_P(MenuWindowTest, EveryScreenIsDrawnWhereItsControlsAre) {
    const int width = GetParam();
    const int height = width * 9 / 16;
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        engine::World world;
        scenes::RegisterScenes(world.scenes());
        ASSERT_TRUE(world.scenes().LoadNow(scenes::kMenuSceneName));
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rider-window-tests";
        std::filesystem::create_directories(dir);
        const std::string png = (dir / ("menu-" + std::string(screen.name) + "-" + std::to_string(width) + ".png")).string();
        app::WindowHooks hooks;
        hooks.fixedFrameDt = screen.frameDt;
        hooks.beforeEvents = [&](int frame, engine::World& w) {
            if (frame == 2 && MainMenuManager::instance.get()) screen.open(w, *MainMenuManager::instance.get());
        };
        hooks.afterRender = [&](int frame, engine::World&, engine::Renderer& renderer) {
            if (frame == 8) {
                std::vector<std::uint8_t> pixels;
                int w = 0, h = 0;
                EXPECT_TRUE(renderer.ReadPixels(pixels, w, h) && engine::WritePng(png, pixels, w, h));
            }
            return frame < 8;
        };
        app::AppArgs args = ShotArgs("", 0);
        args.width = width;
        args.height = height;
        ASSERT_EQ(app::RunWindow(args, world, hooks), 0);
        Picture pic;
        ASSERT_TRUE(pic.Load(png));
        float c[3];
        pic.Average(static_cast<int>(screen.box[0] * width), static_cast<int>(screen.box[1] * height),
                    static_cast<int>(screen.box[2] * width), static_cast<int>(screen.box[3] * height), c);
        EXPECT_TRUE(screen.colour(c)) << c[0] << " " << c[1] << " " << c[2] << " in " << png;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuWindowTest, ::testing::Values(1280, 1920));

}  // namespace
