/*
 * Drives the remote configuration service through fetches in a stepped test world and checks which
 * values its lookups then answer. Each test puts the remote answer into an AdBehaviour, hands it
 * to the services before fetching, and steps frames until the completion event fires. Network
 * reachability and the cache file decide whether an answer counts as Default, Remote or Cached.
 * Other tests cover typed fallbacks, activation held back after a fetch, and the start-up
 * callback.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "services_test_world.h"

namespace engine {
namespace {

using test::ServicesWorld;

// The name is the same on every run, so a file left by an earlier run would be found again; the
// test using it has to delete it itself.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("rr_services_") + name)).string();
}

struct FetchRecorder {
    std::vector<ConfigOrigin> origins;
    // The listener keeps a pointer to this recorder, so the recorder must stay alive and unmoved
    // for as long as a fetch can still complete.
    void Attach(RemoteConfig& rc) {
        rc.onFetchCompleted.AddListener([this](const ConfigResponse& r) { origins.push_back(r.requestOrigin); });
    }
};

TEST(RemoteConfigTest, OfflineFetchGivesDefaultsThenTheCachedValues) {
    const std::string cache = TempPath("remote_cache.json");
    // A leftover cache would turn the first offline answer from Default into Cached.
    std::remove(cache.c_str());
    {
        ServicesWorld w;
        AdBehaviour b;
        b.remoteValuesJson = R"({"AdInter": true, "GameplayAdsDealy": 45, "ratio": 0.25, "privacyLink": "https://x.test/p"})";
        w.services.SetBehaviour(b);
        RemoteConfig& rc = w.services.remoteConfig();
        // The path is set before any fetch, because the online fetch below has to leave its values
        // there for the second world.
        rc.setCachePath(cache);
        FetchRecorder rec;
        rec.Attach(rc);

        Application::SetInternetReachability(NetworkReachability::NotReachable);
        rc.FetchConfigs();
        w.StepFor(0.1);
        EXPECT_TRUE(rec.origins.empty());  // answers take the fetch latency even offline
        w.StepFor(0.4);
        ASSERT_EQ(rec.origins, std::vector<ConfigOrigin>{ConfigOrigin::Default});
        EXPECT_FALSE(rc.GetBool("AdInter"));
        EXPECT_EQ(rc.GetInt("GameplayAdsDealy"), 0);
        EXPECT_EQ(rc.GetString("someKey", "defaultValue"), "defaultValue");

        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        rc.FetchConfigs();
        w.StepFor(0.5);
        EXPECT_EQ(rec.origins.back(), ConfigOrigin::Remote);
        EXPECT_TRUE(rc.GetBool("AdInter"));

        // Offline again, but values fetched earlier now exist, so the origin is Cached and not
        // Default, and the lookups keep their remote values.
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        rc.FetchConfigs();
        w.StepFor(0.5);
        EXPECT_EQ(rec.origins.back(), ConfigOrigin::Cached);
        EXPECT_TRUE(rc.GetBool("AdInter"));
        EXPECT_EQ(rc.GetLong("GameplayAdsDealy"), 45);
    }
    {
        // The next run, still offline, answers from the cache file.
        ServicesWorld w;
        RemoteConfig& rc = w.services.remoteConfig();
        rc.setCachePath(cache);
        FetchRecorder rec;
        rec.Attach(rc);
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        rc.FetchConfigs();
        w.StepFor(0.5);
        EXPECT_EQ(rec.origins, std::vector<ConfigOrigin>{ConfigOrigin::Cached});
        EXPECT_EQ(rc.GetString("privacyLink"), "https://x.test/p");
        EXPECT_DOUBLE_EQ(rc.GetDouble("ratio"), 0.25);
    }
    // A failed ASSERT returns before this point, which is why the file is also removed at the
    // start.
    std::remove(cache.c_str());
}

TEST(RemoteConfigTest, TypedLookupsFallBackOnAbsentOrMistypedValues) {
    ServicesWorld w;
    AdBehaviour b;
    b.remoteValuesJson = R"({"flag": true, "count": 12, "whole": 3.0, "ratio": 0.5, "text": "hi", "big": 9999999999})";
    w.services.SetBehaviour(b);
    RemoteConfig& rc = w.services.remoteConfig();
    rc.SetDefault("fromDefaults", std::string("d"));
    rc.FetchConfigs();
    w.StepFor(0.5);
    // Each row holds the expected result of four lookups on one key. The fallbacks passed below
    // are false, -1, -1.0 and "?", so a column showing one of those means the type did not match.
    // A whole 3.0 reads as the int 3, while 0.5 gives -1 as an int.
    struct Case {
        const char* key;
        bool b;
        int i;
        double d;
        const char* s;
    } cases[] = {
        {"flag", true, -1, -1.0, "?"},
        {"count", false, 12, 12.0, "?"},
        {"whole", false, 3, 3.0, "?"},
        {"ratio", false, -1, 0.5, "?"},
        {"text", false, -1, -1.0, "hi"},
        {"big", false, -1, 9999999999.0, "?"},  // does not fit an int
        {"fromDefaults", false, -1, -1.0, "d"},
        {"absent", false, -1, -1.0, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(rc.GetBool(c.key, false), c.b);
        EXPECT_EQ(rc.GetInt(c.key, -1), c.i);
        EXPECT_DOUBLE_EQ(rc.GetDouble(c.key, -1.0), c.d);
        EXPECT_EQ(rc.GetString(c.key, "?"), c.s);
    }
    // The same value that GetInt refuses, being above 2147483647, comes back whole as a long.
    EXPECT_EQ(rc.GetLong("big"), 9999999999LL);
}

TEST(RemoteConfigTest, FetchedValuesWaitForActivationWhenAskedTo) {
    ServicesWorld w;
    AdBehaviour b;
    b.remoteValuesJson = R"({"AdMrec": true})";
    w.services.SetBehaviour(b);
    RemoteConfig& rc = w.services.remoteConfig();
    rc.setActivateOnFetch(false);
    // Starts as true so that the false expected later also proves the handler ran.
    bool seenInHandler = true;
    rc.onFetchCompleted.AddListener([&](const ConfigResponse&) { seenInHandler = rc.GetBool("AdMrec"); });
    rc.FetchConfigs();
    w.StepFor(0.5);
    EXPECT_FALSE(seenInHandler);
    // True means fetched values were waiting and have now taken effect, as the next lookup shows.
    EXPECT_TRUE(rc.Activate());
    EXPECT_TRUE(rc.GetBool("AdMrec"));
    EXPECT_FALSE(rc.Activate());  // nothing new
}

TEST(RemoteConfigTest, ServicesStartUpReportsAConfiguredFailure) {
    struct Case {
        const char* failure;
        bool ok;
    } cases[] = {{"", true}, {"no project settings", false}};
    for (const Case& c : cases) {
        ServicesWorld w;
        AdBehaviour b;
        b.remoteInitFailure = c.failure;
        w.services.SetBehaviour(b);
        int calls = 0;
        w.services.remoteConfig().InitializeServices([&](bool ok, const std::string& error) {
            ++calls;
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(error, c.failure);
        });
        // The callback must not run inside InitializeServices; one frame later it has run exactly
        // once.
        EXPECT_EQ(calls, 0);
        w.Step();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(w.services.remoteConfig().servicesInitialized(), c.ok);
    }
}

}  // namespace
}  // namespace engine
