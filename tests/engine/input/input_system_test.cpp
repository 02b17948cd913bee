/*
 * Queues key and pointer events, steps a world and checks what the input system reports for that
 * frame. Events wait in the queue until a step applies them, so each check follows the order
 * queue, step, read. Reads go either to the system itself or through the static `Input`, which
 * answers for the current world. Table-driven tests build a new world per case so that held keys
 * cannot leak from one case to the next. A recording sink captures the pointer events that are
 * passed on, and a log capture confirms that bad input is reported.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    World world;
    // Must stay declared after `world`: members initialise in declaration order, and this
    // reference is fetched from it.
    InputSystem& input = world.GetSystem<InputSystem>();
    void Step() { world.Step(kDt); }
};

// One simulated frame: the events queued before the step, then the expected answers after it.
// `down` and `up` are true only in the frame of the change, while `held` is the state at its end.
struct KeyFrame {
    std::vector<std::pair<KeyCode, bool>> events;  // (key, down?)
    bool held, down, up;
};

TEST_F(InputTest, KeyStatesFollowQueuedEventsFrameByFrame) {
    struct Case {
        const char* name;
        std::vector<KeyFrame> frames;
    };
    // Edges are recorded separately from the held state. A press and release in one frame gives
    // held false but down and up both true, so a quick tap is not lost; release and press again
    // while held gives all three true. A repeated down for a held key adds no edge, and neither
    // does an up for a key that was not held.
    const Case cases[] = {
        {"press, hold, release",
         {{{{KeyCode::W, true}}, true, true, false}, {{}, true, false, false}, {{{KeyCode::W, false}}, false, false, true},
          {{}, false, false, false}}},
        {"down and up between two frames count as both",
         {{{{KeyCode::W, true}, {KeyCode::W, false}}, false, true, true}, {{}, false, false, false}}},
        {"up, down again within a frame while held",
         {{{{KeyCode::W, true}}, true, true, false}, {{{KeyCode::W, false}, {KeyCode::W, true}}, true, true, true}}},
        {"window key repeat is not a new press",
         {{{{KeyCode::W, true}}, true, true, false}, {{{KeyCode::W, true}}, true, false, false}}},
        {"release of a key never pressed", {{{{KeyCode::W, false}}, false, false, false}}},
    };
    for (const Case& c : cases) {
        World w;
        InputSystem& in = w.GetSystem<InputSystem>();
        int frame = 0;
        for (const KeyFrame& f : c.frames) {
            // The conditional serves as a statement here, picking which of the two queue calls to
            // make in the listed order.
            for (auto [key, down] : f.events) down ? in.QueueKeyDown(key) : in.QueueKeyUp(key);
            w.Step(kDt);
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(frame++));
            EXPECT_EQ(in.GetKey(KeyCode::W), f.held);
            EXPECT_EQ(in.GetKeyDown(KeyCode::W), f.down);
            EXPECT_EQ(in.GetKeyUp(KeyCode::W), f.up);
            // `S` is never queued, so this catches an event that lands on the wrong key.
            EXPECT_FALSE(in.GetKey(KeyCode::S));
        }
    }
}

TEST_F(InputTest, EventsQueuedDuringAFrameWaitForTheNext) {
    input.QueueKeyDown(KeyCode::Space);
    EXPECT_FALSE(input.GetKey(KeyCode::Space));  // nothing applies before the frame starts
    Step();
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));  // the static reads the current world
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::GetKey(KeyCode::None));       // the authored "no key" is never held
}

TEST_F(InputTest, AxesFromArrowsAndWasd) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Each axis is the positive side minus the negative side, and a side counts once however many
    // of its keys are held: A with D gives 1 - 1 = 0, A with LeftArrow gives -1.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::A, KeyCode::LeftArrow}, -1, 0},  // two keys of one side do not add up
        {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
        {{KeyCode::DownArrow}, 0, -1},
    };
    for (const Case& c : cases) {
        World w;
        InputSystem& in = w.GetSystem<InputSystem>();
        for (KeyCode k : c.held) in.QueueKeyDown(k);
        w.Step(kDt);
        // The static has to answer from `w`, although the fixture's own world is alive at the same
        // time.
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    }
}

TEST_F(InputTest, MousePointersDriveMouseButtons) {
    // One pointer press shows up in two places, as mouse button 0 and as the key `Mouse0`.
    input.QueuePointerDown(kMouseLeftPointerId, {100, 50});
    Step();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_EQ(input.mousePosition(), Vector3(100, 50, 0));
    EXPECT_EQ(input.touchCount(), 0);  // the mouse is not a finger

    input.QueuePointerMove(kMouseLeftPointerId, {120, 60});
    // The release carries its own position, which overrides the earlier move in the same frame:
    // the final reading is (130, 70), not (120, 60).
    input.QueuePointerUp(kMouseLeftPointerId, {130, 70});
    Step();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), Vector3(130, 70, 0));
    EXPECT_FALSE(input.GetMouseButton(7));  // out of range reads up
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    struct Expect {
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // For a count of 0 the lambda returns before `GetTouch`, so the other fields of that `Expect`
    // are not compared. A failed `ASSERT_EQ` leaves just the lambda, and the test goes on to the
    // next check.
    auto check = [&](const Expect& e, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(input.touchCount(), e.count);
        if (e.count == 0) return;
        const Touch t = input.GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
    };
    input.QueuePointerDown(3, {10, 10});
    Step();
    check({1, TouchPhase::Began, {10, 10}, {0, 0}}, "down");
    Step();
    check({1, TouchPhase::Stationary, {10, 10}, {0, 0}}, "still");
    // Moves within a frame merge into one touch whose delta is measured from the previous frame's
    // position: (20, 12) - (10, 10) = (10, 2), not the last hop of (5, 2).
    input.QueuePointerMove(3, {15, 10});
    input.QueuePointerMove(3, {20, 12});
    Step();
    check({1, TouchPhase::Moved, {20, 12}, {10, 2}}, "moved twice in a frame");
    // The lift also shifts the finger by (1, 0), yet the phase is `Ended` rather than `Moved`. The
    // ended touch stays readable for this one frame and is gone after the next step.
    input.QueuePointerUp(3, {21, 12});
    Step();
    check({1, TouchPhase::Ended, {21, 12}, {1, 0}}, "lifted");
    Step();
    check({0, TouchPhase::Ended, {}, {}}, "gone");
    input.QueuePointerDown(3, {5, 5});
    input.QueuePointerUp(3, {5, 5});
    Step();
    check({1, TouchPhase::Ended, {5, 5}, {0, 0}}, "a tap inside one frame is still seen");
}

// Turns each event into a short string such as "down 0 pressed", so a whole sequence can be
// compared at once. `kKinds` is indexed by the enum value and must keep the same order as the
// event kinds.
struct RecordingSink : PointerSink {
    std::vector<std::string> seen;
    void OnPointerEvent(const PointerEvent& e) override {
        static const char* const kKinds[] = {"down", "move", "up", "cancel"};
        seen.push_back(std::string(kKinds[static_cast<int>(e.kind)]) + " " + std::to_string(e.pointerId) +
                       (e.pressed ? " pressed" : ""));
    }
};

TEST_F(InputTest, PointerEventsReachTheSinkInArrivalOrder) {
    RecordingSink sink;
    input.setPointerSink(&sink);
    // A mouse move is delivered without a press, as hover, and so lacks the "pressed" suffix. A
    // finger has no hover, which is why the later move of lifted pointer 1 is missing from `want`.
    input.QueuePointerMove(kMouseLeftPointerId, {1, 1});  // hover
    input.QueuePointerDown(0, {5, 5});
    input.QueuePointerDown(1, {50, 5});
    input.QueuePointerMove(0, {6, 5});
    input.QueuePointerUp(1, {50, 5});
    input.QueuePointerMove(1, {60, 5});  // a lifted finger does not move
    input.QueuePointerUp(0, {6, 5});
    input.QueuePointerUp(0, {6, 5});     // nor lift twice
    Step();
    const std::vector<std::string> want = {"move -1", "down 0 pressed", "down 1 pressed", "move 0 pressed", "up 1",
                                           "up 0"};
    EXPECT_EQ(sink.seen, want);
    // `sink` is a local and dies before the fixture's world, so the system must let go of its
    // address first.
    input.setPointerSink(nullptr);
}

TEST_F(InputTest, ReleaseAllLetsGoOfKeysAndCancelsPointers) {
    RecordingSink sink;
    input.setPointerSink(&sink);
    input.QueueKeyDown(KeyCode::W);
    input.QueuePointerDown(2, {5, 5});
    input.QueuePointerDown(kMouseLeftPointerId, {9, 9});
    Step();
    // The release is queued like other events and takes effect at the next step. W then reports an
    // ordinary key up, and finger 2 stays visible for one frame as `Canceled`; the mouse is
    // cancelled too but does not count as a touch.
    input.QueueReleaseAll();
    Step();
    EXPECT_FALSE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(input.GetMouseButton(0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // Finger 2 is cancelled before the mouse, whose pointer id is -1, so their entries are the
    // last two in that order.
    EXPECT_EQ(sink.seen.back(), "cancel -1");
    EXPECT_EQ(sink.seen[sink.seen.size() - 2], "cancel 2");
    input.setPointerSink(nullptr);
}

TEST_F(InputTest, BadInputIsReportedAndChangesNothing) {
    LogCapture log;
    // Echo is switched off because the messages below are expected, and the previous setting is
    // put back at the end for later tests.
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    input.QueueKeyDown(static_cast<KeyCode>(9999));
    input.QueueKeyDown(KeyCode::None);
    input.QueuePointerDown(-7, {1, 1});
    input.QueuePointerDown(0, {std::nanf(""), 1});
    Step();
    EXPECT_FALSE(input.anyKey());
    EXPECT_EQ(input.touchCount(), 0);
    // One message for each of the four events above: a code out of range, the `None` key, an
    // unknown negative pointer id and a NaN position.
    EXPECT_GE(log.Count("ignored"), 4);

    input.setScreenSize(0, 100);
    input.setScreenSize(100, std::numeric_limits<float>::infinity());
    // A zero width and an infinite height are both refused, so the default size of 1280 by 720
    // survives.
    EXPECT_EQ(input.screenSize(), Vector2(1280, 720));
    EXPECT_EQ(log.Count("screen size"), 2);

    EXPECT_EQ(input.GetTouch(4).fingerId, 0);
    EXPECT_TRUE(log.Contains("GetTouch(4) out of range"));

    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);  // a per-frame query must not flood the log
    EXPECT_EQ(log.Count("unknown axis"), 1);
    // A negative code reads as not held rather than being used as an index.
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(-3)));
    Log::SetEcho(echo);
}

// `w` is never asked for an `InputSystem`, and the static reads fall back to false and zero
// instead of failing.
TEST(InputStatic, ReadsNothingWithoutAnInputSystem) {
    World w;
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST(KeyCodeNames, EveryCodeRoundTripsThroughItsName) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const KeyCode k = static_cast<KeyCode>(i);
        // `Count` lies outside the loop's range, so a parse that returned true without writing its
        // result would fail the comparison.
        KeyCode back = KeyCode::Count;
        ASSERT_TRUE(ParseKeyCode(KeyCodeName(k), back)) << i;
        EXPECT_EQ(back, k) << KeyCodeName(k);
    }
    EXPECT_STREQ(KeyCodeName(KeyCode::LeftShift), "LeftShift");
    EXPECT_STREQ(KeyCodeName(static_cast<KeyCode>(500)), "?");
    KeyCode untouched = KeyCode::W;
    // Names are case sensitive, and a failed parse leaves the output as it was.
    EXPECT_FALSE(ParseKeyCode("w", untouched));
    EXPECT_EQ(untouched, KeyCode::W);
}

}  // namespace
}  // namespace engine
