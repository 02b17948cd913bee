// Timed input scripts: parsing and what each line does to a world.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/sim/script.h"
#include "engine/sim/simulation.h"
#include "engine/ui/ui.h"
#include "tests/engine/ui/ui_test_world.h"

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
    // Twelve timed lines give thirteen commands, because the hold is split into a start and an
    // end.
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
    // The hold starts at 3 and lasts 1.5, so its end falls after the pointer release at 4.2 and
    // not next to its start.
    EXPECT_DOUBLE_EQ(r.commands[7].time, 4.5);
    EXPECT_EQ(r.commands[8].action, ScriptAction::TimeScale);
    EXPECT_EQ(r.commands.back().action, ScriptAction::Resume);
}

TEST(Script, BadLinesNameTheLineAndYieldNothing) {
    // `expected` is only a part of the message, enough to tell the cases apart. Words such as
    // "nan" and "inf", which common number parsers accept, are refused for times, scales and
    // positions, and so is a coordinate as large as 1e7.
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
        {"0 key down Nope", "line 1: unknown key 'Nope'"},
        {"1 click", "line 1: unknown command"},
        {"1 click \"\"", "line 1: click needs an object path"},
        {"1 click \"HUD/Start Button", "line 1: a quote is not closed"},
        {"1 click HUD/\"Start\"", "line 1: a quote must start a word"},
        {"1 click \"HUD\"/Start", "line 1: a closing quote must end the word"},
        {"1 click \"HUD\\nStart\"", "line 1: only \\\" and \\\\ may follow a backslash"},
        {"1 teleport Bike 1 2", "line 1: teleport takes an object path and x y z"},
        {"1 teleport Bike 1 2 3 4", "line 1: teleport takes an object path and x y z"},
        {"1 teleport Bike 1 2 nan", "line 1: teleport takes a position of three numbers"},
        {"1 teleport Bike 1e7 0 0", "line 1: teleport takes a position of three numbers"},
        {"1 teleport \"\" 1 2 3", "line 1: teleport needs an object path"},
        {"1 dump", "line 1: dump takes one file name"},
        {"1 dump a.json b.json", "line 1: dump takes one file name"},
    };
    for (const Case& c : cases) {
        ScriptParseResult r = ParseScript(c.text);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.text << " -> " << r.error;
        // One bad line discards the whole script: in "0 key down W\n1 jump" the first line is
        // fine, yet no command comes back, so a script can't run halfway.
        EXPECT_TRUE(r.commands.empty()) << c.text;
    }
}

TEST(Script, ApplyingKeysAndTimeScale) {
    Simulation sim;
    ScriptParseResult r = ParseScript("0 key down LeftShift\n0 timescale 0.5");
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(sim.Apply(r.commands[0]));
    EXPECT_TRUE(sim.Apply(r.commands[1]));
    ScriptCommand unknown;  // a script refuses unknown keys, a hand-made command is checked again
    unknown.action = ScriptAction::KeyDown;
    unknown.key = "Nope";
    // Apply reports failure through its result and a warning, so a run can go on after a command
    // that didn't work.
    EXPECT_FALSE(sim.Apply(unknown));
    EXPECT_TRUE(sim.log().Contains("unknown key 'Nope'", LogLevel::Warning));
    // The key state is read after a frame, which also shows the time scale at work: 0.1 seconds at
    // a scale of 0.5 give a delta time of 0.05.
    sim.Frame(0.1f);
    EXPECT_TRUE(sim.input().GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(sim.input().GetKeyDown(KeyCode::LeftShift));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST(Script, ClickOnAMissingObjectWarns) {
    Simulation sim;
    ScriptParseResult r = ParseScript("0 click Nowhere/Button");
    ASSERT_EQ(r.error, "");
    // Parsing accepts the path, since there is no world to look in at that point; the object is
    // searched for when the command is applied.
    EXPECT_FALSE(sim.Apply(r.commands[0]));
    EXPECT_TRUE(sim.log().Contains("no active object at 'Nowhere/Button'", LogLevel::Warning));
}

TEST(Script, QuotedWordsHoldSpacesQuotesAndHashes) {
    // A hash inside quotes is text, while one right behind the closing quote starts a comment.
    // Inside quotes a backslash may precede a quote or another backslash. Tabs separate words like
    // spaces, and a trailing carriage return is dropped, so files with Windows line ends work. A
    // line that is only a comment succeeds with no words.
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {R"(2 click "HUD/Canvas/Start Button")", {"2", "click", "HUD/Canvas/Start Button"}},
        {R"(2 click "Say \"hi\" \\ now"  # a comment)", {"2", "click", R"(Say "hi" \ now)"}},
        {R"(2 click "Room #1"#comment)", {"2", "click", "Room #1"}},
        {"\t2  pause\r", {"2", "pause"}},
        {R"(# "not a word)", {}},
        {R"(3 dump "out dir/at 3s.json")", {"3", "dump", "out dir/at 3s.json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(SplitScriptWords(c.line, words, error)) << error;
        EXPECT_EQ(words, c.words);
    }
    ScriptParseResult r = ParseScript("1 hold \"HUD/Brake Button\" 0.5\n2 teleport \"City/Bike 2\" 1 2.5 -3\n3 dump world.json");
    ASSERT_EQ(r.error, "");
    // Three lines, four commands: the hold ends at 1 + 0.5 = 1.5, ahead of the teleport at 2, and
    // its end carries the same path as its start.
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].key, "HUD/Brake Button");
    EXPECT_EQ(r.commands[1].key, "HUD/Brake Button");
    EXPECT_EQ(r.commands[2].action, ScriptAction::Teleport);
    EXPECT_EQ(r.commands[2].key, "City/Bike 2");
    EXPECT_FLOAT_EQ(r.commands[2].target.y, 2.5f);
    EXPECT_FLOAT_EQ(r.commands[2].target.z, -3.0f);
    EXPECT_EQ(r.commands[3].action, ScriptAction::Dump);
    EXPECT_EQ(r.commands[3].file, "world.json");
}

TEST(Script, ClicksAndHoldsPressFingersOfTheirOwn) {
    // Collects the finger of each click, hold start and hold end in time order. In the first
    // script Throttle keeps finger 0 until 5, Left takes 1 from 1 to 2, and Horn at 1.5 finds both
    // taken and gets 2. Right starts at 3, when 1 is free again, and gives it back at 4, which
    // yields 0, 1, 2, 1, 1, 1, 0.
    auto pointers = [](const char* text) {
        ScriptParseResult r = ParseScript(text);
        EXPECT_EQ(r.error, "") << text;
        std::vector<int> ids;
        for (const ScriptCommand& c : r.commands)
            if (c.action == ScriptAction::Click || c.action == ScriptAction::HoldStart || c.action == ScriptAction::HoldEnd)
                ids.push_back(c.pointerId);
        return ids;
    };
    // throttle held while steering taps and holds come and go
    EXPECT_EQ(pointers("0 hold Throttle 5\n1 hold Left 1\n1.5 click Horn\n3 hold Right 1"),
              (std::vector<int>{0, 1, 2, 1, 1, 1, 0}));
    // Clicks at different times share the lowest finger, and a hold of zero length still yields
    // both a start and an end.
    EXPECT_EQ(pointers("0 click A\n1 click B\n2 hold C 0"), (std::vector<int>{0, 0, 0, 0}));
    // a finger the script moves by itself is never borrowed
    EXPECT_EQ(pointers("0 pointer down 0 10 10\n1 click A\n2 pointer up 0 10 10"), (std::vector<int>{1}));

    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += "1 hold Button" + std::to_string(i) + " 2\n";
    ScriptParseResult r = ParseScript(eleven);
    EXPECT_NE(r.error.find("line 11: more clicks and holds at once than free fingers"), std::string::npos) << r.error;
    EXPECT_TRUE(r.commands.empty());
}

TEST(Script, AnUnknownPathIsOneWarningWithItsLine) {
    Simulation sim;
    ScriptParseResult r = ParseScript("# header\n\n0 hold Nowhere/Button 0.5\n0 teleport Nowhere 1 2 3");
    ASSERT_EQ(r.error, "");
    // Applies the commands back to back without stepping frames, so the end of the hold is
    // processed here too. Its start has already warned about the path, and a second warning would
    // say nothing new.
    for (const ScriptCommand& c : r.commands) sim.Apply(c);
    EXPECT_EQ(sim.log().Count("no active object at 'Nowhere/Button'"), 1) << "the hold's end stays quiet";
    EXPECT_TRUE(sim.log().Contains("Script line 3: no active object at 'Nowhere/Button'", LogLevel::Warning));
    EXPECT_TRUE(sim.log().Contains("Script line 4: no active object at 'Nowhere'", LogLevel::Warning));
}

TEST(Script, AHoldEndsEvenWhenItsElementWentAway) {
    Simulation sim;
    World& w = sim.world();
    GameObject* canvasObject = w.CreateGameObject("HUD");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject* button = w.CreateGameObject("Brake Button", canvasObject->transform());
    auto* rt = button->AddComponent<RectTransform>();
    // With anchors and pivot all at zero, the position is measured from the parent's corner, so
    // the button covers 100 to 180 on both axes whatever the canvas size.
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({100, 100});
    rt->setSizeDelta({80, 80});
    button->AddComponent<Image>();
    auto* hold = button->AddComponent<test::HoldButton>();

    ScriptParseResult r = ParseScript("0 hold \"HUD/Brake Button\" 1");
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(sim.Apply(r.commands[0]));
    // Apply only starts the press; the button learns of it when a frame runs, hence the frame
    // between each command and its check.
    sim.Frame();
    ASSERT_TRUE(hold->isPressed);
    button->SetActive(false);  // its panel closed while the finger was down
    sim.Frame();
    // The path no longer leads to an active object, yet the end must still succeed: it has to lift
    // the finger that the start put down, known by the shared pointer id.
    EXPECT_TRUE(sim.Apply(r.commands[1]));
    sim.Frame();
    Vector2 at;
    // Starts as true so that the check below passes only if GetPointer really reports the finger
    // as lifted.
    bool pressed = true;
    ASSERT_TRUE(sim.input().GetPointer(r.commands[1].pointerId, at, pressed));
    EXPECT_FALSE(pressed) << "the finger must not stay down for the rest of the run";
    EXPECT_FALSE(hold->isPressed);
    // The button going away in mid-hold is a normal course of events and must not leave a script
    // warning.
    EXPECT_EQ(sim.log().Count("Script line"), 0);
}

}  // namespace
