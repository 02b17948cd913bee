// The character and shovel panels: the sheet on the left with the list of items, the price and
// the buy, video and select buttons; paging arrows either side of the podium; the purchase and
// no-money notices.
#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/MenuScripts/panel_companions.h"
#include "game/MenuScripts/player_selection.h"
#include "game/MenuScripts/showel_selection.h"
#include "game/Scripts/main_menu_manager.h"
#include "scenes/menu/menu_builder.h"

namespace scenes::menu {

using namespace engine;
namespace anchor = kit::anchor;

namespace {

// The controls both panels share, wired to either panel's fields.
struct SelectionControls {
    // Parent of the list, arrows, price and buttons, so hiding it hides them together. The two
    // notices are not under it.
    GameObject* content = nullptr;
    GameObject* lockedSprite = nullptr;
    Text* priceTag = nullptr;
    GameObject* buyButton = nullptr;
    GameObject* videoButton = nullptr;
    GameObject* selectButton = nullptr;
    GameObject* noMoneyImage = nullptr;
    GameObject* congratulationImage = nullptr;
};

// A template because the two panels are separate classes that merely share these field names; a
// class lacking one of them fails to compile. It copies pointers only, so the objects must be
// built first.
template <class Panel>
void Wire(Panel& p, const SelectionControls& c) {
    p.content = c.content;
    p.lockedSprite = c.lockedSprite;
    p.priceTag = c.priceTag;
    p.buyButton = c.buyButton;
    p.videoButton = c.videoButton;
    p.selectButton = c.selectButton;
    p.noMoneyImage = c.noMoneyImage;
    p.congratulationImage = c.congratulationImage;
}

// Everything under `content` except the notices, which sit over the whole panel.
template <class Panel>
SelectionControls BuildControls(World& world, Transform* panel, MainMenuManager& menu,
                                Panel& owner, const char* const* names, int count, const char* itemWord,
                                const char* selectLabel, void (*afterSelect)(MainMenuManager&)) {
    // Filled in as the objects are made and returned by value. The handlers below keep references
    // to owner and menu, so both must outlive the buttons.
    SelectionControls c;
    c.content = kit::Element(world, "Content", panel, kit::Stretched());
    // Starts hidden, which leaves the panel's sheet and notices outside this switch.
    c.content->SetActive(false);
    Transform* content = c.content->transform();

    // The list: one button per item, two columns, over the sheet (which is pinned to the same
    // top-left corner as the content).
    Transform* list = kit::Element(world, "List", content, kit::TopLeft(40, -150, 440, 300))->transform();
    // Two cells of 214 and a gap of 12 fill the list's width of 440. Eight items make four rows, 4
    // * 62 + 3 * 12 = 284, just inside its 300; a ninth item would overflow towards the buttons.
    const kit::Grid grid{kit::TopLeft(0, 0, 214, 62), {12, 12}, 2};
    for (int i = 0; i < count; ++i)
        MenuButton(world, std::string(itemWord) + std::to_string(i), list, grid[i], names[i], style::kNeutral, menu,
                   [&owner, i] { owner.ShowCharacter_ForButton(i); }, 24);

    // Paging arrows either side of the podium.
    MenuButton(world, "PreviousButton", content, kit::Pinned(anchor::kLeft, 590, -10, 84, 110), "<",
               style::kSecondary, menu, [&owner] { owner.PeriviousCharacter(); }, 54);
    // Pinned to the right edge, while its partner is pinned to the left at 590, clear of the 520
    // wide sheet. On a wider screen the two move apart.
    MenuButton(world, "NextButton", content, kit::Pinned(anchor::kRight, -180, -10, 84, 110), ">",
               style::kSecondary, menu, [&owner] { owner.NextCharacter(); }, 54);

    // Price, buy, video and select at the foot of the sheet.
    Transform* foot = kit::Element(world, "Buttons", content, kit::BottomLeft(40, 36, 440, 210))->transform();
    Image* badge = kit::Panel(world, "LockedSprite", foot, kit::TopLeft(0, 0, 440, 58), {0.4f, 0.1f, 0.1f, 0.95f});
    c.lockedSprite = badge->gameObject();
    kit::Label(world, "Locked", badge->transform(), kit::Pinned(anchor::kLeft, 16, 0, 200, 50), "LOCKED",
               {28, kit::colour::kText, TextAnchor::MiddleLeft});
    kit::Picture(world, "CoinIcon", badge->transform(), kit::Pinned(anchor::kRight, -150, 0, 36, 36),
                 CoinSprite(world), style::kGold)
        ->setRaycastTarget(false);
    c.priceTag = kit::Label(world, "PriceTag", badge->transform(), kit::Pinned(anchor::kRight, -14, 0, 130, 50), "0",
                            {30, style::kGold, TextAnchor::MiddleRight});
    // Buy and video share one row: 214 + 12 + 214 = 440, the full width of the foot.
    c.buyButton = MenuButton(world, "BuyButton", foot, kit::BottomLeft(0, 0, 214, 120), "Buy", style::kPrimary,
                             menu, [&owner] { owner.BuyButton(); }, 34)
                      ->gameObject();
    c.videoButton = MenuButton(world, "VideoButton", foot, kit::BottomLeft(226, 0, 214, 120), "Free with\na video",
                               style::kReward, menu, [&owner] { owner.TryForFreeButtonRewarded(); }, 26)
                        ->gameObject();
    // Covers the same area as the buy and video buttons together, so it is meant to be shown in
    // their place, not beside them. The manager of the panel gets all three as objects to switch.
    c.selectButton = MenuButton(world, "SelectButton", foot, kit::BottomLeft(0, 0, 440, 120), selectLabel,
                                style::kPrimary, menu,
                                [&owner, &menu, afterSelect] {
                                    // The selection is handled first, because the follow-up step
                                    // may move the menu on to another panel.
                                    owner.SelectBtn();
                                    // Null for the shovels, where selecting leads nowhere further;
                                    // the riders pass a function that continues the chain.
                                    if (afterSelect) afterSelect(menu);
                                },
                                34)
                         ->gameObject();

    // Notices over the whole panel.
    Image* congrats = kit::Panel(world, "CongratulationImage", panel, kit::Pinned(anchor::kTop, 260, -110, 420, 80),
                                 style::kPrimary);
    // The banner lies over the panel's controls, so it is kept from taking clicks while it shows.
    congrats->setRaycastTarget(false);
    kit::Label(world, "Text", congrats->transform(), kit::Inset(4), "Unlocked!", {40});
    c.congratulationImage = congrats->gameObject();
    c.congratulationImage->SetActive(false);

    // Parented to the panel instead of the content, so its dim spans the whole panel. Buttons the
    // caller adds later would be drawn over it, which is why both callers raise it again at the
    // end.
    const Modal noMoney = ModalWindow(world, "NoMoneyImage", panel, 560, 300, "Not enough coins");
    kit::Label(world, "Text", noMoney.window, kit::Pinned(anchor::kTop, 0, -96, 480, 40),
               "Deliver orders or watch a video for coins.", {24, kit::colour::kTextSoft});
    // Calls the same GiveReward as the main menu's +100 button. Closing the notice is left to the
    // OK button's handler.
    MenuButton(world, "WatchButton", noMoney.window, kit::Pinned(anchor::kBottomLeft, 40, 36, 260, 70),
               "Video: +100", style::kReward, menu, [&menu] { menu.GiveReward(); }, 28);
    MenuButton(world, "OkButton", noMoney.window, kit::Pinned(anchor::kBottomRight, -40, 36, 180, 70), "OK",
               style::kNeutral, menu, [&owner] { owner.DisableNoMoney(); }, 30);
    c.noMoneyImage = noMoney.root;
    return c;
}

}  // namespace

// Builds the panel hidden, publishes it in menu.characterSeletion, then wires the shared controls
// and the stage's models into its PlayerSelection. All fields are filled before anyone can open
// it.
void BuildCharacterPanel(World& world, const MenuCanvas& canvases, MainMenuManager& menu, const MenuStage& stage) {
    GameObject* panel = kit::Element(world, "CharacterSelection", canvases.canvas, kit::Stretched());
    panel->SetActive(false);
    menu.characterSeletion = panel;
    auto* selection = panel->AddComponent<PlayerSelection>();
    Sheet(world, panel->transform(), "Choose your rider");
    // The lambda captures nothing, so it converts to the plain function pointer the parameter asks
    // for; one with captures would not compile. It receives the manager as its argument instead.
    const SelectionControls c = BuildControls(
        world, panel->transform(), menu, *selection, kCharacterNames, kCharacterCount, "Rider",
        "Ride with this one", [](MainMenuManager& m) { m.LoadingCharacterSelectionToVehicleSelection(); });
    Wire(*selection, c);
    // Back to the main menu from the showcase as well as from the selection.
    MenuButton(world, "BackButton", panel->transform(), kit::Pinned(anchor::kBottomRight, -24, 24, 180, 62), "Back",
               style::kNeutral, menu, [&menu] { menu.BackToMainMenu(); }, 28);
    c.noMoneyImage->transform()->SetAsLastSibling();  // over the back button too
    selection->ObjectHolder = stage.objectHolder;
    selection->player = stage.selectionBike;
    // Button i calls ShowCharacter_ForButton(i) and is labelled kCharacterNames[i], so the stage
    // must list its riders in the order of the names. The sparkles follow the same order.
    for (GameObject* rider : stage.characters) selection->CatModels.emplace_back(rider);
    for (GameObject* sparkle : stage.sparkles) selection->allParticles.emplace_back(sparkle);
}

// Must run after BuildTopBar, which creates coinsHolder, and before BuildMainPanels, whose Shovels
// button needs the returned panel.
GameObject* BuildShovelPanel(World& world, const MenuCanvas& canvases, MainMenuManager& menu, const MenuStage& stage,
                             GameObject* coinsHolder) {
    GameObject* panel = kit::Element(world, "ShovelSelection", canvases.canvas, kit::Stretched());
    panel->SetActive(false);
    auto* selection = panel->AddComponent<ShowelSelection>();
    Sheet(world, panel->transform(), "Shovels");
    const SelectionControls c = BuildControls(world, panel->transform(), menu, *selection, kShovelNames,
                                              kShovelCount, "Shovel", "Use this shovel", nullptr);
    Wire(*selection, c);
    // Hides the panel directly, the counterpart of the Shovels button that shows it.
    MenuButton(world, "CloseButton", panel->transform(), kit::Pinned(anchor::kBottomRight, -24, 24, 180, 62), "Close",
               style::kNeutral, menu, [panel] { panel->SetActive(false); }, 28);
    // The Close button was added after the notice and would otherwise be drawn on top of its dim.
    c.noMoneyImage->transform()->SetAsLastSibling();
    selection->coinsHolder = coinsHolder;
    selection->MenuCharacter = stage.menuCharacter;
    // Same rule as for the riders: the position in this list has to match kShovelNames and the
    // button numbers.
    for (GameObject* shovel : stage.shovels) selection->ShowelModels.emplace_back(shovel);
    return panel;
}

// A separate step because the two panels need each other: the main menu is built with the shovel
// panel's pointer, so the shovel panel cannot be told about the main menu until later. Each call
// adds another PanelCompanions to the panel, with a list of just this one object.
void CoverWhileOpen(GameObject& panel, GameObject* covered) {
    panel.AddComponent<PanelCompanions>()->covered = {covered};
}

}  // namespace scenes::menu
