// The behaviour file's per-unit entries and the defaults a tester gets without a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/services/ad_behaviour.h"
#include "engine/services/services_system.h"

namespace engine {
namespace {

// ForUnit starts from the format it is handed and lays the unit's entry over it. The entry itself
// names no format, so the caller's first argument decides where the remaining values come from.
TEST(AdBehaviourUnitsTest, AUnitEntryChangesOnlyTheKeysItNamesOverItsFormat) {
    AdBehaviour b;
    ASSERT_TRUE(ParseAdBehaviour(R"({"banner": {"latencySeconds": 2, "revenue": 0.2},
                                     "units": {"banner-2": {"fill": false, "failureMessage": "gone"},
                                               "reward-x": {"rewardGranted": false, "countdownSeconds": 1},
                                               "inter-y": {"emptyAnswer": true, "expirySeconds": 30}}})",
                                 "test", b));
    const AdFormatBehaviour banner2 = b.ForUnit(b.banner, "banner-2");
    EXPECT_FALSE(banner2.fill);
    EXPECT_EQ(banner2.failureMessage, "gone");
    EXPECT_DOUBLE_EQ(banner2.latencySeconds, 2.0);  // the format's own value shows through
    EXPECT_DOUBLE_EQ(banner2.revenue, 0.2);
    EXPECT_TRUE(b.ForUnit(b.banner, "banner-1").fill);  // a unit without an entry is its format

    // The text has no "rewarded" section, so fill stays true from the built-in defaults while the
    // entry supplies the other two values.
    const AdFormatBehaviour reward = b.ForUnit(b.rewarded, "reward-x");
    EXPECT_FALSE(reward.rewardGranted);
    EXPECT_DOUBLE_EQ(reward.countdownSeconds, 1.0);
    EXPECT_TRUE(reward.fill);
    // Based on the second network's format, to show that unit entries work there too.
    const AdFormatBehaviour inter = b.ForUnit(b.secondInterstitial, "inter-y");
    EXPECT_TRUE(inter.emptyAnswer);
    EXPECT_DOUBLE_EQ(inter.expirySeconds, 30.0);
    EXPECT_EQ(inter.failureCode, 3);  // the second network's own no-fill code
}

// Each text is valid JSON with one wrong type or range. The warning names the path to the bad
// value, such as u.fill, so a tester can find it in the file.
TEST(AdBehaviourUnitsTest, ABadUnitEntryLeavesTheDefaults) {
    const struct {
        const char* text;
        const char* warning;
    } cases[] = {
        {R"({"units": [1, 2]})", "units must be an object"},
        {R"({"units": {"u": true}})", "u must be an object"},
        {R"({"units": {"u": {"fill": "no"}}})", "u.fill must be true or false"},
        {R"({"units": {"u": {"countdownSeconds": -2}}})", "u.countdownSeconds must be a number of seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture capture;
        AdBehaviour b;
        EXPECT_FALSE(ParseAdBehaviour(c.text, "test", b));
        EXPECT_TRUE(capture.Contains(c.warning, LogLevel::Warning));
        // The entry is dropped as a whole; no half-read unit stays behind.
        EXPECT_TRUE(b.units.empty());
    }
}

// Pins the values that other tests lean on when they set no latency or countdown: stepping 1.1 s
// passes the default load, and 5 s ends a rewarded countdown.
TEST(AdBehaviourUnitsTest, WithoutAFileAdsFillAfterASecondAndARewardedAdPaysAfterFive) {
    const AdBehaviour b;
    for (const AdFormatBehaviour* f : {&b.banner, &b.mrec, &b.interstitial, &b.rewarded, &b.appOpen, &b.secondBanner,
                                       &b.secondInterstitial, &b.secondAppOpen}) {
        EXPECT_TRUE(f->fill);
        EXPECT_DOUBLE_EQ(f->latencySeconds, 1.0);
        EXPECT_DOUBLE_EQ(f->revenue, 0.01);
        EXPECT_FALSE(f->emptyAnswer);
    }
    EXPECT_TRUE(b.rewarded.rewardGranted);
    EXPECT_DOUBLE_EQ(b.rewarded.countdownSeconds, 5.0);
    // Four hours, or 14400 s, for the app-open format of both networks.
    EXPECT_DOUBLE_EQ(b.appOpen.expirySeconds, 4 * 3600.0);
    EXPECT_DOUBLE_EQ(b.secondAppOpen.expirySeconds, 4 * 3600.0);
}

// Runs three worlds in turn: one with a data folder, one with the variable set as well, and one
// with neither. A new world is built for each, because the behaviour is read straight after
// construction.
TEST(AdBehaviourUnitsTest, ATesterChoosesTheFileByVariableOrByTheDataFolder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rr_ad_behaviour_start";
    // The folder name is fixed, so leftovers of an interrupted run are cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ad_behaviour.json") << R"({"rewarded": {"fill": false}})";
    std::ofstream(dir / "named.json") << R"({"interstitial": {"latencySeconds": 3}})";
    PreferenceStore store(dir.string());
    // SetPrefs gets a pointer to a local, so it must be reset before store goes out of scope.
    SetPrefs(&store);
    {
        World world;  // the data folder's file
        EXPECT_FALSE(world.GetSystem<ServicesSystem>().behaviour().rewarded.fill);
    }
    // The last argument replaces a value that is already set.
    setenv(ServicesSystem::kBehaviourVariable, (dir / "named.json").c_str(), 1);
    {
        LogCapture capture;
        World world;  // the variable wins
        const AdBehaviour& b = world.GetSystem<ServicesSystem>().behaviour();
        // The two files are not merged: the folder's file turns this fill off, but named.json
        // doesn't mention rewarded, so the default returns.
        EXPECT_TRUE(b.rewarded.fill);
        EXPECT_DOUBLE_EQ(b.interstitial.latencySeconds, 3.0);
        EXPECT_TRUE(capture.Contains("[sdk stand-in] Ad behaviour from "));
    }
    // The variable and the preferences belong to the whole process; left set, they would reach
    // worlds built by later tests.
    unsetenv(ServicesSystem::kBehaviourVariable);
    SetPrefs(nullptr);
    {
        World world;  // an in-memory store has no folder: the defaults
        EXPECT_TRUE(world.GetSystem<ServicesSystem>().behaviour().rewarded.fill);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
