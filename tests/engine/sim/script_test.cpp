// Timed input scripts: parsing and what each line does to a world.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/sim/script.h"
#include "engine/sim/simulation.h"

using namespace engine;

namespace {

TEST(Script, ParsesEveryCommandAndSortsByTime) {
    const char* text =
        "# a comment\n"
        "1.0 key up W\n"
        "0.5 key down W   # trailing comment\n"
        "\n"
        "2 click HUD/Canvas/Button\n"
        "3 hold HUD/Canvas/Brake 1.5\n"
        "4 pointer down 0 640 360\n"
        "4.1 pointer move 0 700.5 360\n"
        "4.2 pointer up -1 700 360\n"
        "5 timescale 0\n"
        "6 focus lost\n"
        "6.5 focus gained\n"
        "7 pause\n"
        "7.5 resume";
    ScriptParseResult r = ParseScript(text);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 13u);
    EXPECT_EQ(r.commands[0].action, ScriptAction::KeyDown);
    EXPECT_EQ(r.commands[0].key, "W");
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[1].action, ScriptAction::KeyUp);
    EXPECT_EQ(r.commands[3].action, ScriptAction::HoldStart);
    EXPECT_EQ(r.commands[4].action, ScriptAction::PointerDown);  // 4.0 sorts before the hold's end
    EXPECT_FLOAT_EQ(r.commands[5].position.x, 700.5f);
    EXPECT_EQ(r.commands[6].pointerId, -1);
    EXPECT_EQ(r.commands[7].action, ScriptAction::HoldEnd);
    EXPECT_DOUBLE_EQ(r.commands[7].time, 4.5);
    EXPECT_EQ(r.commands[8].action, ScriptAction::TimeScale);
    EXPECT_EQ(r.commands.back().action, ScriptAction::Resume);
}

TEST(Script, BadLinesNameTheLineAndYieldNothing) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"x key down W", "line 1: the time must be a number"},
        {"-1 key down W", "line 1: the time must be a number"},
        {"1.0", "line 1: a command must follow"},
        {"1 key sideways W", "line 1: unknown command"},
        {"0 key down W\n1 jump", "line 2: unknown command"},
        {"1 hold A/B", "line 1: unknown command"},
        {"1 hold A/B soon", "line 1: hold needs a duration"},
        {"1 pointer down zero 1 2", "line 1: bad pointer id"},
        {"1 pointer down 0 1 y", "line 1: bad pointer position"},
        {"1 pointer down 99 1 2", "line 1: bad pointer id"},
        {"1 timescale -2", "line 1: timescale takes"},
        {"1 timescale nan", "line 1: timescale takes"},
        {"1 focus maybe", "line 1: unknown command"},
        {"inf key down W", "line 1: the time must be"},
    };
    for (const Case& c : cases) {
        ScriptParseResult r = ParseScript(c.text);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_TRUE(r.commands.empty()) << c.text;
    }
}

TEST(Script, ApplyingKeysAndTimeScale) {
    Simulation sim;
    ScriptParseResult r = ParseScript("0 key down LeftShift\n0 timescale 0.5\n0 key down Nope");
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(sim.Apply(r.commands[0]));
    EXPECT_TRUE(sim.Apply(r.commands[1]));
    EXPECT_FALSE(sim.Apply(r.commands[2]));
    EXPECT_TRUE(sim.log().Contains("unknown key 'Nope'", LogLevel::Warning));
    sim.Frame(0.1f);
    EXPECT_TRUE(sim.input().GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(sim.input().GetKeyDown(KeyCode::LeftShift));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST(Script, ClickOnAMissingObjectWarns) {
    Simulation sim;
    ScriptParseResult r = ParseScript("0 click Nowhere/Button");
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(sim.Apply(r.commands[0]));
    EXPECT_TRUE(sim.log().Contains("no active object at 'Nowhere/Button'", LogLevel::Warning));
}

}  // namespace
