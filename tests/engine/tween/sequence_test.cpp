// Sequences: callback order under any step length, loops, layout, and the walk a character
// does in the game (turn, move, turn) being replaced by a new one.
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::test {
namespace {

// The parts are a from 0 to 0.2 s, a pause to 0.3 and b to 0.5. A step of 10 s crosses all of it
// at once and 0.05 s takes it in small bites, yet the log must be the same.
TEST_F(TweenTest, SequenceFiresTheSameEventsWhateverTheStepLength) {
    // Two entries carry the value seen by the callback. They show that a tween has reached its end
    // before the callback after it runs, even when one step covers both.
    const std::vector<std::string> expected = {"a done", "cb1 a=1", "cb2", "b done", "cb3 b=6", "seq done"};
    for (float dt : {10.0f, 0.3f, 0.1f, 0.07f, 0.05f}) {
        SCOPED_TRACE(dt);
        Driven a;
        Driven b;
        // Starts above anything b can reach, so the first update replaces it.
        float bLowest = 100;
        std::vector<std::string> log;
        Sequence seq = Tweens::Sequence();
        seq.Append(a.To(1, 0.2f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a done"); }))
            .AppendCallback([&] { log.push_back(Log::Str("cb1 a=", a.value)); })
            .AppendInterval(0.1f)
            .AppendCallback([&] {
                log.push_back("cb2");
                // Set at the moment b is about to start. Had b read its start value when it was
                // made, it would run from 0 and bLowest would drop below 5.
                b.value = 5;
            })
            .Append(b.To(6, 0.2f)
                        .SetEase(Ease::Linear)
                        .OnUpdate([&] { bLowest = std::min(bLowest, b.value); })
                        .OnComplete([&] { log.push_back("b done"); }))
            .AppendCallback([&] { log.push_back(Log::Str("cb3 b=", b.value)); })
            .OnComplete([&] { log.push_back("seq done"); });
        EXPECT_NEAR(seq.Duration(), 0.5f, 1e-6f);
        // The handle goes inactive when auto-kill takes the finished sequence. The limit of 100
        // steps keeps a sequence that never ends from hanging the test; at the smallest step it
        // still allows 5 s.
        for (int i = 0; i < 100 && seq.IsActive(); ++i) tweens.Update(dt, dt);
        EXPECT_EQ(log, expected);
        EXPECT_GE(bLowest, 5.0f) << "the tween after a callback starts from what the callback set";
        tweens.Update(dt, dt);
        EXPECT_EQ(log.size(), expected.size()) << "nothing fires twice";
    }
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float dt;
    int steps;
    // One letter per callback: s sits before the one-second tween and e after it.
    const char* log;
    float x;
    bool complete;
};

TEST_F(TweenTest, SequenceLoopTable) {
    // Restart plays s and e anew in each loop. In a yoyo the callback at a turning point fires
    // once for the arrival, so there and back gives s, e, s. The endless rows run 2.5 s: restart
    // is half way through its third loop with seses, and yoyo is half way forward again with ses.
    const LoopCase cases[] = {
        {"restart x3 in quarter seconds", 3, LoopType::Restart, 0.25f, 12, "sesese", 1, true},
        {"restart x3 in one long step", 3, LoopType::Restart, 10, 1, "sesese", 1, true},
        {"yoyo x2 comes back", 2, LoopType::Yoyo, 0.25f, 8, "ses", 0, true},
        {"yoyo x2 in one long step", 2, LoopType::Yoyo, 10, 1, "ses", 0, true},
        {"endless restart", -1, LoopType::Restart, 0.25f, 10, "seses", 0.5f, false},
        {"endless yoyo", -1, LoopType::Yoyo, 0.25f, 10, "ses", 0.5f, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Driven d;
        std::string log;
        int completes = 0;
        Sequence seq = Tweens::Sequence();
        seq.AppendCallback([&] { log += 's'; })
            .Append(d.To(1, 1).SetEase(Ease::Linear))
            .AppendCallback([&] { log += 'e'; })
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completes; });
        for (int i = 0; i < c.steps; ++i) tweens.Update(c.dt, c.dt);
        EXPECT_EQ(log, c.log);
        EXPECT_NEAR(d.value, c.x, 1e-5f);
        // OnComplete belongs to the whole run, so three loops still count once and an endless
        // sequence never gets there.
        EXPECT_EQ(completes, c.complete ? 1 : 0);
        // The endless rows are still running and their callbacks refer to locals of this pass.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, RestartingSequenceShowsItsStartAgain) {
    Driven d;
    Sequence seq = Tweens::Sequence();
    // A pass is a one-second interval followed by a one-second tween, so two loops last 4 s.
    seq.AppendInterval(1).Append(d.To(1, 1).SetEase(Ease::Linear)).SetLoops(2);
    // Exactly the end of the first loop. The value still shows that end and not yet the start of
    // the next loop.
    Frames(8);
    EXPECT_EQ(d.value, 1);
    Frames(2);  // half a second into the second loop's interval
    // The tween itself is not due for another half second, so the new loop must have put its start
    // value back already.
    EXPECT_EQ(d.value, 0);
    Frames(6);
    EXPECT_EQ(d.value, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceLayout) {
    Driven a, b, c, late;
    Sequence seq = Tweens::Sequence();
    // Before the last call a runs 0 to 1, b joins it at 0, c runs 1 to 1.25 and late 3 to 3.5.
    // PrependInterval moves everything by 0.5, also the part inserted at a fixed time, so the end
    // is 4.0.
    seq.Append(a.To(1, 1).SetEase(Ease::Linear))
        .Join(b.To(1, 0.5f).SetEase(Ease::Linear))
        .Append(c.To(1, 0.25f).SetEase(Ease::Linear))
        .Insert(3, late.To(1, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 4.0f);
    Frames(4);  // 1.0: a half way, b done, c not started
    EXPECT_NEAR(a.value, 0.5f, 1e-5f);
    EXPECT_EQ(b.value, 1);
    EXPECT_EQ(c.value, 0);
    Frames(3);  // 1.75: a and c done
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(c.value, 1);
    EXPECT_EQ(late.value, 0);
    // Sixteen frames in all, 4.0 s, which is the exact end of the sequence.
    Frames(9);
    EXPECT_EQ(late.value, 1);
    EXPECT_FALSE(seq.IsActive());
}

// The character walk: turn to face the target, walk to it at 2 units per second, turn to the
// target's rotation; a new walk first stops the old one where it is.
struct Walker {
    int arrived = 0;
    // The OnComplete callback captures this, so the Walker must outlive the sequence it returns. A
    // walk that is replaced is killed without completing and does not count as arrived.
    Sequence Walk(Transform* t, const Vector3& target, const Quaternion& finalRotation) {
        // Finds the old walk through the transform its parts animate. It has to come before the
        // new tweens are made, as they have the same target and would be killed too.
        Tweens::Kill(t);
        const Vector3 start = t->position();
        Vector3 flat = target - start;
        // Without the height difference the turn is a pure yaw and the character stays upright.
        flat.y = 0;
        const Quaternion facing = Quaternion::LookRotation(flat, Vector3::up(), t->rotation());
        Sequence seq = Tweens::Sequence();
        // The walking time is fixed here from the distance: 5 units take 0.5 * 5 = 2.5 s. The two
        // turns add 0.25 and 0.15 s.
        seq.Append(Tweens::RotateQuaternion(t, facing, 0.25f).SetEase(Ease::OutSine))
            .Append(Tweens::Move(t, target, 0.5f * Vector3::Distance(start, target)).SetEase(Ease::Linear))
            .Append(Tweens::RotateQuaternion(t, finalRotation, 0.15f).SetEase(Ease::OutSine))
            .OnComplete([this] { ++arrived; });
        return seq;
    }
};

TEST_F(TweenTest, WalkTakesItsTimeAndANewWalkReplacesTheOld) {
    Walker w;
    const Quaternion facingBack = Quaternion::Euler(0, 180, 0);
    Sequence first = w.Walk(tr, {5, 0, 0}, facingBack);
    EXPECT_NEAR(first.Duration(), 2.9f, 1e-5f);
    // Of these 0.8 s the turn takes 0.25, leaving 0.55 s of walking at 2 units a second, about 1.1
    // units. The bounds below leave slack around that.
    Frames(8, 0.1f);  // turned, walking
    EXPECT_TRUE(Tweens::IsTweening(tr));
    const float x = tr->position().x;
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 1.5f);
    EXPECT_TRUE(SameRotation(tr->rotation(), Quaternion::Euler(0, 90, 0)));

    // Four units from the current place take 2 s, with the turns 2.4 s in all. After 20 frames it
    // is still under way, and 11 more finish it.
    Sequence second = w.Walk(tr, {x, 0, 4}, facingBack);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(tr->position().x, x) << "the old walk stopped where it was";
    Frames(20, 0.1f);
    EXPECT_EQ(w.arrived, 0);
    Frames(11, 0.1f);
    // By now 3.9 s have passed since the first walk began, more than its 2.9 s, so a count of 1
    // also shows that the replaced walk never arrived.
    EXPECT_EQ(w.arrived, 1);
    EXPECT_NEAR(tr->position().z, 4, 1e-5f);
    EXPECT_TRUE(SameRotation(tr->rotation(), facingBack));
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, SequenceRefusals) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument because the lambdas capture nothing, yet some need its
        // tween system or its frames.
        std::function<void(TweenTest&)> act;
        const char* warning;
    };
    const Case cases[] = {
        {"changed after it started",
         [](TweenTest& f) {
             Sequence s = Tweens::Sequence().AppendInterval(1);
             f.tweens.Update(0.1f, 0.1f);
             s.AppendInterval(1);
             // The refused call must leave the sequence as it was. Most rows check this through
             // the duration.
             EXPECT_FLOAT_EQ(s.Duration(), 1);
         },
         "cannot change once it has started"},
        {"a tween in two sequences",
         [](TweenTest&) {
             Driven d;
             Tween t = d.To(1, 1);
             Tweens::Sequence().Append(t);
             // The second sequence turns the tween down and stays empty, with a duration of 0.
             Sequence other = Tweens::Sequence().Append(t);
             EXPECT_EQ(other.Duration(), 0);
         },
         "joins one sequence only"},
        {"a sequence inside itself",
         [](TweenTest&) {
             Sequence s = Tweens::Sequence().AppendInterval(1);
             s.Append(s);
             EXPECT_FLOAT_EQ(s.Duration(), 1);
         },
         "joins one sequence only"},
        {"controlling a tween inside a sequence",
         [](TweenTest& f) {
             Driven d;
             Tween t = d.To(1, 1).SetEase(Ease::Linear);
             Tweens::Sequence().Append(t);
             // The handle of a tween inside a sequence has no control of its own. The kill is
             // refused, and two frames later the tween is half way as if nothing had been called.
             t.Kill();
             f.Frames(2);
             EXPECT_NEAR(d.value, 0.5f, 1e-5f) << "the sequence still runs it";
         },
         "run by its sequence"},
        {"an endless tween inside",
         [](TweenTest&) {
             Driven d;
             // Endless loops would give the sequence no end, so the tween counts as a single pass
             // of one second.
             Sequence s = Tweens::Sequence().Append(d.To(1, 1).SetLoops(-1));
             EXPECT_FLOAT_EQ(s.Duration(), 1);
         },
         "plays once"},
        {"an empty handle",
         [](TweenTest&) {
             // Move with a null target hands back an empty handle. Append then gives a warning of
             // its own, which is the one this row looks for.
             Sequence s = Tweens::Sequence().Append(Tweens::Move(nullptr, {}, 1));
             EXPECT_EQ(s.Duration(), 0);
         },
         "empty tween handle"},
        {"a negative interval",
         [](TweenTest&) {
             Sequence s = Tweens::Sequence().AppendInterval(-1);
             EXPECT_EQ(s.Duration(), 0);
         },
         "0 or more seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.act(*this);
        EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning));
        // Several rows tween a Driven that was local to act and is gone by now. Their tweens are
        // killed without completing, and before another step could write through the dead pointer.
        Tweens::KillAll();
    }
}

}  // namespace
}  // namespace engine::test
