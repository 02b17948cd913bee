// What Kill, Complete, auto-kill and loops leave behind: the value, the callbacks that fired
// and whether the handle still reads active.
#include <functional>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::test {
namespace {

// One row sets up a MoveX from -1 to 10 over one second, plays framesBefore frames, runs action
// and then compares the last four fields. Rows that end inactive are compared a second time after
// further frames, so their numbers must hold both at once and later.
struct KillCase {
    const char* name;
    int loops;
    LoopType loopType;
    // Seconds. The rows with a delay of 1 act after two frames, at 0.5 s, so the tween is still
    // waiting and has not moved its target.
    float delay;
    bool autoKill;
    int framesBefore;  // 0.25 s each, before the action
    std::function<void(Tween&, Transform*)> action;
    float value;  // right after the action
    int completes;
    int kills;
    bool active;
};

// For rows where the frames alone bring about the result. The loop calls action without a check,
// and an empty std::function would throw there.
void None(Tween&, Transform*) {}

TEST_F(TweenTest, KillAndCompletionTable) {
    // The values follow from 11 units a second. Two frames give -1 + 2 * 2.75 = 4.5. The endless
    // row has played 41 * 0.25 = 10.25 s, a quarter second into a new loop, so it reads -1 + 2.75
    // = 1.75. The incremental row starts its second loop at 10 and adds another 11, giving 21. Six
    // frames of an endless yoyo are 1.5 s, half way back, so ending that loop lands on the start.
    const KillCase cases[] = {
        {"runs out", 1, LoopType::Restart, 0, true, 5, None, 10, 1, 1, false},
        {"Kill(false) stops where it is", 1, LoopType::Restart, 0, true, 2, [](Tween& t, Transform*) { t.Kill(); },
         4.5f, 0, 1, false},
        {"Kill(true) jumps to the end", 1, LoopType::Restart, 0, true, 2,
         [](Tween& t, Transform*) { t.Kill(true); }, 10, 1, 1, false},
        {"Complete ends and auto-kills", 1, LoopType::Restart, 0, true, 2, [](Tween& t, Transform*) { t.Complete(); },
         10, 1, 1, false},
        {"Complete without auto-kill stays", 1, LoopType::Restart, 0, false, 2,
         [](Tween& t, Transform*) { t.Complete(); }, 10, 1, 0, true},
        {"runs out without auto-kill", 1, LoopType::Restart, 0, false, 6, None, 10, 1, 0, true},
        {"Kill(false) in the delay leaves the value alone", 1, LoopType::Restart, 1, true, 2,
         [](Tween& t, Transform*) { t.Kill(); }, -1, 0, 1, false},
        {"Kill(true) in the delay still ends", 1, LoopType::Restart, 1, true, 2,
         [](Tween& t, Transform*) { t.Kill(true); }, 10, 1, 1, false},
        {"yoyo, 2 loops, ends at the start", 2, LoopType::Yoyo, 0, true, 9, None, -1, 1, 1, false},
        {"yoyo, 3 loops, ends at the end", 3, LoopType::Yoyo, 0, true, 13, None, 10, 1, 1, false},
        {"incremental, 2 loops, goes on", 2, LoopType::Incremental, 0, true, 9, None, 21, 1, 1, false},
        {"endless never completes", -1, LoopType::Restart, 0, true, 41, None, 1.75f, 0, 0, true},
        {"endless: Complete finishes the current loop", -1, LoopType::Restart, 0, true, 6,
         [](Tween& t, Transform*) { t.Complete(); }, 10, 1, 1, false},
        {"endless yoyo: Kill(true) on a way back ends at the start", -1, LoopType::Yoyo, 0, true, 6,
         [](Tween& t, Transform*) { t.Kill(true); }, -1, 1, 1, false},
        {"Tweens::Kill(target)", 1, LoopType::Restart, 0, true, 2,
         [](Tween&, Transform* target) { EXPECT_EQ(Tweens::Kill(target), 1); }, 4.5f, 0, 1, false},
        {"Tweens::Kill(target, true)", 1, LoopType::Restart, 0, true, 2,
         [](Tween&, Transform* target) { EXPECT_EQ(Tweens::Kill(target, true), 1); }, 10, 1, 1, false},
        {"KillAll(true) ends kept tweens too", 1, LoopType::Restart, 0, false, 2,
         [](Tween&, Transform*) { EXPECT_EQ(Tweens::KillAll(true), 1); }, 10, 1, 1, false},
        {"Kill after completion is harmless", 1, LoopType::Restart, 0, true, 5,
         [](Tween& t, Transform*) {
             // Five frames have already run past the end and auto-kill has taken the tween, so all
             // three calls go through a dead handle. The row still expects one completion and one
             // kill.
             t.Kill(true);
             t.Restart();
             t.Complete();
         },
         10, 1, 1, false},
        {"Restart plays again from the start", 1, LoopType::Restart, 0, true, 3,
         [](Tween& t, Transform*) { t.Restart(); }, -1, 0, 0, true},
        {"Pause holds", 1, LoopType::Restart, 0, true, 2, [](Tween& t, Transform*) { t.Pause(); }, 4.5f, 0, 0, true},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one transform, so each must put it back before its tween reads a start
        // value.
        tr->setPosition({-1, 0, 0});
        int completes = 0;
        int kills = 0;
        Tween t = Tweens::MoveX(tr, 10, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.loopType)
                      .SetDelay(c.delay)
                      .SetAutoKill(c.autoKill)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        // -1 -> 10 over 1 s, so a quarter second moves 2.75.
        Frames(c.framesBefore);
        c.action(t, tr);
        EXPECT_NEAR(tr->position().x, c.value, 1e-4f);
        // No frame runs between the action and these checks, so the callbacks of Kill(true) and
        // Complete must have fired inside the call itself.
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, c.kills);
        EXPECT_EQ(t.IsActive(), c.active);
        // Eight frames are two seconds, twice the length of the tween, so one that was still being
        // stepped would show up here.
        if (!c.active) {
            Frames(8);
            EXPECT_NEAR(tr->position().x, c.value, 1e-4f) << "a dead tween moved its target";
            EXPECT_EQ(completes, c.completes) << "callbacks after death";
            EXPECT_EQ(kills, c.kills);
            EXPECT_FALSE(t.IsPlaying());
            EXPECT_EQ(t.Elapsed(), 0.0f);
        }
        // Tweens that are still active hold references to this pass's counters, so they must go
        // before the counters leave scope. The KillAll(true) row also expects a count of exactly
        // 1, which needs an empty system at the start.
        Tweens::KillAll();
        EXPECT_EQ(tweens.activeCount(), 0);
    }
}

TEST_F(TweenTest, KeptTweenReadsCompleteAndRestarts) {
    Driven d;
    int completes = 0;
    Tween t = d.To(4, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    // 1.5 s, past the end of the one-second tween. With auto-kill off the handle stays active, yet
    // it reads complete and no longer playing.
    Frames(6);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(d.value, 4);
    t.Restart();
    EXPECT_EQ(d.value, 0) << "restart shows the start value at once";
    // Half of the second run: 4 * 0.5 = 2. The two frames after it reach the end exactly and fire
    // OnComplete a second time.
    Frames(2);
    EXPECT_NEAR(d.value, 2, 1e-5f);
    Frames(2);
    EXPECT_EQ(d.value, 4);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, ZeroDurationCompletesOnFirstUpdateEvenWhenPaused) {
    Driven d;
    d.value = 1;
    int completes = 0;
    // At scale 0 a frame adds no scaled time, so the completion below comes from being updated at
    // all and not from time passing. Paused here means the time scale, not Pause().
    Time::setTimeScale(0);
    Tween t = d.To(0, 0).OnComplete([&] { ++completes; });
    EXPECT_EQ(d.value, 1) << "nothing happens before the first update";
    Frames(1);
    EXPECT_EQ(d.value, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadAfterTheDelay) {
    Driven d;
    d.To(10, 1).SetDelay(0.5f);
    Frames(1);
    d.value = 2;  // moved before the tween starts: the tween starts from here
    // This frame uses up the rest of the 0.5 s delay and leaves no time for the tween itself, so
    // the value set by hand is still there.
    Frames(1);
    EXPECT_EQ(d.value, 2);
    Frames(2);  // half way
    // No ease was set, so half the time covers 0.75 of the way from 2 to 10: 2 + 6 = 8. A start
    // read at creation would give 7.5 instead.
    EXPECT_NEAR(d.value, 2 + 8 * 0.75f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
