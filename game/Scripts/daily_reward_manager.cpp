/*
 * Runs a reward calendar on two stored values, the current day and the moment of the last claim.
 * Start loads them and wires the buttons; a claim tests the day and the cooldown, pays, moves both
 * values on, saves them and redraws. The rewarded video leads to GiveAllReward, which makes its
 * own tests and pays all the remaining days. UpdateUI derives the buttons, locks and ticks from
 * the same two values, so it must run after each change to them.
 */
#include "game/Scripts/daily_reward_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/math/color.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/AdsScripts/ad_gates.h"
#include "game/Scripts/coin_balance.h"
#include "game/Scripts/daily_reward_dates.h"
#include "game/Scripts/main_menu_manager.h"

using engine::Log::Str;

namespace {

// "{0:F1}": fixed point, one decimal.
std::string OneDecimal(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void SetAlpha(engine::Text& text, float alpha) {
    engine::Color c = text.color();
    c.a = alpha;
    text.setColor(c);
}

}  // namespace

void DailyRewardManager::Start() {
    // Only the warning is given here; the field keeps its value, and CooldownHours puts the
    // default in its place at each read.
    if (!std::isfinite(claimCooldownHours) || claimCooldownHours < 0)
        engine::Log::Warning(Str("DailyRewardManager: claimCooldownHours must be a number of hours, 0 or more; ",
                                 kDefaultCooldownHours, " are used"));
    LoadProgress();
    if (engine::Button* all = claimAllButton.get()) all->onClick.AddListener(this, &DailyRewardManager::ClaimAllRewards);
    // currentDay is read at the press, so this one button follows the calendar, while each day
    // button below captures its own fixed day.
    if (engine::Button* claim = claimButton.get()) claim->onClick.AddListener(this, [this] { ClaimReward(currentDay); });
    if (engine::Button* next = dummyNextDayButton.get())
        next->onClick.AddListener(this, &DailyRewardManager::SimulateNextDay);
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        if (engine::Button* b = rewardButtons[i].get()) b->onClick.AddListener(this, [this, day] { ClaimReward(day); });
    }
    if (engine::Text* alert = nextRewardAlertText.get()) {
        engine::Tweens::Kill(alert);
        SetAlpha(*alert, 0);
    }
    UpdateCoinsUI();
    UpdateUI();
}

// ---- time ----

double DailyRewardManager::CooldownHours() const {
    return std::isfinite(claimCooldownHours) && claimCooldownHours >= 0 ? claimCooldownHours : kDefaultCooldownHours;
}

engine::WallTime DailyRewardManager::NeverClaimed() const {
    // Dates the last claim exactly one cooldown back, so the wait counts as just over and the
    // current day can be claimed without a separate "never" state.
    return engine::AddSeconds(engine::Application::utcNow(), -CooldownHours() * 3600.0);
}

double DailyRewardManager::HoursSinceLastClaim() const {
    return engine::SecondsBetween(lastClaimDate, engine::Application::utcNow()) / 3600.0;
}

bool DailyRewardManager::CanClaimNow() const { return HoursSinceLastClaim() >= CooldownHours(); }

// With a 24-hour cooldown, 5 hours gone leave 19 and 30 hours gone leave 0. A clock set back 2
// hours before the claim counts as -2 and leaves 26.
double DailyRewardManager::HoursRemaining() const { return std::max(0.0, CooldownHours() - HoursSinceLastClaim()); }

// ---- progress ----

void DailyRewardManager::LoadProgress() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // A finished calendar (N + 1) loads with its last day current.
    currentDay = std::clamp(prefs.GetInt(KEY_CURRENT_DAY, 1), 1, std::max(1, dayCount()));
    const std::string stored = prefs.GetString(KEY_LAST_CLAIM, "");
    if (stored.empty()) {
        lastClaimDate = NeverClaimed();
        return;
    }
    // The offset matters only for the regional form, which carries no zone; the ISO text is
    // already in UTC.
    const std::optional<engine::WallTime> read =
        ReadClaimDate(stored, engine::Application::localNow().utcOffsetMinutes);
    if (!read) {
        // Not a free week: only the current day becomes claimable, as on a first run.
        engine::Log::Warning(Str("DailyRewardManager: the stored ", KEY_LAST_CLAIM,
                                 " is not a date it can read; counted as never claimed"));
        lastClaimDate = NeverClaimed();
        return;
    }
    lastClaimDate = *read;
}

void DailyRewardManager::SaveProgress() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(KEY_CURRENT_DAY, currentDay);
    prefs.SetString(KEY_LAST_CLAIM, ClaimDateText(lastClaimDate));
    prefs.Save();
}

// ---- claims ----

int DailyRewardManager::RewardOf(int day) const {
    // Days count from 1 and the list from 0; a day outside the calendar is worth 0 instead of
    // reading past the list.
    return day >= 1 && day <= dayCount() ? dailyRewards[static_cast<size_t>(day - 1)] : 0;
}

void DailyRewardManager::ShowTick(int day) {
    // Day 0 would wrap to a huge index here, but the test for day >= 1 comes before any use of it.
    const size_t i = static_cast<size_t>(day - 1);
    if (day >= 1 && i < tickMarks.size())
        if (engine::GameObject* tick = tickMarks[i].get()) tick->SetActive(true);
}

void DailyRewardManager::ClaimReward(int day) {
    if (dailyRewards.empty()) {
        engine::Log::Error("dailyRewards array is empty!");
        return;
    }
    // Tested before the day comparison, because a finished calendar of 7 days has currentDay 8 and
    // would otherwise announce that only Day 8 can be claimed.
    if (currentDay > dayCount()) {
        engine::Log::Info("All daily rewards already claimed.");
        ShowTextAlert("All rewards claimed!");
        UpdateUI();
        return;
    }
    if (day != currentDay) {
        engine::Log::Info(Str("You can only claim reward for Day ", currentDay));
        ShowTextAlert(Str("Only Day ", currentDay, " can be claimed!"));
        return;
    }
    // UpdateUI already disables the buttons during the cooldown; this test also covers direct
    // calls and a display that has not been redrawn since.
    if (!CanClaimNow()) {
        const double hours = HoursRemaining();
        engine::Log::Info(Str("Wait ", OneDecimal(hours), " more hours."));
        ShowWaitAlert(hours);
        UpdateUI();
        return;
    }
    const int reward = RewardOf(currentDay);
    AddCoins(reward);
    engine::Log::Info(Str("Claimed ", reward, " coins for Day ", currentDay));
    ShowTick(currentDay);
    lastClaimDate = engine::Application::utcNow();
    // Comes after the payment, the log and the tick, which all use the day being claimed, and
    // before SaveProgress, which must store the next one. Claiming day 7 of 7 gives 8, the
    // finished state.
    ++currentDay;
    SaveProgress();
    UpdateCoinsUI();
    UpdateUI();
    ShowNextRewardAlert();
}

// Only asks for the video and pays nothing itself; GiveAllReward is handed over as the reward
// callback. Without a live ads manager the press does nothing.
void DailyRewardManager::ClaimAllRewards() {
    // The calendar's state is tested when the reward arrives.
    if (Ads_Manager* ads = LiveAdsManager())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &DailyRewardManager::GiveAllReward));
}

void DailyRewardManager::GiveAllReward() {
    if (dailyRewards.empty()) {
        engine::Log::Error("dailyRewards array is empty!");
        return;
    }
    if (currentDay > dayCount()) {
        ShowTextAlert("All rewards already claimed!");
        UpdateUI();
        return;
    }
    // The video takes time, and the current day may have been claimed meanwhile, so the cooldown
    // is tested at the moment of payment.
    if (!CanClaimNow()) {
        ShowWaitAlert(HoursRemaining());
        return;
    }
    // Summed in 64 bits and clamped once, so large rewards cannot overflow on the way. On day 3 of
    // 7 the loop pays days 3 to 7.
    std::int64_t total = 0;
    for (int d = currentDay; d <= dayCount(); ++d) {
        total += RewardOf(d);
        ShowTick(d);
        engine::Log::Info(Str("Claimed ", RewardOf(d), " coins for Day ", d));
    }
    const int paid = static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
    AddCoins(paid);
    engine::Log::Info(Str("Total coins claimed from all rewards: ", paid));
    // One past the last day marks the calendar as finished: UpdateUI then ticks every day and
    // closes the claim buttons.
    currentDay = dayCount() + 1;
    lastClaimDate = engine::Application::utcNow();
    SaveProgress();
    UpdateCoinsUI();
    UpdateUI();
    ShowTextAlert(Str("Claimed all rewards! Total: ", paid, " coins!"));
}

// ---- test aids ----

void DailyRewardManager::SimulateNextDay() {
    engine::Log::Info("=== TESTING: Simulating Next Day ===");
    // Only the claim date moves back; currentDay stays, because the claim itself is what advances
    // it.
    lastClaimDate = NeverClaimed();
    SaveProgress();
    UpdateUI();
    ShowTextAlert("Next day simulated! You can claim now.");
    engine::Log::Info(Str("Current Day: ", currentDay, ", Can Claim: ", CanClaimNow() ? "True" : "False"));
}

void DailyRewardManager::ResetAllProgress() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.DeleteKey(KEY_CURRENT_DAY);
    prefs.DeleteKey(KEY_LAST_CLAIM);
    prefs.Save();
    currentDay = 1;
    lastClaimDate = NeverClaimed();
    for (const engine::Ref<engine::GameObject>& tick : tickMarks)
        if (engine::GameObject* go = tick.get()) go->SetActive(false);
    // Writes both keys again with day 1 and a date one cooldown back, so after a reset they are
    // present rather than absent. The coin balance is left as it is.
    SaveProgress();
    UpdateUI();
    ShowTextAlert("Progress reset! Start from Day 1.");
    engine::Log::Info("=== All Daily Reward Progress Reset ===");
}

// ---- display ----

void DailyRewardManager::UpdateUI() {
    const bool claimable = CanClaimNow();
    // A button without a reward entry is left untouched, as are buttons missing from a shorter
    // list.
    const size_t shown = std::min(rewardButtons.size(), dailyRewards.size());
    for (size_t i = 0; i < shown; ++i) {
        const int day = static_cast<int>(i) + 1;
        if (engine::Button* b = rewardButtons[i].get()) b->setInteractable(day == currentDay && claimable);
        // On day 3 during the cooldown, days 1 and 2 are ticked and day 3 onward is locked; once
        // the cooldown ends, day 3 loses its lock and its button opens.
        if (i < lockImages.size())
            if (engine::GameObject* lock = lockImages[i].get())
                lock->SetActive(day > currentDay || (day == currentDay && !claimable));
        if (i < tickMarks.size())
            if (engine::GameObject* tick = tickMarks[i].get()) tick->SetActive(day < currentDay);
    }
    const bool open = currentDay <= dayCount() && claimable;
    if (engine::Button* claim = claimButton.get()) claim->setInteractable(open);
    if (engine::Button* all = claimAllButton.get()) all->setInteractable(open);
}

void DailyRewardManager::AddCoins(int amount) {
    CoinBalance::Add(amount);
    // CoinBalance::Add does not flush, so the coins are written out here.
    engine::Prefs().Save();
}

void DailyRewardManager::UpdateCoinsUI() {
    if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->UpdateCoins();
}

// ---- alerts ----

void DailyRewardManager::ShowTextAlert(const std::string& msg) {
    engine::Text* text = nextRewardAlertText.get();
    if (text == nullptr) return;
    engine::Tweens::Kill(text);
    text->setText(msg);
    // Starts from invisible even if the previous alert was still showing. A full alert then takes
    // 0.35 s to fade in, holds for 2 s and fades out in 0.35 s.
    SetAlpha(*text, 0);
    engine::Tweens::Fade(text, 1.0f, kAlertFadeSeconds).OnComplete([this] {
        // The hold is a real-time call of its own, not a tween of the text: a later alert does
        // not stop it, and it still fades whatever the text says then.
        engine::Tweens::DelayedCall(
            kAlertHoldSeconds,
            [this] {
                // The reference is looked up again because the text may have gone during the hold.
                if (engine::Text* still = nextRewardAlertText.get()) engine::Tweens::Fade(still, 0.0f, kAlertFadeSeconds);
            },
            true)
            .SetLink(this);
    });
}

void DailyRewardManager::ShowWaitAlert(double hoursRemaining) {
    ShowTextAlert(Str("Wait ", OneDecimal(hoursRemaining), " more hours to claim next reward!"));
}

void DailyRewardManager::ShowNextRewardAlert() { ShowTextAlert("Next reward will be available tomorrow!"); }

void DailyRewardManager::Inspect(engine::Inspector& in) {
    in.Field("rewardButtons", rewardButtons, engine::Required);
    in.Field("tickMarks", tickMarks);
    in.Field("lockImages", lockImages);
    in.Field("dailyRewards", dailyRewards);
    in.Field("claimAllButton", claimAllButton);
    in.Field("claimButton", claimButton);
    in.Field("dummyNextDayButton", dummyNextDayButton);
    in.Field("nextRewardAlertText", nextRewardAlertText);
    in.Field("claimCooldownHours", claimCooldownHours);
    in.Field("currentDay", currentDay);
    // This value and the next are computed for display at each call; no field stores them.
    in.Field("hoursSinceLastClaim", HoursSinceLastClaim());
    in.Field("canClaimNow", CanClaimNow());
}
