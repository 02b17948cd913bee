// The daily reward calendar of the menu scene under a faked clock: one claim per cooldown, in
// order; the stored claim date as ISO 8601 UTC, the regional form still read, an unreadable
// date counted as never claimed; a finished week claimable again on its last day; claim-all
// through a watched video.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/wall_clock.h"
#include "engine/ui/button.h"
#include "game/Scripts/daily_reward_manager.h"
#include "tests/game/AdsScripts/ads_test_world.h"
#include "tests/scenes/menu/menu_test_world.h"

using namespace engine;
using namespace menutest;

namespace {

constexpr int kRewards[] = {100, 200, 300, 400, 500, 750, 1000};
// Passed as the stored day, this leaves the day key deleted. It has to lie outside the days the
// tests really store, which run from -4 to 12, because 0 and negative days are cases of their own.
constexpr int kAbsent = -1000;

// 2024-01-01T12:00:00Z, and the clock's zone one hour east of UTC.
struct Calendar : ::testing::Test {
    // Declared before sim, so the clock is constructed first and outlives the simulation.
    FakeClock clock{FakeClock::DefaultStart(), 60};
    Simulation sim;
    DailyRewardManager* rewards = nullptr;

    // The panel opens (its calendar starts) with what is stored.
    void Open(int storedDay, const std::string& storedDate) {
        // Every call loads the menu again, so one test can open several calendars in a row. An
        // ASSERT that fails here leaves only Open, not the test that called it.
        ASSERT_TRUE(LoadMenu(sim));
        Prefs().SetInt("Cash_Key", 0);
        // Both keys go first, since a claim or an earlier Open in the same test may have written
        // them.
        Prefs().DeleteKey(DailyRewardManager::KEY_CURRENT_DAY);
        Prefs().DeleteKey(DailyRewardManager::KEY_LAST_CLAIM);
        if (storedDay != kAbsent) Prefs().SetInt(DailyRewardManager::KEY_CURRENT_DAY, storedDay);
        if (!storedDate.empty()) Prefs().SetString(DailyRewardManager::KEY_LAST_CLAIM, storedDate);
        // The stored values must be complete before this click, because opening the panel is what
        // reads them.
        ASSERT_TRUE(Click(sim, kDaily));
        // Fetched again after each load. A pointer kept from before another Open belongs to the
        // previous scene.
        rewards = Hub().dailyRewardPanel->GetComponent<DailyRewardManager>();
        ASSERT_NE(rewards, nullptr);
    }
    // Counts back from the clock's present time: at the default start, HoursAgo(30) gives
    // 2023-12-31T06:00:00Z.
    std::string HoursAgo(double hours) { return FormatIso8601Utc(AddSeconds(clock.now(), -hours * 3600)); }
    // Reads the button's own flag and does not try a claim. The day must exist in the panel, as
    // the lookup is dereferenced unchecked.
    bool Claimable(int day) { return Find(sim, Day(day))->GetComponent<Button>()->interactable(); }
    std::string Alert() { return rewards->nextRewardAlertText->text(); }
};

TEST_F(Calendar, AFirstClaimPaysDayOneAndTheNextWaitsForTheCooldown) {
    Open(kAbsent, "");
    EXPECT_TRUE(Claimable(1));
    EXPECT_FALSE(Claimable(2));
    ASSERT_TRUE(Click(sim, Day(1)));
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(Counter(), "100");
    // The key holds the next day to claim, not the last one claimed, so claiming Day 1 stores 2.
    EXPECT_EQ(Prefs().GetInt(DailyRewardManager::KEY_CURRENT_DAY, 0), 2);
    EXPECT_EQ(Prefs().GetString(DailyRewardManager::KEY_LAST_CLAIM), "2024-01-01T12:00:00Z") << "UTC, not local";
    EXPECT_TRUE(Shown(sim, Day(1) + "/Tick"));
    EXPECT_EQ(Alert(), "Next reward will be available tomorrow!");
    EXPECT_FALSE(Claimable(2));

    // 23 of the 24 hours have passed, which leaves the 1.0 in the messages below.
    clock.Advance(23 * 3600.0);
    rewards->ClaimReward(2);  // forced through the day's listener
    EXPECT_EQ(Cash(), 100) << "a second claim in the same cooldown pays nothing";
    EXPECT_EQ(Alert(), "Wait 1.0 more hours to claim next reward!");
    EXPECT_EQ(sim.log().Count("Wait 1.0 more hours."), 1);
    // 23 + 1 makes exactly 24 hours, and that is already enough: the limit itself counts as
    // waited. The balance becomes 100 + 200 = 300.
    clock.Advance(3600.0);
    rewards->ClaimReward(2);
    EXPECT_EQ(Cash(), 300);
    EXPECT_EQ(sim.log().Count("Claimed 200 coins for Day 2"), 1);
}

TEST_F(Calendar, StoredDatesFromTheFileAreReadAsTheirFormSays) {
    struct Case {
        const char* what;
        std::string stored;
        bool claimable;
        int warnings;
    };
    // 12:00 UTC is 13:00 on the clock's local time (UTC+1).
    const Case cases[] = {
        {"ISO a day ago", "2023-12-31T12:00:00Z", true, 0},
        {"ISO two hours ago", "2024-01-01T10:00:00Z", false, 0},
        {"ISO with an offset, a day ago", "2023-12-31T13:00:00+01:00", true, 0},
        {"regional form a day ago", "12/31/2023 1:00:00 PM", true, 0},
        {"regional form two hours ago", "1/1/2024 11:00:00 AM", false, 0},
        {"regional 24-hour form two hours ago", "1/1/2024 11:00:00", false, 0},
        {"garbage", "next tuesday", true, 1},
        {"an impossible date", "2/30/2023 1:00:00 PM", true, 1},
        {"a date in the future", "2024-01-03T12:00:00Z", false, 0},
    };
    // The claimable dates that parse lie exactly 24 hours back. The regional 12/31/2023 1:00:00 PM
    // is local time, so it means 12:00 UTC; read as UTC it would be only 23 hours old and the
    // claim would be refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the warning count below belongs to this date alone.
        sim.log().Clear();
        Open(3, c.stored);
        EXPECT_EQ(rewards->CanClaimNow(), c.claimable);
        EXPECT_EQ(Claimable(3), c.claimable);
        EXPECT_EQ(sim.log().Count("counted as never claimed"), c.warnings);
        const int before = Cash();
        rewards->ClaimReward(3);
        EXPECT_EQ(Cash() - before, c.claimable ? 300 : 0) << "one day's coins, never a free week";
        if (c.claimable) {
            EXPECT_EQ(Prefs().GetString(DailyRewardManager::KEY_LAST_CLAIM), "2024-01-01T12:00:00Z")
                << "written back in the stored form";
        }
    }
}

TEST_F(Calendar, AClockSetBackBeforeTheLastClaimWaitsMoreThanACooldown) {
    Open(2, "2024-01-02T12:00:00Z");
    EXPECT_FALSE(rewards->CanClaimNow());
    // The stored claim lies 24 hours ahead of the clock, and the cooldown adds its own 24, giving
    // 48.
    EXPECT_DOUBLE_EQ(rewards->HoursRemaining(), 48.0);
    rewards->ClaimReward(2);
    EXPECT_EQ(Alert(), "Wait 48.0 more hours to claim next reward!");
    EXPECT_EQ(Cash(), 0);
}

TEST_F(Calendar, DaysAreClaimedInOrderAndAFinishedWeekPaysItsLastDayAgain) {
    // 30 hours is past the cooldown, so only the order of days can refuse Day 5.
    Open(3, HoursAgo(30));
    rewards->ClaimReward(5);
    EXPECT_EQ(Alert(), "Only Day 3 can be claimed!");
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(Prefs().GetInt(DailyRewardManager::KEY_CURRENT_DAY, 0), 3);

    // 8 is one past the last day, the value that claiming Day 7 leaves behind.
    Open(8, HoursAgo(25));  // saved as finished
    EXPECT_EQ(rewards->currentDay, 7) << "loaded with its last day current";
    ASSERT_TRUE(Click(sim, "Menu/DailyRewardPanel/Window/ClaimButton"));
    EXPECT_EQ(Cash(), 1000);
    EXPECT_EQ(rewards->currentDay, 8);
    // No time has passed since Day 7 was paid, yet the alert is not the waiting one: the check for
    // a finished week comes before the cooldown.
    rewards->ClaimReward(8);
    EXPECT_EQ(Alert(), "All rewards claimed!");
    EXPECT_FALSE(Find(sim, "Menu/DailyRewardPanel/Window/ClaimButton")->GetComponent<Button>()->interactable());

    struct Saved {
        int stored, loaded;
    };
    // Stored days are brought into 1 to 7 on loading: 0 and -4 become 1, and 12 becomes 7.
    for (const Saved s : {Saved{0, 1}, Saved{-4, 1}, Saved{12, 7}}) {
        Open(s.stored, "");
        EXPECT_EQ(rewards->currentDay, s.loaded) << s.stored;
    }
}

TEST_F(Calendar, SimulatedNextDayAndResetAreTestAids) {
    // Two hours into the cooldown Day 3 is not claimable yet, so the claim allowed below comes
    // from the simulated day.
    Open(3, HoursAgo(2));
    rewards->SimulateNextDay();
    EXPECT_TRUE(rewards->CanClaimNow());
    EXPECT_EQ(sim.log().Count("Current Day: 3, Can Claim: True"), 1);
    EXPECT_EQ(Alert(), "Next day simulated! You can claim now.");
    rewards->ResetAllProgress();
    EXPECT_EQ(rewards->currentDay, 1);
    EXPECT_TRUE(Claimable(1));
}

TEST(CalendarVideo, ClaimAllPaysEveryRemainingDayOnceWhenTheVideoIsWatched) {
    adstest::AdsWorld w;
    w.StartUp();
    ASSERT_TRUE(LoadMenu(w.sim));
    Prefs().SetInt("Cash_Key", 0);
    Prefs().SetInt(DailyRewardManager::KEY_CURRENT_DAY, 3);
    ASSERT_TRUE(Click(w.sim, kDaily));
    w.Run(1.5);  // the rewarded ad loads
    auto* rewards = Hub().dailyRewardPanel->GetComponent<DailyRewardManager>();
    ASSERT_TRUE(Click(w.sim, "Menu/DailyRewardPanel/Window/ClaimAllButton"));
    w.Run(0.2);
    EXPECT_EQ(Cash(), 0) << "paid only when the reward arrives";
    ASSERT_TRUE(w.CloseAd());
    int sum = 0;
    // Day d sits at index d - 1, so Days 3 to 7 add up to 300 + 400 + 500 + 750 + 1000 = 2950.
    for (int d = 3; d <= 7; ++d) sum += kRewards[d - 1];
    EXPECT_EQ(Cash(), sum);
    EXPECT_EQ(w.Lines("Total coins claimed from all rewards: " + std::to_string(sum)), 1);
    EXPECT_EQ(rewards->currentDay, 8);
    EXPECT_EQ(rewards->nextRewardAlertText->text(), "Claimed all rewards! Total: " + std::to_string(sum) + " coins!");
    for (int d = 3; d <= 7; ++d) EXPECT_TRUE(Shown(w.sim, Day(d) + "/Tick")) << d;
    // Called directly, without a video. The current day is already 8, so no day from there to 7
    // remains and the sum paid is 0.
    rewards->GiveAllReward();
    EXPECT_EQ(Cash(), sum) << "nothing left to pay";
}

}  // namespace
