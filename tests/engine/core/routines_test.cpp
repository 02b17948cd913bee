// Routines and delayed calls under pause, deactivation and destruction.
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Drives coroutine routines and delayed calls frame by frame and reads the outcome from a log of
// strings. Each Runner routine appends to log around its waits, so the entries show how far it got
// and in what order. StartRoutine runs a routine up to its first wait, and each World::Step then
// resumes those whose wait is over. The time scale is shared by the whole process, so a test that
// changes it sets it back to 1.
struct Runner : Component {
    std::vector<std::string> log;
    Routine Steps(float wait, bool realTime) {
        log.push_back("first");
        if (realTime) {
            co_await WaitForSecondsRealtime{wait};
        } else {
            co_await WaitForSeconds{wait};
        }
        log.push_back("after wait");
        co_await NextFrame{};
        log.push_back("next frame");
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await WaitForSeconds{0.05f};
        log.push_back("inner end");
    }
    Routine Outer() {
        // Outer stays suspended for as long as Inner waits, and goes on only once Inner has run to
        // its end.
        co_await Inner();
        log.push_back("outer end");
    }
    bool ready = false;
    Routine WaitForReady() {
        // The condition reads ready through this at each check, so it must not be called once the
        // component is gone.
        co_await WaitUntil{[this] { return ready; }};
        log.push_back("ready");
    }
    Routine OuterWaitForReady() {
        co_await WaitForReady();
        log.push_back("outer ready");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            // This is the loop's only suspension point; without it StartRoutine would never
            // return.
            co_await NextFrame{};
        }
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    GameObject* go = world.CreateGameObject("runner");
    Runner* r = go->AddComponent<Runner>();
    // With the default step of 0.01 s, a wait of 0.1 s takes ten frames.
    void Frames(int n, float dt = 0.01f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenScaledWaitThenNextFrame) {
    r->StartRoutine(r->Steps(0.1f, false));
    EXPECT_EQ(r->log, (std::vector<std::string>{"first"}));
    // Nine frames make 0.09 s, just short of the 0.1 s wait, so only "first" is in the log; the
    // tenth frame ends the wait.
    Frames(9);
    EXPECT_EQ(r->log.size(), 1u);
    Frames(1);
    EXPECT_EQ(r->log.back(), "after wait");
    Frames(1);
    EXPECT_EQ(r->log.back(), "next frame");
}

TEST_F(RoutineTest, PauseTable) {
    struct Case { bool realTime; bool expectFinished; };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        r->log.clear();
        Time::setTimeScale(0);
        r->StartRoutine(r->Steps(0.1f, c.realTime));
        Frames(20);
        // "first" is logged at the start in both cases, so more than one entry means the wait
        // ended. Twenty frames cover 0.2 s of unscaled time, twice the wait, while scaled time
        // stands still.
        EXPECT_EQ(r->log.size() > 1, c.expectFinished) << "real time " << c.realTime;
        Time::setTimeScale(1);
        // The scaled routine is still waiting at this point. Stopped here, it can't write into the
        // log of the next case once time runs again.
        r->StopAllRoutines();
        Frames(1);
    }
}

TEST_F(RoutineTest, HidingStopsForGoodAndDisablingDoesNot) {
    r->StartRoutine(r->Forever());
    Frames(2);
    // Three ticks by now: one at the start and one for each of the two frames.
    const size_t ticks = r->log.size();
    r->setEnabled(false);
    Frames(2);
    EXPECT_EQ(r->log.size(), ticks + 2) << "a disabled component's routines go on";
    r->setEnabled(true);
    go->SetActive(false);
    Frames(2);
    go->SetActive(true);
    Frames(2);
    // The count is the same as before hiding: neither the two hidden frames nor the two after
    // reactivation added a tick.
    EXPECT_EQ(r->log.size(), ticks + 2) << "a hidden object's routines end and do not come back";
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
    go->SetActive(false);
    LogCapture log;
    EXPECT_FALSE(r->StartRoutine(r->Forever()));
    EXPECT_TRUE(log.Contains("inactive", LogLevel::Warning));
    // An empty log shows that not even the first step ran: calling Forever() only creates the
    // routine, and the refused start never resumes it.
    EXPECT_TRUE(r->log.empty());
}

TEST_F(RoutineTest, OwnerDestroyedMidWayEndsQuietly) {
    r->StartRoutine(r->Steps(0.05f, false));
    LogCapture log;
    Destroy(go);
    // The wait would have ended on the fifth frame, so ten frames go well past the point where a
    // surviving routine would write to log.
    Frames(10);  // must not touch the freed component
    EXPECT_TRUE(log.Contains("1 routine of Runner on runner ended with its destruction", LogLevel::Info));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner start"}));
    // Five frames of 0.01 s end Inner's 0.05 s wait. Outer resumes in that same frame, so both end
    // entries are there without a further step.
    Frames(5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstPassThatFindsItTrue) {
    r->ready = true;
    r->StartRoutine(r->WaitForReady());
    EXPECT_EQ(r->log, (std::vector<std::string>{"ready"})) << "already true: no wait at all";
    r->log.clear();
    r->ready = false;
    r->StartRoutine(r->OuterWaitForReady());
    Frames(3);
    EXPECT_TRUE(r->log.empty());
    r->ready = true;
    // One frame is enough for both levels: the inner wait finds ready true, and the outer routine
    // follows at once.
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"ready", "outer ready"}));
}

TEST(RoutineTeardown, AWorldGoingAwayWhileRoutinesWaitFreesEveryFrameOnce) {
    // Run under the address sanitizer this catches a frame or a wait condition freed twice.
    World world;
    auto* r = world.CreateGameObject("runner")->AddComponent<Runner>();
    r->StartRoutine(r->OuterWaitForReady());
    r->StartRoutine(r->Outer());
    // The three routines cover different waits at teardown: a nested condition, a nested timed
    // wait and a real-time wait. The single step of 0.01 s ends none of them, so all are still
    // suspended when world is destroyed.
    r->StartRoutine(r->Steps(5, true));
    world.Step(0.01f);
}

TEST_F(RoutineTest, StopOneOfSeveral) {
    RoutineHandle a = r->StartRoutine(r->Forever());
    r->StartRoutine(r->Forever());
    // Cleared after both starts, so their immediate ticks don't count. Three frames then give 3
    // entries from the remaining routine; with both alive there would be 6.
    r->log.clear();
    r->StopRoutine(a);
    Frames(3);
    EXPECT_EQ(r->log.size(), 3u);
}

struct Invoker : Component {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(DelayedCalls, ScaledTimeCancelByNameAndLifetime) {
    World world;
    GameObject* go = world.CreateGameObject("i");
    auto* c = go->AddComponent<Invoker>();
    c->Invoke("Hit", 0.1f, [c] { c->Hit(); });
    EXPECT_TRUE(c->IsInvoking("Hit"));
    EXPECT_FALSE(c->IsInvoking("Other"));
    Time::setTimeScale(0);
    for (int i = 0; i < 30; ++i) world.Step(0.01f);
    EXPECT_EQ(c->hits, 0) << "delayed calls count scaled time";
    Time::setTimeScale(1);
    go->SetActive(false);
    // Eleven steps make 0.11 s, one step more than the delay, and the 30 steps at time scale 0
    // added nothing to it.
    for (int i = 0; i < 11; ++i) world.Step(0.01f);
    EXPECT_EQ(c->hits, 1) << "they go on while the object is inactive";
    // Without a name this asks about any pending call; the only one has fired and is no longer
    // held.
    EXPECT_FALSE(c->IsInvoking());

}

TEST(DelayedCalls, CancelAndRepeatAndDeath) {
    World world;
    GameObject* go = world.CreateGameObject("i");
    auto* c = go->AddComponent<Invoker>();
    c->Invoke("Hit", 0.05f, [c] { c->Hit(); });
    c->Invoke("Hit", 0.06f, [c] { c->Hit(); });
    // Both pending calls share the name "Hit", and one cancel removes them both. A survivor would
    // push the count below past 6.
    c->CancelInvoke("Hit");
    // Repeats are tracked under the given name, "Tick", whatever the callback does, so the cancel
    // above and this call don't affect each other.
    c->InvokeRepeating("Tick", 0.0f, 0.02f, [c] { c->Hit(); });
    for (int i = 0; i < 10; ++i) world.Step(0.01f);
    EXPECT_EQ(c->hits, 6) << "at 0, then every 0.02 s up to 0.1 s";
    Ref<Invoker> ref = c;
    Destroy(go);
    world.Step(0.01f);
    // The repeating callback holds a raw pointer to the component, so it has to end with it; these
    // steps would otherwise call into freed memory.
    for (int i = 0; i < 10; ++i) world.Step(0.01f);
    EXPECT_FALSE(ref);
}

}  // namespace
