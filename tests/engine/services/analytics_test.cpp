#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "services_test_world.h"

namespace engine {
namespace {

using test::ServicesWorld;

// Two named events are stored, while the nameless third call leaves only a warning, hence the
// count of 2.
TEST(AnalyticsTest, KeepsEveryParameterInOrderWithItsType) {
    Analytics analytics;
    LogCapture capture;
    analytics.LogEvent("ad_impression", {{"ad_platform", "Mediation"},
                                         {"ad_source", "Net"},
                                         {"ad_unit_name", "unit-1"},
                                         {"ad_format", "INTER"},
                                         {"value", 0.0025},
                                         {"currency", "USD"}});
    analytics.LogEvent("level", {{"index", 3}});
    analytics.LogEvent("", {});
    ASSERT_EQ(analytics.events().size(), 2u);
    const AnalyticsEvent* e = analytics.Last("ad_impression");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->parameters.size(), 6u);
    const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(e->parameters[i].name, names[i]);
    // std::get throws if the variant holds another type, so these lines check the stored type as
    // well as the value: a double, a string and a 64-bit integer.
    EXPECT_DOUBLE_EQ(std::get<double>(e->Find("value")->value), 0.0025);
    EXPECT_EQ(std::get<std::string>(e->Find("currency")->value), "USD");
    EXPECT_EQ(std::get<std::int64_t>(analytics.Last("level")->Find("index")->value), 3);
    // Tagged as the stand-in's own line, so it never reads as one of the game's.
    EXPECT_TRUE(capture.Contains("[sdk stand-in] Analytics: ad_impression ad_platform=\"Mediation\""));
    // Strings are logged in quotes and numbers without them or trailing zeros.
    EXPECT_TRUE(capture.Contains("value=0.0025 currency=\"USD\""));
    EXPECT_TRUE(capture.Contains("without a name", LogLevel::Warning));
}

TEST(AttributionTest, KeepsRecordsWithTheirParametersAndRefusesOnesWithoutCurrency) {
    Attribution attribution;
    attribution.LogAdRevenue({"Net", AdRevenueRecord::kMediationAdsNetwork, 0.01, "USD", {{"ad_unit", "u"}, {"ad_type", "BANNER"}}});
    // Differs from the good record in its empty currency, the reason it is refused.
    attribution.LogAdRevenue({"Net", 3, 0.01, "", {}});
    ASSERT_EQ(attribution.records().size(), 1u);
    const AdRevenueRecord& r = attribution.records()[0];
    // The record was logged with the named constant, so this also pins that constant to 3.
    EXPECT_EQ(r.mediationNetwork, 3);
    EXPECT_EQ(r.additionalParameters[0].first, "ad_unit");
    EXPECT_EQ(r.additionalParameters[1].second, "BANNER");
}

TEST(AdBehaviourTest, AFileSetsWhatItNamesAndABadOneLeavesTheDefaults) {
    const std::string path = (std::filesystem::temp_directory_path() / "rr_services_behaviour.json").string();
    struct Case {
        const char* text;  // null: no file
        bool ok;
        // Part of the expected warning; it also labels the case, with null standing for the good
        // file.
        const char* warning;
    } cases[] = {
        {R"({"interstitial": {"fill": false, "failureCode": 500, "failureMessage": "down", "latencySeconds": 2},
             "rewarded": {"rewardGranted": false}, "remoteConfig": {"values": {"AdInter": true}}})",
         true, nullptr},
        {nullptr, false, "cannot be read"},
        {"{ not json", false, "not valid JSON"},
        {R"({"interstitial": {"fill": "no"}})", false, "interstitial.fill must be true or false"},
        {R"({"rewarded": {"latencySeconds": -1}})", false, "rewarded.latencySeconds must be a number of seconds"},
        {R"({"interstitals": {}})", false, "unknown key \"interstitals\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning ? c.warning : "good");
        // Needed for the case without a file, which would otherwise read the one written by the
        // case before.
        std::remove(path.c_str());
        if (c.text) std::ofstream(path) << c.text;
        // The world is built before the capture starts, so its start-up messages don't count, and
        // a new one per case means a refused file is compared with untouched defaults.
        ServicesWorld w;
        LogCapture capture;
        EXPECT_EQ(w.services.LoadBehaviourFile(path), c.ok);
        const AdBehaviour& b = w.services.behaviour();
        if (c.ok) {
            EXPECT_FALSE(b.interstitial.fill);
            EXPECT_EQ(b.interstitial.failureCode, 500);
            EXPECT_EQ(b.interstitial.failureMessage, "down");
            EXPECT_DOUBLE_EQ(b.interstitial.latencySeconds, 2.0);
            EXPECT_FALSE(b.rewarded.rewardGranted);
            EXPECT_TRUE(b.rewarded.fill);  // untouched keys keep their defaults
            // The values are kept as compact JSON text, so the space after the colon in the file
            // is gone.
            EXPECT_EQ(b.remoteValuesJson, R"({"AdInter":true})");
        } else {
            EXPECT_TRUE(capture.Contains(c.warning, LogLevel::Warning));
            // The log names the file as well as the problem.
            EXPECT_TRUE(capture.Contains(path));
            EXPECT_TRUE(b.interstitial.fill);
            EXPECT_TRUE(b.rewarded.rewardGranted);
        }
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
