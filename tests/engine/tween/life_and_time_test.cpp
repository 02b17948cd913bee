// Scaled and real time, targets that die mid-way, and callbacks that make and kill tweens.
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::test {
namespace {

// Stands in for a UI image: something with a colour.
struct Tinted : Component {
    Color tint = Color::white();
    // Tweens::Fade drives the alpha through this getter and setter pair, so any component with the
    // two will do as a target.
    Color color() const { return tint; }
    void setColor(const Color& c) { tint = c; }
};

// Each kind of tween lasts one second and is played for 1.5 s twice, first with the time scale at
// 0 and then at 1. Real-time ones must finish in the first stretch, scaled ones only in the
// second.
TEST_F(TweenTest, ScaledAndRealTimeUnderTimeScaleZero) {
    struct Case {
        const char* name;
        bool realTime;
        bool delayedCall;
    };
    for (const Case c : {Case{"scaled tween", false, false}, Case{"real-time tween", true, false},
                         Case{"scaled delayed call", false, true}, Case{"real-time delayed call", true, true}}) {
        SCOPED_TRACE(c.name);
        Driven d;
        int calls = 0;
        if (c.delayedCall) {
            Tweens::DelayedCall(1, [&] { ++calls; }, c.realTime);
        } else {
            d.To(1, 1).SetUpdate(c.realTime).OnComplete([&] { ++calls; });
        }
        // Set after the tween is made, so the scale has to be taken into account while stepping
        // and not when the tween is created.
        Time::setTimeScale(0);
        Frames(6);
        EXPECT_EQ(calls, c.realTime ? 1 : 0);
        if (!c.delayedCall) {
            EXPECT_EQ(d.value, c.realTime ? 1.0f : 0.0f);
        }
        Time::setTimeScale(1);
        Frames(6);
        // One call for every row: the scaled ones have caught up, and the real-time ones have not
        // fired again.
        EXPECT_EQ(calls, 1) << "scaled time moves on once the game runs again";
        EXPECT_EQ(tweens.activeCount(), 0);
    }
}

// Update sees last frame's value, LateUpdate this frame's.
struct Watcher : Component {
    std::vector<float> seenInUpdate, seenInLateUpdate;
    void Update() override { seenInUpdate.push_back(transform()->position().x); }
    void LateUpdate() override { seenInLateUpdate.push_back(transform()->position().x); }
};

// The order is read off the values. The move gains 0.25 a frame, so Update has to lag LateUpdate
// by one frame. Tweens stepped before Update would make both lists equal, and tweens stepped after
// LateUpdate would make both lag.
TEST_F(TweenTest, TweensRunBetweenUpdateAndLateUpdate) {
    auto* w = go->AddComponent<Watcher>();
    Tweens::MoveX(tr, 1, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(w->seenInUpdate, (std::vector<float>{0, 0.25f}));
    EXPECT_EQ(w->seenInLateUpdate, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(TweenTest, TweensOfADestroyedTargetDieQuietly) {
    struct Case {
        const char* name;
        // True goes through DestroyImmediate, false through Destroy, which takes effect at the end
        // of the frame.
        bool immediate;
        int kind;  // 0 move, 1 fade of a component, 2 sequence holding a move, 3 linked delayed call,
                   // 4 paused move
    };
    const Case cases[] = {
        {"move, destroyed at the end of the frame", false, 0}, {"move, destroyed at once", true, 0},
        {"fade, destroyed at once", true, 1},                  {"sequence, destroyed at once", true, 2},
        {"sequence, destroyed at the end of the frame", false, 2}, {"linked delayed call", true, 3},
        {"paused move", true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* victim = world.CreateGameObject("victim");
        Transform* t = victim->transform();
        auto* tint = victim->AddComponent<Tinted>();
        int callbacks = 0;
        // The same counter serves completion, kill and the callback inside the sequence, so a zero
        // at the end shows that none of them ran. Losing the target is unlike Kill, which does
        // call OnKill.
        auto count = [&] { ++callbacks; };
        // The base handle can hold a Tween as well as a Sequence, so the checks after the switch
        // are shared by all kinds.
        BasicTween handle;
        switch (c.kind) {
            case 0: handle = Tweens::Move(t, {10, 0, 0}, 2).OnComplete(count).OnKill(count); break;
            case 4:
                handle = Tweens::Move(t, {10, 0, 0}, 2).OnComplete(count).OnKill(count);
                handle.Pause();
                break;
            case 1: handle = Tweens::Fade(tint, 0, 2).OnComplete(count).OnKill(count); break;
            case 2:
                handle = Tweens::Sequence()
                             .Append(Tweens::Move(t, {10, 0, 0}, 2))
                             .AppendCallback(count)
                             .OnComplete(count)
                             .OnKill(count);
                break;
            default:
                // The call would touch tint: linked to it, it must not run once tint is gone.
                handle = Tweens::DelayedCall(2, [tint, &callbacks] {
                             tint->setColor(Color::red());
                             ++callbacks;
                         }).SetLink(tint);
        }
        // Half a second into two, so every kind is cut off in the middle.
        Frames(2);
        EXPECT_TRUE(handle.IsActive());
        // The delayed call animates nothing and is merely tied to tint, so the questions about
        // targets are asked of the other kinds.
        if (c.kind != 3) {
            // The target is the very object given to the factory: the component for a fade, the
            // transform for a move, also when the move sits inside a sequence. The cast gives both
            // arms of the conditional a common type.
            EXPECT_TRUE(Tweens::IsTweening(c.kind == 1 ? static_cast<Object*>(tint) : t));
            EXPECT_EQ(Tweens::IsTweening(victim), false) << "the object itself is not the target";
        }
        // Capturing starts just before the destruction, so the count below covers what that causes
        // and nothing from the setup.
        LogCapture log;
        if (c.immediate) {
            DestroyImmediate(victim);
        } else {
            Destroy(victim);
        }
        // Three seconds, longer than any of these tweens, so one that survived would have
        // completed and raised the counter.
        Frames(12);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(log.Count("A tween stopped because the object it animates was destroyed"), c.kind == 4 ? 0 : 1)
            << "one line for a running tween cut short, none for a paused one";
        EXPECT_EQ(tweens.activeCount(), 0);
    }
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
    Driven first, victim;
    // Sized up front because each tween captures the address of its Driven. Growing the vector
    // later would move the elements and leave those addresses dangling.
    std::vector<Driven> spawned(200);
    std::vector<Tween> made;
    int victimKills = 0;
    int victimCompletes = 0;
    // Declared before the callback that captures it by reference and filled in afterwards. The
    // callback runs during a step, when the handle has long been set.
    Tween victimTween;
    first.To(1, 0.5f).OnComplete([&] {
        // Enough new tweens to grow the pool while the step is still walking it.
        for (Driven& d : spawned) made.push_back(d.To(1, 1));
        victimTween.Kill();
    });
    // Made after first and just as long, so both are due in the same step and first gets its turn
    // first. Its callback kills this tween before it can complete.
    victimTween = victim.To(1, 0.5f).OnKill([&] { ++victimKills; }).OnComplete([&] { ++victimCompletes; });
    Frames(2);
    EXPECT_EQ(victimKills, 1);
    EXPECT_EQ(victimCompletes, 0) << "killed before its turn in the same step";
    // An ASSERT, since back() on an empty vector below would be undefined.
    ASSERT_EQ(made.size(), spawned.size());
    EXPECT_EQ(made.back().Elapsed(), 0) << "tweens made during a step start with the next one";
    Frames(1);
    EXPECT_NEAR(made.back().Elapsed(), 0.25f, 1e-6f);

    // A tween that kills itself from its own update, and a sequence that kills itself.
    Driven self;
    int selfKills = 0;
    Tween selfTween;
    // Linear over one second, so the condition first holds after the second frame, at 0.5. The
    // value must stay there for the remaining six frames.
    selfTween = self.To(1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (self.value >= 0.5f) selfTween.Kill();
    }).OnKill([&] { ++selfKills; });
    std::string log;
    Sequence seq = Tweens::Sequence();
    // Three callbacks at the same moment, time 0. The kill in the second has to stop the third
    // although it is due in the same step.
    seq.AppendCallback([&] { log += 'a'; })
        .AppendCallback([&] {
            log += 'b';
            seq.Kill();
        })
        .AppendCallback([&] { log += 'c'; });
    Frames(8);
    EXPECT_NEAR(self.value, 0.5f, 1e-5f);
    EXPECT_EQ(selfKills, 1);
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(Tweens::KillAll(), 0) << "spawned tweens were done after a second";
}

// Only one frame of 0.25 s runs while the intervals add up to 2 s, so b and c can only come from
// Complete. The log also fixes the order: the bar comes before b, so the callback returns before
// the rest is fired, and completion comes before the kill.
TEST_F(TweenTest, CompletingYourOwnSequenceFromItsCallbackFiresTheRestOnce) {
    std::string log;
    Sequence seq = Tweens::Sequence();
    seq.AppendCallback([&] {
           log += 'a';
           seq.Complete();
           log += '|';
       })
        .AppendInterval(1)
        .AppendCallback([&] { log += 'b'; })
        .AppendInterval(1)
        .AppendCallback([&] { log += 'c'; })
        .OnComplete([&] { log += '!'; })
        .OnKill([&] { log += 'x'; });
    Frames(1);
    EXPECT_EQ(log, "a|bc!x");
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, OnCompleteMayRestartItsOwnTween) {
    Driven d;
    int rounds = 0;
    Tween t;
    // Auto-kill is off so the handle can still be restarted and read after the end. A round takes
    // two frames, so 20 frames leave room for far more than three, and only the condition stops
    // it.
    t = d.To(1, 0.5f).SetAutoKill(false).OnComplete([&] {
        if (++rounds < 3) t.Restart();
    });
    Frames(20);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(d.value, 1);
}

TEST_F(TweenTest, BadInputIsRefusedWithAWarning) {
    // Each act checks for itself what the refused call gave back; the loop checks the warning.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* warning;
    };
    Driven d;
    const Case cases[] = {
        {"negative duration", [&] { EXPECT_EQ(d.To(1, -2).Duration(), 0); }, "duration must be 0 or more"},
        {"no transform", [] { EXPECT_FALSE(Tweens::Move(nullptr, {}, 1).IsActive()); }, "given no object"},
        {"no image", [] { EXPECT_FALSE(Tweens::Fade(static_cast<Tinted*>(nullptr), 0, 1).IsActive()); },
         "given no object"},
        {"bad loop count", [&] { d.To(1, 1).SetLoops(-5); }, "not valid"},
        {"delayed call of nothing", [] { EXPECT_FALSE(Tweens::DelayedCall(1, nullptr).IsActive()); },
         "needs something to call"},
        {"delay after start",
         [&] {
             Tween t = d.To(1, 1);
             // Steps the tween system alone, without a world frame, which is enough to start the
             // tween and make the delay come too late.
             tweens.Update(0.1f, 0.1f);
             t.SetDelay(1);
         },
         "already running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.act();
        EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning));
        // Some rows leave a live tween behind, such as the one with the bad loop count, and it
        // must not reach the next row.
        Tweens::KillAll();
    }
    // A stale handle does nothing at all.
    Tween gone = d.To(1, 1);
    gone.Kill();
    // Starts after the kill. The chain below then has to work on a dead handle without a single
    // log entry, warnings included.
    LogCapture quiet;
    gone.SetEase(Ease::Linear).SetLoops(3).OnComplete([] {}).Play();
    gone.Complete();
    EXPECT_FALSE(gone.IsActive());
    EXPECT_TRUE(quiet.entries().empty());
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(TweenTest, ASceneLoadEndsTheOldScenesTweensWithoutALogLine) {
    // The three-second move is far from done when the second scene replaces this one, so it is the
    // load that ends it.
    world.scenes().Add("one", [](World& w) { Tweens::Move(w.CreateGameObject("mover")->transform(), {5, 0, 0}, 3); });
    world.scenes().Add("two", [](World&) {});
    world.scenes().LoadNow("one");
    Frames(2);
    // Without a running tween here the checks at the end would pass for the wrong reason.
    ASSERT_EQ(tweens.activeCount(), 1);
    LogCapture log;
    world.scenes().LoadNow("two");
    Frames(2);
    EXPECT_EQ(tweens.activeCount(), 0);
    // Unlike a target destroyed during play, which logs one line for its running tween, a scene
    // change is expected to end tweens silently.
    EXPECT_EQ(log.Count("A tween stopped"), 0);
}

}  // namespace
}  // namespace engine::test
