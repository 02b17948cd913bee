// The files of the SDK stand-ins (the ad behaviour file, the remote-configuration cache): a
// reader takes only a small regular file and never wraps a number, and a failed cache write
// keeps the cache that the next offline start lives on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "services_test_world.h"
#include "tests/support/file_faults.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ServicesWorld;

// Gives each test a temporary folder and a quiet log, since these cases provoke warnings on
// purpose.
class ServiceFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body. With an empty folder path the file names would
        // be relative and land in the working directory.
        ASSERT_FALSE(dir_.empty());
        echo_ = Log::Echo();
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(echo_); }
    // What a reader may find at its path instead of a small file; each case sets it up at `path`
    // and keeps what it needs alive until the end of the case.
    struct Obstacle {
        const char* name;
        // Returns whatever must stay alive while the path is read, or null when the thing on disk
        // needs no owner.
        std::function<std::shared_ptr<void>(const std::string& path)> make;
        const char* reason;
    };
    static std::vector<Obstacle> Obstacles() {
        return {
            {"a FIFO nobody writes to",
             [](const std::string& path) { return std::shared_ptr<void>(std::make_shared<faults::UnblockedFifo>(path)); },
             "not a regular file"},
            {"a folder",
             [](const std::string& path) {
                 fs::create_directory(path);
                 return std::shared_ptr<void>();
             },
             "not a regular file"},
            {"two megabytes of valid JSON",
             [](const std::string& path) {
                 // The JSON is well formed, so only the size can be the reason to refuse it: over
                 // 2,000,000 bytes against a limit of 1,048,576. The temporary stream is closed at
                 // the end of the statement, before a reader opens the path.
                 std::ofstream(path) << R"({"networkName": ")" << std::string(2'000'000, 'n') << R"("})";
                 return std::shared_ptr<void>();
             },
             "larger than 1048576 bytes"},
        };
    }
    // Must stay above `dir_`: members are initialised in declaration order, and `dir_` asks this
    // one for its path.
    faults::TempDir temp_{"service-files"};
    fs::path dir_ = temp_.path();
    // TearDown runs even if SetUp stops at its assertion, and then restores this value.
    bool echo_ = true;
};

TEST_F(ServiceFilesTest, BehaviourNumbersThatDoNotFitAreRefusedNotWrapped) {
    // The values sit just past a limit or would look harmless if cut to 32 bits: 4294967496 is
    // 2^32 + 200 and would become 200, 18446744073709551615 would become -1. The last row nests
    // 100 arrays, over the limit of 32.
    const struct {
        std::string text;
        const char* warning;
    } cases[] = {
        {R"({"rewardAmount": 18446744073709551615})", "rewardAmount must be a whole number"},
        {R"({"rewardAmount": 9223372036854775808})", "rewardAmount must be a whole number"},
        {R"({"rewardAmount": 2147483648})", "rewardAmount must be a whole number"},
        {R"({"rewardAmount": -2147483649})", "rewardAmount must be a whole number"},
        {R"({"interstitial": {"failureCode": 4294967496}})", "interstitial.failureCode must be a whole number"},
        {R"({"remoteConfig": {"values": {"k": )" + std::string(100, '[') + std::string(100, ']') + "}}}",
         "nested deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture capture;
        AdBehaviour b;
        EXPECT_FALSE(ParseAdBehaviour(c.text, "test", b));
        EXPECT_TRUE(capture.Contains(c.warning, LogLevel::Warning));
        // A refused text leaves the caller's value at its default.
        EXPECT_EQ(b.rewardAmount, AdBehaviour{}.rewardAmount);
    }
    AdBehaviour b;
    // The two ends of the 32-bit range are still accepted, so the check is exact at its borders.
    EXPECT_TRUE(ParseAdBehaviour(R"({"rewardAmount": 2147483647, "banner": {"failureCode": -2147483648}})", "test", b));
    EXPECT_EQ(b.rewardAmount, 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit an int, which would give the negated
    // literal a wider type.
    EXPECT_EQ(b.banner.failureCode, -2147483647 - 1);
}

// One fetch with the given reachability and remote values; returns where the answer came from.
ConfigOrigin FetchOnce(const std::string& cache, bool online, const std::string& remoteValues,
                       std::function<void(RemoteConfig&)> check = nullptr) {
    // Each call builds a new world, as a restart of the game would, so a value can pass from one
    // call to the next only through the cache file.
    ServicesWorld w;
    AdBehaviour b;
    b.remoteValuesJson = remoteValues;
    w.services.SetBehaviour(b);
    RemoteConfig& rc = w.services.remoteConfig();
    rc.setCachePath(cache);
    ConfigOrigin origin = ConfigOrigin::Default;
    rc.onFetchCompleted.AddListener([&](const ConfigResponse& r) { origin = r.requestOrigin; });
    // Has to follow the construction of the world, whose constructor resets the Application state.
    Application::SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
    rc.FetchConfigs();
    w.StepFor(0.5);
    // Runs before the function returns, because the world and with it `rc` end there.
    if (check) check(rc);
    return origin;
}

TEST_F(ServiceFilesTest, AFailedCacheWriteKeepsTheOldCache) {
    const std::string cache = (dir_ / "remote_cache.json").string();
    // Writes the good cache with 45, which the offline fetch at the end must find again.
    ASSERT_EQ(FetchOnce(cache, true, R"({"AdInter": true, "GameplayAdsDealy": 45})"), ConfigOrigin::Remote);
    {
        LogCapture capture;
        faults::FileSizeLimit limit(16);  // the disk fills up during the next write
        // If the limit didn't take hold, the write would succeed and the test would prove nothing.
        ASSERT_TRUE(limit.active());
        FetchOnce(cache, true, R"({"AdInter": false, "GameplayAdsDealy": 90, "padding": "well over sixteen bytes"})");
        EXPECT_TRUE(capture.Contains("cannot write the cache", LogLevel::Warning));
    }
    // The limit has ended with its block. Offline, the answer must come from the first fetch: true
    // and 45, not the false and 90 whose write failed.
    EXPECT_EQ(FetchOnce(cache, false, "{}",
                        [](RemoteConfig& rc) {
                            EXPECT_TRUE(rc.GetBool("AdInter"));
                            EXPECT_EQ(rc.GetInt("GameplayAdsDealy"), 45);
                        }),
              ConfigOrigin::Cached);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename(), "remote_cache.json") << "no temp file is left behind";
}

// Neither reader blocks on a FIFO or takes any size: the behaviour file keeps the defaults, the
// cache counts as absent.
TEST_F(ServiceFilesTest, FilesThatAreNotSmallRegularFilesAreRefusedWithAWarning) {
    for (const Obstacle& o : Obstacles()) {
        SCOPED_TRACE(o.name);
        // The case name doubles as the file name, so the obstacles don't collide in the shared
        // folder.
        const std::string path = (dir_ / o.name).string();
        // Held to the end of the loop body, since the same path is read twice: as behaviour file
        // and then as cache.
        const auto keep = o.make(path);
        {
            ServicesWorld w;
            LogCapture capture;
            EXPECT_FALSE(w.services.LoadBehaviourFile(path));
            EXPECT_TRUE(capture.Contains(o.reason, LogLevel::Warning));
            // The oversized file sets exactly this field, so the default shows that none of its
            // content was taken over.
            EXPECT_EQ(w.services.behaviour().networkName, AdBehaviour{}.networkName);
        }
        LogCapture capture;
        EXPECT_EQ(FetchOnce(path, false, "{}"), ConfigOrigin::Default);
        EXPECT_TRUE(capture.Contains("cannot read the cache", LogLevel::Warning));
        EXPECT_TRUE(capture.Contains(o.reason, LogLevel::Warning));
    }
}

TEST_F(ServiceFilesTest, RemoteNumbersThatDoNotFitAreSkippedWithAWarning) {
    LogCapture capture;
    // Both large numbers exceed the signed 64-bit maximum, the second by one. Unlike in the
    // behaviour file, a number that doesn't fit costs only its own key: "fine" still arrives.
    FetchOnce("", true, R"({"huge": 18446744073709551615, "over": 9223372036854775808, "fine": 5})", [](RemoteConfig& rc) {
        EXPECT_FALSE(rc.HasKey("huge"));
        EXPECT_EQ(rc.GetLong("huge", 7), 7);
        EXPECT_EQ(rc.GetLong("over", 7), 7);
        EXPECT_EQ(rc.GetInt("fine"), 5);
    });
    EXPECT_EQ(capture.Count("is out of range; skipped"), 2);

    std::unordered_map<std::string, ConfigValue> values;
    // Ten thousand opening brackets that never close must end in a refusal with a warning, not in
    // a recursion as deep as the input.
    EXPECT_FALSE(ParseConfigValues(std::string(10'000, '[') , "deep", values));
    EXPECT_TRUE(capture.Contains("deep is not a JSON object", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
