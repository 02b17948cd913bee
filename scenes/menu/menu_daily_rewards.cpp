// The daily reward calendar: seven day cards in a row, each with its coins, a "Claimed" tick and
// a lock; the claim and claim-all buttons; the alert line; close.
#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/Scripts/daily_reward_manager.h"
#include "game/Scripts/main_menu_manager.h"
#include "scenes/menu/menu_builder.h"

namespace scenes::menu {

using namespace engine;
namespace anchor = kit::anchor;

namespace {

// Builds the daily reward window and hands its pieces to a DailyRewardManager placed on the
// window's root. The array below supplies the manager's amounts, the coin labels and the number of
// cards. One loop builds each card and appends its button, lock and tick to three parallel lists,
// so one index means the same day in all of them and in the amounts. The claim buttons and the
// alert line are passed over through fields, while closing goes through the menu manager.
constexpr int kRewards[] = {100, 200, 300, 400, 500, 750, 1000};
constexpr int kDays = static_cast<int>(sizeof(kRewards) / sizeof(kRewards[0]));

}  // namespace

// Stores the root in menu.dailyRewardPanel, which the menu scene reads afterwards to raise the
// window over the main menu, so this has to run before that step.
void BuildDailyRewardPanel(World& world, const MenuCanvas& canvases, MainMenuManager& menu) {
    const Modal m = ModalWindow(world, "DailyRewardPanel", canvases.canvas, 1080, 560, "Daily Rewards");
    menu.dailyRewardPanel = m.root;
    // The calendar's start (loading and wiring) runs when the panel first opens.
    auto* rewards = m.root->AddComponent<DailyRewardManager>();
    rewards->dailyRewards.assign(std::begin(kRewards), std::end(kRewards));

    kit::Label(world, "Hint", m.window, kit::Pinned(anchor::kTop, 0, -82, 900, 34),
               "Come back every day: one day a day, in order.", {22, kit::colour::kTextSoft});
    // Seven cards of 130 with gaps of 12 take 982 units, which leaves 49 on either side of the
    // 1080 window. An eighth reward would run past the right edge unless the sizes change too.
    const kit::Stack cards = kit::Stack::Right(kit::TopLeft(49, -130, 130, 200), 12);
    const kit::ButtonStyle cardStyle{{0.2f, 0.3f, 0.5f, 1}, {1, kit::colour::kText}};
    for (int i = 0; i < kDays; ++i) {
        const std::string day = std::to_string(i + 1);
        Button* card = kit::TextButton(world, "Day" + day, m.window, cards[i], "", cardStyle);
        // A plain kit button gets its pop sound here; the buttons made with MenuButton already
        // have it.
        card->onClick.AddPersistentListener(&menu, &MainMenuManager::PopSound);
        Transform* t = card->transform();
        kit::Label(world, "DayLabel", t, kit::Pinned(anchor::kTop, 0, -10, 130, 36), "Day " + day, {26});
        kit::Picture(world, "CoinIcon", t, kit::Centred(54, 54, 0, 8), CoinSprite(world), style::kGold)
            ->setRaycastTarget(false);
        kit::Label(world, "Coins", t, kit::Pinned(anchor::kBottom, 0, 34, 130, 40), std::to_string(kRewards[i]),
                   {30, style::kGold});
        // Created after the day, coin and amount, so it is drawn over them and dims the whole
        // card. A new card starts with the lock showing and the tick hidden.
        Image* lock = kit::Panel(world, "Lock", t, kit::Stretched(), {0.02f, 0.03f, 0.06f, 0.72f});
        lock->setRaycastTarget(false);
        kit::Label(world, "Text", lock->transform(), kit::Pinned(anchor::kBottom, 0, 6, 130, 30), "Locked",
                   {20, kit::colour::kTextSoft});
        Image* tick = kit::Panel(world, "Tick", t, kit::Pinned(anchor::kBottom, 0, 0, 130, 36), kit::colour::kGood);
        tick->setRaycastTarget(false);
        kit::Label(world, "Text", tick->transform(), kit::Inset(0), "Claimed", {22});
        tick->gameObject()->SetActive(false);
        // All three lists grow in the same pass; skipping one of them for a day would shift the
        // later days against each other.
        rewards->rewardButtons.emplace_back(card);
        rewards->lockImages.emplace_back(lock->gameObject());
        rewards->tickMarks.emplace_back(tick->gameObject());
    }
    rewards->nextRewardAlertText = kit::Label(world, "AlertText", m.window, kit::Pinned(anchor::kBottom, 0, 130, 900, 40),
                                              "", {28, style::kGold});
    // No click action is given here: the button is only handed to the calendar through its field.
    rewards->claimButton = MenuButton(world, "ClaimButton", m.window, kit::Pinned(anchor::kBottom, -150, 36, 280, 76),
                                      "Claim", style::kPrimary, menu, {}, 34);
    rewards->claimAllButton = MenuButton(world, "ClaimAllButton", m.window,
                                         kit::Pinned(anchor::kBottom, 170, 36, 320, 76), "Video: claim all",
                                         style::kReward, menu, {}, 28);
    MenuButton(world, "CloseButton", m.window, kit::Pinned(anchor::kTopRight, -16, -16, 64, 56), "X",
               style::kDanger, menu, [&menu] { menu.CloseDailyRewardPanel(); }, 30);
}

}  // namespace scenes::menu
