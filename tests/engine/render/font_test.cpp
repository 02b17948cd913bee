// Any font file the window can't use gives the built-in font and one warning, never an abort
// inside the interface library.
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/font_file.h"
#include "engine/render/imgui_layer.h"
#include "tests/support/file_faults.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary, so no byte is altered. If the file can't be opened the result is
// an empty string, which SetUp turns into a clear failure.
std::string RealFont() {
    std::ifstream in(ImGuiLayer::kFontPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The real font with one big-endian value changed.
std::string Patched(std::string font, size_t at, std::uint32_t value, int bytes) {
    // Writes the most significant byte first: a 2-byte value is shifted by 8, then by 0. The
    // caller must keep the bytes from at onward inside font, since operator[] checks no range.
    for (int i = 0; i < bytes; ++i) font[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
    return font;
}

// Finds a table's entry in the font's directory: a 12-byte header, then 16 bytes per table,
// beginning with the tag. The result is the position of the entry, not of the table's data, so the
// third entry gives 12 + 32 = 44.
size_t TableRecord(const std::string& font, const char* tag) {
    // The casts keep bytes of 0x80 and above from turning negative before they are joined.
    const size_t count = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (size_t i = 0; i < count; ++i)
        if (font.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
    // Zero can't be mistaken for an entry, because the first one starts at 12.
    return 0;
}

class FontTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        // A fatal failure here skips the test body, which would otherwise index into a font that
        // isn't there.
        ASSERT_GT(font_.size(), 100000u) << "the test needs the system font (fonts-dejavu-core)";
    }
    faults::TempDir temp_{"font-test"};
    // Must stay below temp_, because members are initialised in the order they are declared.
    fs::path dir_ = temp_.path();
    std::string font_ = RealFont();
};

TEST_F(FontTest, UnusableFontFilesFallBackToTheBuiltInFontWithOneWarning) {
    const size_t glyf = TableRecord(font_, "glyf");
    // With 0 the patch below would land in the header instead of in the 'glyf' entry, whose offset
    // field is 8 bytes in.
    ASSERT_NE(glyf, 0u);
    const struct {
        const char* name;
        // The cuts hit different checks: 20 bytes end inside the first directory entry (12 to 28),
        // while 400 bytes have room for 24 entries but not for the tables they point to.
        std::string bytes;  // written to the file, except for the folder and missing cases
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"garbage", std::string(5000, '\x5a'), "not a TrueType or OpenType font"},
        {"text", "this is not a font\n", "not a TrueType or OpenType font"},
        {"truncated", font_.substr(0, font_.size() / 2), "runs past the end"},
        {"only the directory", font_.substr(0, 400), "runs past the end"},
        {"directory cut", font_.substr(0, 20), "a table directory past the end"},
        {"glyph table pointing away", Patched(font_, glyf + 8, 0x7fffffffu, 4), "'glyf' runs past the end"},
        {"folder", "", "not a regular file"},
        {"missing", "", "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / c.name;
        if (std::string_view(c.name) == "folder") {
            fs::create_directory(path);
        } else if (std::string_view(c.name) != "missing") {
            // The temporary stream closes at the end of the statement, so the bytes are on disk
            // before the layer opens the file.
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        // One capture per case, so the count of one warning isn't mixed with earlier cases.
        LogCapture capture;
        const bool echo = Log::Echo();
        Log::SetEcho(false);
        ImGuiLayer layer;
        layer.setFontPath(path.string());
        ASSERT_TRUE(layer.InitWithoutWindow(1280, 720));
        Log::SetEcho(echo);
        EXPECT_EQ(capture.Count("using the built-in font"), 1);
        EXPECT_TRUE(capture.Contains(c.reason, LogLevel::Warning));
        EXPECT_TRUE(capture.Contains(path.string(), LogLevel::Warning));
        ASSERT_NE(layer.uiFont(), nullptr);
        // The fallback serves the canvas as well, whatever size is asked for.
        EXPECT_EQ(layer.CanvasFont(100), layer.uiFont());
        EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
        layer.Shutdown();
    }
}

TEST_F(FontTest, TheRealFontLoadsAtEverySize) {
    LogCapture capture;
    ImGuiLayer layer;
    ASSERT_TRUE(layer.InitWithoutWindow(1280, 720));
    EXPECT_EQ(capture.Count("Font"), 0);
    ASSERT_NE(layer.uiFont(), nullptr);
    EXPECT_FLOAT_EQ(layer.uiFont()->FontSize, 16.0f);
    // A request for 100 gets a font baked at 128, not one of exactly that size.
    EXPECT_FLOAT_EQ(layer.CanvasFont(100)->FontSize, 128.0f);
    layer.Shutdown();
}

TEST_F(FontTest, TheCheckFollowsEveryOffsetTheRasteriserReads) {
    const size_t maxp = TableRecord(font_, "maxp");
    const size_t hhea = TableRecord(font_, "hhea");
    const size_t cmap = TableRecord(font_, "cmap");
    // Turns a directory entry into the position of its table: bytes 00 01 02 03 give 0x010203. The
    // casts to size_t come before the shifts, so a high byte shifted by 24 can't overflow int.
    auto tableOffset = [&](size_t record) {
        return static_cast<size_t>(static_cast<unsigned char>(font_[record + 8])) << 24 |
               static_cast<size_t>(static_cast<unsigned char>(font_[record + 9])) << 16 |
               static_cast<size_t>(static_cast<unsigned char>(font_[record + 10])) << 8 |
               static_cast<unsigned char>(font_[record + 11]);
    };
    // These patches leave the file's size alone and change a value inside a table, such as the
    // glyph count in 'maxp' or the first subtable offset in 'cmap'. The last case overwrites the
    // tag in the directory entry itself, so the lookup by name fails.
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;  // nullptr: accepted
    } cases[] = {
        {"the real font", font_, nullptr},
        {"more glyphs than indexed", Patched(font_, tableOffset(maxp) + 4, 0xffff, 2), "shorter than"},
        {"more metrics than stored", Patched(font_, tableOffset(hhea) + 34, 0xffff, 2), "horizontal metrics"},
        {"a character map elsewhere", Patched(font_, tableOffset(cmap) + 8, 0x00ffffffu, 4), "a character map outside"},
        {"a collection of nothing", std::string("ttcf\0\1\0\0\0\0\0\0", 12), "an empty font collection"},
        {"no cmap", Patched(font_, cmap, 0x78787878u, 4), "no 'cmap' table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        // The span only points into c.bytes, which outlives the call.
        const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(CheckFontData(bytes, problem), c.problem == nullptr) << problem;
        if (c.problem) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

}  // namespace
}  // namespace engine
