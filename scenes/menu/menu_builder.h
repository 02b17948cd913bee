#pragma once
// The pieces of the main menu's builder: the 3D stage (menu_stage.cpp), the main panels and
// modal windows (menu_panels.cpp), the two selection panels (menu_selection_panels.cpp), the
// daily reward calendar (menu_daily_rewards.cpp) and the loading screen (menu_loading.cpp),
// with the look they share (menu_style.cpp).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "scenes/common/ui_elements.h"
#include "scenes/common/ui_layout.h"

class MainMenuManager;

namespace engine {
class Text;
class Transform;
class World;
}  // namespace engine

namespace scenes::menu {

using engine::GameObject;
using engine::Transform;
using engine::World;

// ---- the 3D stage ----
struct MenuStage {
    GameObject* menuCharacter = nullptr;  // the rider and the bike the main menu shows
    GameObject* objectHolder = nullptr;   // the character selection's stage
    GameObject* selectionBike = nullptr;  // shown beside the character on show
    std::vector<GameObject*> characters;  // eight riders, one look each
    std::vector<GameObject*> sparkles;    // one particle effect per rider
    GameObject* shovelStand = nullptr;
    std::vector<GameObject*> shovels;     // eight shovels
    GameObject* coinsParticles = nullptr;
};
MenuStage BuildMenuStage(World& world);
inline constexpr int kCharacterCount = 8;
inline constexpr int kShovelCount = 8;
// What the riders and shovels are called on their buttons.
extern const char* const kCharacterNames[kCharacterCount];
extern const char* const kShovelNames[kShovelCount];

// ---- style ----
namespace style {
inline constexpr engine::Color kPrimary{0.15f, 0.68f, 0.3f, 1};
inline constexpr engine::Color kSecondary{0.16f, 0.42f, 0.8f, 1};
inline constexpr engine::Color kReward{0.95f, 0.58f, 0.1f, 1};
inline constexpr engine::Color kDanger{0.82f, 0.24f, 0.2f, 1};
inline constexpr engine::Color kNeutral{0.22f, 0.26f, 0.35f, 1};
inline constexpr engine::Color kSheet{0.06f, 0.08f, 0.13f, 0.95f};
inline constexpr engine::Color kWindow{0.1f, 0.12f, 0.19f, 0.97f};
inline constexpr engine::Color kDim{0, 0, 0, 0.6f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1};
inline constexpr float kSheetWidth = 520;
}  // namespace style

kit::ButtonStyle Style(const engine::Color& fill, int labelSize = 26);
// A menu button: its handler and the interface pop sound.
engine::Button* MenuButton(World& world, std::string name, Transform* parent, const kit::RectLayout& rect,
                           std::string_view label, const engine::Color& fill, MainMenuManager& menu,
                           std::function<void()> onClick, int labelSize = 26);
// The dark sheet down the left of the screen that holds a panel's controls, with its title.
GameObject* Sheet(World& world, Transform* panel, std::string_view title);
// A full-screen dim that takes every click, and a centred window on it with its title.
struct Modal {
    GameObject* root = nullptr;    // the dim: shown and hidden as the panel
    Transform* window = nullptr;
};
Modal ModalWindow(World& world, std::string name, Transform* canvas, float width, float height,
                  std::string_view title);
// A coin as the interface draws it (a gold disc).
engine::SpriteRef CoinSprite(World& world);

// ---- panels ----
struct MenuCanvas {
    Transform* canvas = nullptr;        // the panels
    Transform* overlayCanvas = nullptr;  // the coin counter and the loading screen, above them
};
MenuCanvas BuildMenuCanvases(World& world);
void BuildTopBar(World& world, const MenuCanvas& canvases, MainMenuManager& menu, GameObject*& coinsHolder);
// The main menu, settings, exit and mode panels; the main menu's button opens `shovelPanel`.
void BuildMainPanels(World& world, const MenuCanvas& canvases, MainMenuManager& menu, const MenuStage& stage,
                     GameObject* shovelPanel);
void BuildCharacterPanel(World& world, const MenuCanvas& canvases, MainMenuManager& menu, const MenuStage& stage);
// Returns the panel (hidden) for the main menu's button to open; it covers the main menu.
GameObject* BuildShovelPanel(World& world, const MenuCanvas& canvases, MainMenuManager& menu, const MenuStage& stage,
                             GameObject* coinsHolder);
void CoverWhileOpen(GameObject& panel, GameObject* covered);
void BuildDailyRewardPanel(World& world, const MenuCanvas& canvases, MainMenuManager& menu);
void BuildLoadingScreen(World& world, const MenuCanvas& canvases, MainMenuManager& menu);

}  // namespace scenes::menu
