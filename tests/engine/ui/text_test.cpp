/*
 * Checks how Text splits a source string with colour tags into plain text and coloured runs. Each
 * case sets a source, then compares the plain text and the pieces cut from it by the runs.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

struct Piece {
    std::string text;
    bool tagged;
    Color color;
};

// A run's start and length index the plain text, not the tagged source. The colour of an untagged
// run is replaced by the default, so the cases do not depend on it.
std::vector<Piece> Pieces(const Text& t) {
    std::vector<Piece> out;
    for (const TextRun& r : t.runs())
        out.push_back({t.plainText().substr(static_cast<size_t>(r.start), static_cast<size_t>(r.length)), r.tagged,
                       r.tagged ? r.color : Color()});
    return out;
}

TEST(TextTest, ColourTagsBecomeRuns) {
    const Color green = Color::green(), red = Color::red();
    const Color hex{1.0f, 136 / 255.0f, 0.0f, 1.0f};
    struct Case {
        const char* source;
        const char* plain;
        std::vector<Piece> pieces;
    };
    // Closing an inner tag returns to the outer colour, and an unclosed one lasts to the end.
    // Unknown colours, stray closing tags and unfinished tags stay as literal text, and an empty
    // tag leaves no run.
    const Case cases[] = {
        {"", "", {}},
        {"plain", "plain", {{"plain", false, {}}}},
        {"FPS: <color=green>60.0</color>\nFrame: 16.67ms", "FPS: 60.0\nFrame: 16.67ms",
         {{"FPS: ", false, {}}, {"60.0", true, green}, {"\nFrame: 16.67ms", false, {}}}},
        {"<color=#ff8800>x</color>", "x", {{"x", true, hex}}},
        {"<color=\"red\">a</color>", "a", {{"a", true, red}}},
        {"<color=red>a<color=green>b</color>c</color>d", "abcd",
         {{"a", true, red}, {"b", true, green}, {"c", true, red}, {"d", false, {}}}},
        {"<color=red>open", "open", {{"open", true, red}}},
        {"<color=red></color>", "", {}},
        {"<color=chartreuse>x</color>", "<color=chartreuse>x</color>", {{"<color=chartreuse>x</color>", false, {}}}},
        {"a</color>b", "a</color>b", {{"a</color>b", false, {}}}},
        {"<b>bold</b> <color=red", "<b>bold</b> <color=red", {{"<b>bold</b> <color=red", false, {}}}},
    };
    World world;
    // One Text is reused, so runs left over from the previous source would break the next case.
    auto* text = world.CreateGameObject("label")->AddComponent<Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        text->setText(c.source);
        EXPECT_EQ(text->plainText(), c.plain);
        const std::vector<Piece> got = Pieces(*text);
        ASSERT_EQ(got.size(), c.pieces.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.pieces[i].text);
            EXPECT_EQ(got[i].tagged, c.pieces[i].tagged);
            // Compared as 8-bit channels, so tiny float differences in a parsed hex colour do not
            // matter.
            EXPECT_EQ(Color32(got[i].color), Color32(c.pieces[i].color));
        }
    }
    text->setText("<color=red>a</color>");
    // The switch alone must bring the tags back as text; the source is not set again.
    text->setSupportRichText(false);
    EXPECT_EQ(text->plainText(), "<color=red>a</color>");
}

}  // namespace
}  // namespace engine
