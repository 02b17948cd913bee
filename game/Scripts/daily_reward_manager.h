#pragma once
// The daily reward calendar of the main menu: a list of days, each worth some coins, claimed
// strictly in order, one day per cooldown (24 h unless the scene says otherwise). A rewarded
// video pays the current day and every later one at once. Progress survives restarts ("DailyReward_
// CurrentDay", "DailyReward_LastClaimDate", flushed at every write); the coins go to the shared
// balance. An alert line fades in and out to report every outcome.
//
// A calendar saved as finished loads with its last day current, so the last day can be claimed
// again after each cooldown: that is how the calendar keeps paying once the week is done.
//
// The claim date is stored as ISO 8601 UTC text (daily_reward_dates.h); a date in the phone's
// regional form is still read, and one that cannot be read counts as "never claimed" (the
// current day is claimable at once) with one warning.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/wall_clock.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DailyRewardManager : public engine::Component {
public:
    static constexpr const char* KEY_CURRENT_DAY = "DailyReward_CurrentDay";
    static constexpr const char* KEY_LAST_CLAIM = "DailyReward_LastClaimDate";
    static constexpr float kDefaultCooldownHours = 24;
    static constexpr float kAlertFadeSeconds = 0.35f;
    static constexpr float kAlertHoldSeconds = 2;  // real time

    std::vector<engine::Ref<engine::Button>> rewardButtons;  // index 0 = day 1
    std::vector<engine::Ref<engine::GameObject>> tickMarks;   // may be shorter
    std::vector<engine::Ref<engine::GameObject>> lockImages;  // may be shorter or empty
    std::vector<int> dailyRewards;                            // coins per day; its length is N
    engine::Ref<engine::Button> claimAllButton;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> dummyNextDayButton;  // test aid
    engine::Ref<engine::Text> nextRewardAlertText;
    float claimCooldownHours = kDefaultCooldownHours;
    int currentDay = 1;  // the next day to claim; N + 1 once every day is claimed
    engine::WallTime lastClaimDate{};

    void ClaimReward(int day);
    void ClaimAllRewards();
    void GiveAllReward();
    void SimulateNextDay();
    void ResetAllProgress();
    bool CanClaimNow() const;
    double HoursRemaining() const;
    void LoadProgress();
    void SaveProgress();
    void UpdateUI();
    void AddCoins(int amount);
    void UpdateCoinsUI();
    void ShowTextAlert(const std::string& msg);
    void ShowWaitAlert(double hoursRemaining);
    void ShowNextRewardAlert();

    int dayCount() const { return static_cast<int>(dailyRewards.size()); }
    // Hours since the last claim (negative when the clock was set back before it).
    double HoursSinceLastClaim() const;

    void Start() override;
    void Inspect(engine::Inspector& in) override;

private:
    engine::WallTime NeverClaimed() const;
    double CooldownHours() const;
    int RewardOf(int day) const;
    void ShowTick(int day);
};
