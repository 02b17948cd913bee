// Programmer-error checks: what they say and how each build reacts. Every case runs in a child
// process, so the fallback world a release build makes stays out of the other tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/check.h"
#include "engine/core/core.h"

using namespace engine;

namespace {

class Probe : public Component {};

Routine Idle() { co_return; }

// Release: the call logs the error (with the advice) and returns safely. Debug: it stops.
void ExpectLoggedOrStopped(const std::function<void()>& call, const std::string& advice) {
#ifdef NDEBUG
    EXPECT_EXIT(
        {
            Log::SetEcho(false);
            LogCapture log;
            call();
            const bool said = log.Contains("Programmer error: ", LogLevel::Error) && log.Contains(advice);
            std::exit(said ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << advice;
#else
    EXPECT_DEATH(call(), advice) << advice;
#endif
}

}  // namespace

TEST(CheckDeathTest, ProgrammerErrorsSayWhatToDo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        std::function<void()> call;
        std::string advice;
    } cases[] = {
        {[] { World::current(); }, "construct an engine::World"},
        {[] { GameObject::Create("orphan"); }, "construct an engine::World"},
        {[] {
             World w;
             w.EndSceneBuild();
         },
         "hold a SceneBuildScope"},
        {[] {
             Probe loose;
             loose.StartRoutine(Idle());
             loose.Invoke("x", 1, [] {});
         },
         "add it with GameObject::AddComponent"},
        {[] {
             World w;
             w.DestroyImmediate(w.CreateGameObject("a")->transform());
         },
         "destroy its game object instead"},
    };
    for (const auto& c : cases) ExpectLoggedOrStopped(c.call, c.advice);
}

TEST(CheckDeathTest, VerifyStopsEveryBuildAndNamesTheLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RR_VERIFY(1 + 1 == 3, "keep arithmetic sane"),
                 "Programmer error: keep arithmetic sane \\(tests/engine/core/check_test.cpp:[0-9]+, failed: 1 \\+ 1 == 3\\)");
    EXPECT_DEATH(
        {
            Probe loose;
            loose.world();
        },
        "not on a game object");
}

TEST(Check, PassingChecksCostNothingAndExpectYieldsTrue) {
    int evaluated = 0;
    RR_VERIFY(++evaluated == 1, "runs once");
    EXPECT_TRUE(RR_EXPECT(evaluated == 1, "unused"));
    EXPECT_EQ(evaluated, 1);
}
