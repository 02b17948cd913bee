// The main menu's own panels: the coin counter, the main menu with its buttons, the settings
// and exit windows and the three mode panels between the character selection and the ride.
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "game/AdsScripts/ad_placement_components.h"
#include "game/MenuScripts/panel_companions.h"
#include "game/Scripts/main_menu_manager.h"
#include "scenes/menu/menu_builder.h"

namespace scenes::menu {

using namespace engine;
namespace anchor = kit::anchor;

// Builds the coin counter and the main menu's panels, and stores what the manager needs in its
// fields. The counter goes on the overlay canvas and returns its gold frame through coinsHolder,
// which the shovel panel is given later. The other helpers each build one panel and return its
// root, and BuildMainPanels assigns the roots in an order that matters, because the main menu's
// Exit button reads the exit window while it is being built. Most clicks call a method of the
// manager, which the handlers hold by reference, so it must outlive the buttons.
void BuildTopBar(World& world, const MenuCanvas& canvases, MainMenuManager& menu, GameObject*& coinsHolder) {
    Transform* overlay = canvases.overlayCanvas;
    // The shovel panel lights a gold frame round the counter while it is open.
    coinsHolder = kit::Panel(world, "CoinsHolder", overlay, kit::Pinned(anchor::kTopRight, -12, -10, 246, 72),
                             style::kGold)
                      ->gameObject();
    coinsHolder->SetActive(false);
    // The pill is created after the frame and drawn over it. It is 16 units smaller each way and
    // shifted by 8, so an even gold border of 8 shows when the frame is lit.
    Image* pill = kit::Panel(world, "Coins", overlay, kit::Pinned(anchor::kTopRight, -20, -18, 230, 56),
                             {0.05f, 0.06f, 0.1f, 0.92f});
    kit::Picture(world, "CoinIcon", pill->transform(), kit::Pinned(anchor::kLeft, 10, 0, 40, 40), CoinSprite(world),
                 style::kGold)
        ->setRaycastTarget(false);
    // The left inset of 60 keeps long amounts off the coin, which ends at 50.
    menu.CoinsCounter = kit::Label(world, "CoinsCounter", pill->transform(), kit::Stretched({60, 0}, {16, 0}), "0",
                                   {32, style::kGold, TextAnchor::MiddleRight});
}

namespace {

// Returns the window's root and stores both sliders in the manager. No starting volume is set
// here.
GameObject* SettingsWindow(World& world, Transform* canvas, MainMenuManager& menu) {
    const Modal m = ModalWindow(world, "SettingPanel", canvas, 660, 470, "Settings");
    const kit::TextStyle labelStyle{28, kit::colour::kText, TextAnchor::MiddleLeft};
    kit::Label(world, "MusicLabel", m.window, kit::TopLeft(50, -110, 180, 50), "Music", labelStyle);
    menu.bgSlider = kit::SliderBar(world, "BGVolume", m.window, kit::TopLeft(230, -110, 380, 50));
    kit::Label(world, "EffectsLabel", m.window, kit::TopLeft(50, -180, 180, 50), "Effects", labelStyle);
    menu.sfxSlider = kit::SliderBar(world, "SFXVolume", m.window, kit::TopLeft(230, -180, 380, 50));
    // Three links of 184 with gaps of 12 take 576 of the window's 660 units, so a fourth would not
    // fit in this row.
    const kit::Stack links = kit::Stack::Right(kit::TopLeft(40, -270, 184, 56), 12);
    MenuButton(world, "PrivacyButton", m.window, links[0], "Privacy Policy", style::kNeutral, menu,
               [&menu] { menu.OpenPrivacyLink(); }, 22);
    MenuButton(world, "MoreGamesButton", m.window, links[1], "More Games", style::kNeutral, menu,
               [&menu] { menu.OpenMoreLink(); }, 22);
    MenuButton(world, "RateUsButton", m.window, links[2], "Rate Us", style::kNeutral, menu,
               [&menu] { menu.OpenRateUSLink(); }, 22);
    // The handler only calls SaveSetting; nothing here hides the window itself.
    MenuButton(world, "DoneButton", m.window, kit::Pinned(anchor::kBottom, 0, 36, 260, 68), "Done", style::kPrimary,
               menu, [&menu] { menu.SaveSetting(); }, 30);
    return m.root;
}

// Both answers go to the manager. The caller must store the returned root in menu.exitPanel before
// it builds the main menu.
GameObject* ExitWindow(World& world, Transform* canvas, MainMenuManager& menu) {
    const Modal m = ModalWindow(world, "ExitPanel", canvas, 560, 280, "Leave the game?");
    kit::Label(world, "Question", m.window, kit::Pinned(anchor::kTop, 0, -100, 480, 40),
               "Your coins and riders are saved.", {24, kit::colour::kTextSoft});
    MenuButton(world, "YesButton", m.window, kit::Pinned(anchor::kBottomLeft, 50, 36, 210, 68), "Quit",
               style::kDanger, menu, [&menu] { menu.Yes(); }, 30);
    MenuButton(world, "NoButton", m.window, kit::Pinned(anchor::kBottomRight, -50, 36, 210, 68), "Stay",
               style::kPrimary, menu, [&menu] { menu.No(); }, 30);
    return m.root;
}

// Needs menu.exitPanel and shovelPanel to exist already, since two of its buttons keep pointers to
// them. Unlike the mode panels, this one is not hidden when built.
GameObject* MainMenuPanel(World& world, Transform* canvas, MainMenuManager& menu, const MenuStage& stage,
                          GameObject* shovelPanel) {
    GameObject* panel = kit::Element(world, "MainMenu", canvas, kit::Stretched());
    // The rider on the podium belongs to this panel.
    panel->AddComponent<PanelCompanions>()->companions = {stage.menuCharacter};
    Transform* p = panel->transform();
    Image* plate = kit::Panel(world, "TitlePlate", p, kit::TopLeft(30, -24, 500, 150), style::kSheet);
    plate->setRaycastTarget(false);
    kit::Label(world, "Title", plate->transform(), kit::TopLeft(20, -10, 470, 90), "RIDER RUSH",
               {72, kit::colour::kText, TextAnchor::MiddleLeft});
    kit::Label(world, "Subtitle", plate->transform(), kit::TopLeft(24, -96, 470, 40), "Deliver the food. Beat the clock.",
               {26, style::kGold, TextAnchor::MiddleLeft});

    MenuButton(world, "PlayButton", p, kit::TopLeft(50, -190, 360, 96), "PLAY", style::kPrimary, menu,
               [&menu] { menu.LoadingMainMenuToCharacterSelection(); }, 48);
    // Each row is 64 high with a gap of 14, so the tops fall at -306, -384, -462 and -540. The
    // first starts 20 below the Play button, which ends at -286.
    const kit::Stack rows = kit::Stack::Down(kit::TopLeft(50, -306, 360, 64), 14);
    // Opens the panel directly, without a step in the manager. The pointer is copied into the
    // handler, so the panel has to live as long as this button.
    MenuButton(world, "ShovelsButton", p, rows[0], "Shovels", style::kSecondary, menu,
               [shovelPanel] { shovelPanel->SetActive(true); }, 30);
    MenuButton(world, "DailyRewardButton", p, rows[1], "Daily Reward", style::kSecondary, menu,
               [&menu] { menu.ShowDailyRewardPanel(); }, 30);
    MenuButton(world, "SettingsButton", p, rows[2], "Settings", style::kNeutral, menu,
               [&menu] { menu.OpenSettingPanel(); }, 30);
    // Read once, now, and copied into the handler. A window assigned to menu.exitPanel later would
    // not be seen, and a null here would only show up as a crash on the click.
    GameObject* exitPanel = menu.exitPanel.get();
    MenuButton(world, "ExitButton", p, rows[3], "Exit", style::kNeutral, menu,
               [exitPanel] { exitPanel->SetActive(true); }, 30);

    // The two coin videos, bottom right.
    MenuButton(world, "FreeCoinsButton", p, kit::Pinned(anchor::kBottomRight, -24, 108, 300, 66),
               "Video: +100 coins", style::kReward, menu, [&menu] { menu.GiveReward(); }, 26);
    // This one ends 90 units above the screen's bottom edge, and the other video button starts at
    // 108, which leaves a gap of 18.
    MenuButton(world, "BigCoinsButton", p, kit::Pinned(anchor::kBottomRight, -24, 24, 300, 66),
               "Video: +1000 coins", style::kReward, menu, [&menu] { menu.DoubleReward(); }, 26);
    // No ShowBannerAdmob here: the banners keep the ad manager's top-centre position, and moving
    // banners the remote switches never created only makes the SDK complain at every entry.
    return panel;
}

// A mode panel: the sheet with its heading and text, a button on and a button back.
GameObject* ModePanel(World& world, Transform* canvas, MainMenuManager& menu, GameObject* rider, const char* name,
                      const char* title, const char* heading, const char* text, const char* next,
                      void (MainMenuManager::*onNext)(), void (MainMenuManager::*onBack)()) {
    // One function serves all three mode panels: the texts and the two member functions to call
    // are its parameters, and each panel starts hidden.
    GameObject* panel = kit::Element(world, name, canvas, kit::Stretched());
    panel->SetActive(false);
    panel->AddComponent<PanelCompanions>()->companions = {rider};  // the rider waits by the bike
    // The card and the next button are placed relative to the sheet: 440 wide at an offset of 40,
    // they leave the same margin on the right of its 520.
    Transform* sheet = Sheet(world, panel->transform(), title)->transform();
    Image* card = kit::Panel(world, "Card", sheet, kit::TopLeft(40, -170, 440, 300), {0.16f, 0.2f, 0.3f, 0.95f});
    kit::Label(world, "Heading", card->transform(), kit::TopLeft(24, -20, 400, 50), heading,
               {32, style::kGold, TextAnchor::MiddleLeft});
    kit::Label(world, "Text", card->transform(), kit::TopLeft(24, -80, 400, 200), text,
               {24, kit::colour::kTextSoft, TextAnchor::UpperLeft});
    // Copies the member function pointer, because the parameter is gone by the time of the click,
    // and calls it on the manager held by reference.
    MenuButton(world, "NextButton", sheet, kit::Pinned(anchor::kBottomLeft, 40, 40, 440, 84), next, style::kPrimary,
               menu, [&menu, onNext] { (menu.*onNext)(); }, 36);
    // Hung on the panel rather than the sheet, so it lands in the screen's bottom right corner.
    MenuButton(world, "BackButton", panel->transform(), kit::Pinned(anchor::kBottomRight, -24, 24, 180, 62), "Back",
               style::kNeutral, menu, [&menu, onBack] { (menu.*onBack)(); }, 28);
    return panel;
}

}  // namespace

// Call it after the shovel panel is built and before the scene reorders the windows, which reads
// the main menu, settings and exit fields filled here.
void BuildMainPanels(World& world, const MenuCanvas& canvases, MainMenuManager& menu, const MenuStage& stage,
                     GameObject* shovelPanel) {
    Transform* c = canvases.canvas;
    // The forward calls form the chain Mode1, Mode2, Mode3, loading screen, and each Back call
    // leads one step the other way, from Mode1 to the character selection. A new step needs both
    // neighbours changed.
    menu.mode1 = ModePanel(world, c, menu, stage.menuCharacter, "Mode1", "Your ride", "Delivery bike",
                           "A quick city bike with a food box on the back.\n\nIt runs on fuel: fill up at the "
                           "pumps for coins, or after a video.",
                           "Next", &MainMenuManager::LoadingMode1ToMode2, &MainMenuManager::BackToCharacterSelection);
    menu.mode2 = ModePanel(world, c, menu, stage.menuCharacter, "Mode2", "Your shift", "Day shift in the city",
                           "Orders pop up on your phone.\n\nAccept one in time, ride to the restaurant, pick up the "
                           "food and bag it.",
                           "Next", &MainMenuManager::LoadingMode2ToMode3, &MainMenuManager::BackToMode1);
    // The last panel leaves the menu: its button calls ShowLoadingForSceneLoading instead of
    // moving on to another mode panel.
    menu.mode3 = ModePanel(world, c, menu, stage.menuCharacter, "Mode3", "Ready?", "150 coins a delivery",
                           "Ride to the customer before the clock runs out and hand the food over.\n\nCoins buy "
                           "faster bikes in the shop.",
                           "Start riding", &MainMenuManager::ShowLoadingForSceneLoading, &MainMenuManager::BackToMode2);
    // Must come before the next line, where the Exit button takes its pointer from this field.
    menu.exitPanel = ExitWindow(world, c, menu);
    menu.mainMenu = MainMenuPanel(world, c, menu, stage, shovelPanel);
    menu.settingPanel = SettingsWindow(world, c, menu);
    // The medium rectangle shows while the settings are open.
    menu.settingPanel->AddComponent<ShowMediumRectangle>();
}

}  // namespace scenes::menu
