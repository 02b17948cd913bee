// The vehicle shop: a panel of nine cards (name, colour, price or "Owned", buy and equip
// buttons, equipped mark) wired into the scene's ShopManager, the congratulation panel with one
// picture per vehicle, the low-balance panel and the shop button of the on-foot controls.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_extras.h"

namespace scenes::gameplay {

using namespace engine;
namespace style = extras_style;

namespace {

// These styles are shared beyond the cards: kBuy also colours "RIDE IT" and kEquip the low-balance
// "OK", so a change here shows there too.
constexpr kit::ButtonStyle kBuy{style::kBuyFill, {20, kit::colour::kText}};
constexpr kit::ButtonStyle kEquip{kit::colour::kAccent, {20, kit::colour::kText}};
constexpr kit::ButtonStyle kClose{style::kCloseFill, {22, kit::colour::kText}};

// The vehicle's paint, for its swatch: the first material named like a paint in its model.
Color PaintOf(GameObject* vehicle) {
    // The search includes inactive children and skips renderers without a material. A null
    // vehicle, or a model with neither material name, falls through to the accent colour, so a
    // card always gets a swatch.
    if (vehicle)
        for (MeshRenderer* r : vehicle->GetComponentsInChildren<MeshRenderer>(true))
            if (const MaterialPtr& m = r->sharedMaterial(); m && (m->name == "BikePaint" || m->name == "VanPaint")) return m->color;
    return kit::colour::kAccent;
}

// Creates one card and returns pointers to the parts that change later; congratsImage stays null
// here. The price starts empty and the buy button, equip button and equipped mark are all left
// active, since nothing here looks at who owns what.
ShopRowElements BuildCard(World& world, Transform* parent, const RectLayout& rect, int row, const std::string& name,
                          const Color& paint) {
    ShopRowElements e;
    Image* card = kit::Panel(world, "Row_" + std::to_string(row), parent, rect, style::kCardFill);
    Transform* c = card->transform();
    e.itemPanel = card->gameObject();
    kit::Panel(world, "Swatch", c, kit::TopLeft(12, -12, 70, 70), paint);
    kit::Label(world, "Name", c, kit::TopLeft(94, -10, 230, 36), name, {24, kit::colour::kText, TextAnchor::MiddleLeft});
    e.priceText = kit::Label(world, "Price", c, kit::TopLeft(94, -46, 230, 30), "", {20, kit::colour::kWarning, TextAnchor::MiddleLeft});
    // Buy and equip share this one rectangle, so only one of them should show at a time. On a 386
    // wide card it spans 224 to 374, clear of the equipped mark, which spans 12 to 182.
    const RectLayout buttonRect = kit::Pinned(kit::anchor::kBottomRight, -12, 12, 150, 46);
    e.cashButton = kit::TextButton(world, "Buy", c, buttonRect, "BUY", kBuy);
    e.equipButton = kit::TextButton(world, "Equip", c, buttonRect, "EQUIP", kEquip);
    e.equippedIndicator = kit::Label(world, "Equipped", c, kit::Pinned(kit::anchor::kBottomLeft, 12, 12, 170, 46), "EQUIPPED",
                                     {20, kit::colour::kGood, TextAnchor::MiddleLeft})
                              ->gameObject();
    return e;
}

}  // namespace

// Needs the hub and an active "Managers/ShopManager" whose vehicles are already filled in, because
// the number of rows, the names and the paints are read once, here. If either is missing, nothing
// is built. A missing on-foot HUD costs only the shop button. The finished elements are handed to
// the ShopManager, while the two panels that open over the HUD go to the hub.
void BuildShopPanel(World& world, const GameplayHud& hud) {
    UIManager* ui = hud.ui;
    GameObject* shopObject = world.Find("Managers/ShopManager");
    ShopManager* shop = shopObject ? shopObject->GetComponent<ShopManager>() : nullptr;
    if (!ui || !shop) return;
    Transform* canvas = ui->transform();

    // The shop button sits in the on-foot controls: the shop opens between orders, on foot.
    if (GameObject* onFoot = hud.playerUI)
        kit::TextButton(world, "ShopButton", onFoot->transform(), kit::Pinned(kit::anchor::kTopRight, -20, -110, 170, 56),
                        "SHOP", {kit::colour::kAccent, {24, kit::colour::kText}}, ui, &UIManager::ShowShopPanel);

    Image* panel = kit::Panel(world, "ShopPanel", canvas, kit::Inset(24), style::kPanelFill);
    Transform* p = panel->transform();
    kit::Label(world, "Title", p, kit::TopLeft(24, -14, 400, 50), "Vehicle shop", {34, kit::colour::kText, TextAnchor::MiddleLeft});
    kit::Label(world, "CoinsLabel", p, kit::Pinned(kit::anchor::kTopRight, -330, -14, 110, 50), "Coins:",
               {26, kit::colour::kTextSoft, TextAnchor::MiddleRight});
    Text* cash = kit::Label(world, "Coins", p, kit::Pinned(kit::anchor::kTopRight, -200, -14, 120, 50), "0",
                            {28, kit::colour::kWarning, TextAnchor::MiddleLeft});
    kit::TextButton(world, "Close", p, kit::Pinned(kit::anchor::kTopRight, -16, -14, 160, 50), "CLOSE", kClose, ui,
                    &UIManager::HideShopPanel);
    // Three columns take 3 * 386 + 2 * 14 = 1186, so they end at 1210 of the panel's 1232 at the
    // 1280 x 720 reference size. Card 4, the middle one, lies at 24 + 400 = 424 across and 80 +
    // 186 = 266 down.
    const kit::Grid cards{kit::TopLeft(24, -80, 386, 172), {14, 14}, 3};

    // The rows themselves (names, prices, vehicles) are the managers' wiring; the cards are ours.
    const int rows = shop->rowCount() < kShopRowCount ? shop->rowCount() : kShopRowCount;
    // The count is the smaller of the manager's rows and kShopRowCount: with 12 vehicles only the
    // first 9 get cards, which fills the three by three grid, and the others' element pointers are
    // left as they were.
    for (int i = 0; i < rows; ++i) {
        // A reference, because the assignments below must land in the manager's own row; a copy
        // would lose them.
        ShopManager::VehicleItem& row = shop->vehicles[static_cast<size_t>(i)];
        const ShopRowElements e = BuildCard(world, p, cards[i], i, row.vehicleName, PaintOf(row.vehiclePrefab.get()));
        row.priceText = e.priceText;
        row.itemPanel = e.itemPanel;
        row.cashButton = e.cashButton;
        row.equipButton = e.equipButton;
        row.equippedIndicator = e.equippedIndicator;
    }

    // The congratulation panel covers the cards, inside the shop panel; one picture per row.
    Image* congrats = kit::Panel(world, "CongratsPanel", p, kit::Centred(620, 380), {0.05f, 0.2f, 0.1f, 1});
    Transform* cp = congrats->transform();
    kit::Label(world, "Title", cp, kit::TopLeft(0, -20, 620, 50), "Congratulations!", {36, kit::colour::kGood});
    kit::Label(world, "Info", cp, kit::TopLeft(0, -70, 620, 34), "Your new vehicle is ready.", {22});
    // Sized by all vehicles, not by the rows shown, so a picture's index is its vehicle's index.
    // It has to come before the loop, which assigns by index.
    shop->congratsPanelImage.resize(shop->vehicles.size());
    for (int i = 0; i < rows; ++i) {
        const ShopManager::VehicleItem& row = shop->vehicles[static_cast<size_t>(i)];
        GameObject* picture = kit::Element(world, "Picture_" + std::to_string(i), cp, kit::Centred(300, 150, 0, 0));
        kit::Panel(world, "Swatch", picture->transform(), kit::Centred(120, 80, 0, 22), PaintOf(row.vehiclePrefab.get()));
        kit::Label(world, "Name", picture->transform(), kit::Pinned(kit::anchor::kBottom, 0, 0, 300, 40), row.vehicleName,
                   {28, kit::colour::kText});
        // All the pictures sit at the same spot in the panel, so each starts hidden; left active,
        // they would be drawn on top of one another.
        picture->SetActive(false);
        shop->congratsPanelImage[static_cast<size_t>(i)] = picture;
    }
    kit::TextButton(world, "Ride", cp, kit::Pinned(kit::anchor::kBottom, 0, 24, 220, 60), "RIDE IT", kBuy, shop,
                    &ShopManager::CloseCongratsPanel);
    // Hidden by its own flag, apart from the shop panel around it, so opening the shop does not
    // bring up the congratulations.
    congrats->gameObject()->SetActive(false);

    shop->cashText = cash;
    shop->congratsPanel = congrats->gameObject();
    // Hidden only as a whole: the cards inside keep their own active state and appear as soon as
    // the panel is switched on.
    panel->gameObject()->SetActive(false);
    ui->shopPanel = panel->gameObject();

    // Over the shop, which is where a purchase is refused.
    Image* lowCash = kit::Panel(world, "LowCashPanel", canvas, kit::Centred(520, 250), {0.25f, 0.08f, 0.08f, 0.96f});
    // This panel is a sibling of the shop panel and siblings are drawn in the order they are
    // built, so moving this block above the shop's would put the message underneath it.
    Transform* lp = lowCash->transform();
    kit::Label(world, "Title", lp, kit::TopLeft(0, -20, 520, 46), "Not enough coins", {32, kit::colour::kWarning});
    kit::Label(world, "Info", lp, kit::TopLeft(0, -72, 520, 60), "Deliver orders to earn more.", {22});
    GameObject* lowCashObject = lowCash->gameObject();
    // The pointer is captured by value because the local variable is gone by the time the button
    // is pressed. The button is a child of the panel it hides.
    kit::TextButton(world, "Ok", lp, kit::Pinned(kit::anchor::kBottom, 0, 22, 200, 56), "OK", kEquip, lowCashObject,
                    [lowCashObject] { lowCashObject->SetActive(false); });
    lowCashObject->SetActive(false);
    ui->lowCashPanel = lowCashObject;
}

}  // namespace scenes::gameplay
