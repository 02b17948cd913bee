/*
 * Checks big-endian font bytes so that table offsets and counts which lead outside the data are
 * refused. CheckFontData drives the work: FontReader finds the font's start and its tables, then
 * the metrics, the character maps and the glyph index are compared with the table lengths. The
 * reader's number and tag reads do no bounds check themselves, so a caller must first establish
 * the range through Has or a table length. Positions are 64-bit, so adding 32-bit fields from the
 * file cannot wrap. The problem string has meaning only when the result is false.
 */
#include "engine/render/font_file.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace engine {

namespace {

// A table's byte range. The offset counts from the start of the whole data, also for a font inside
// a collection.
struct Table {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Borrows the bytes without copying them, so they must outlive the reader.
class FontReader {
public:
    explicit FontReader(std::span<const unsigned char> data) : data_(data) {}

    // Compares by subtraction so that a huge length cannot overflow a sum; the first test keeps
    // the subtraction from going below zero. With 100 bytes, 12 bytes at 90 fail because only 10
    // remain.
    bool Has(std::uint64_t at, std::uint64_t bytes) const { return at <= data_.size() && bytes <= data_.size() - at; }
    // Big-endian: the bytes 1 and 2 give 258. Both bytes must be known to exist.
    std::uint32_t U16(std::uint64_t at) const {
        return static_cast<std::uint32_t>(data_[at] << 8 | data_[at + 1]);
    }
    std::uint32_t U32(std::uint64_t at) const {
        // Each byte is widened to unsigned first; a byte of 128 or more shifted by 24 as a signed
        // int would reach the sign bit.
        return static_cast<std::uint32_t>(data_[at]) << 24 | static_cast<std::uint32_t>(data_[at + 1]) << 16 |
               static_cast<std::uint32_t>(data_[at + 2]) << 8 | static_cast<std::uint32_t>(data_[at + 3]);
    }
    bool Tag(std::uint64_t at, const char* tag) const { return std::memcmp(data_.data() + at, tag, 4) == 0; }

    // Where the first font starts: 0, or the first entry of a collection.
    std::optional<std::uint64_t> FontStart(std::string& problem) const {
        if (!Has(0, 12)) {
            problem = data_.empty() ? "empty" : "too short to be a font";
            return std::nullopt;
        }
        std::uint64_t start = 0;
        if (Tag(0, "ttcf")) {
            // Eight bytes from 8 cover both the font count and the first entry at 12, which is
            // read below.
            if (!Has(8, 8) || U32(8) == 0) {
                problem = "an empty font collection";
                return std::nullopt;
            }
            start = U32(12);
            // The start comes from the file, so the 12-byte header there is checked before its
            // version or table count is read.
            if (!Has(start, 12)) {
                problem = "a font collection pointing past its end";
                return std::nullopt;
            }
        }
        const std::uint32_t version = U32(start);
        if (version != 0x00010000u && !Tag(start, "true") && !Tag(start, "OTTO")) {
            problem = "not a TrueType or OpenType font";
            return std::nullopt;
        }
        return start;
    }

    // Needs the whole table directory to lie inside the data. Records are 16 bytes, with the tag
    // at 0, the offset at 8 and the length at 12; for a font at 0 the second record begins at 28.
    // The first record with a matching tag decides the result.
    std::optional<Table> Find(std::uint64_t start, const char* tag, std::string& problem) const {
        const std::uint32_t count = U16(start + 4);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t record = start + 12 + 16ull * i;
            if (!Tag(record, tag)) continue;
            Table t{U32(record + 8), U32(record + 12)};
            if (!Has(t.offset, t.length)) {
                // CheckFontData searches for the words "past the end" in this message, so the two
                // must change together.
                problem = std::string("table '") + tag + "' runs past the end";
                return std::nullopt;
            }
            return t;
        }
        problem = std::string("no '") + tag + "' table";
        return std::nullopt;
    }

private:
    std::span<const unsigned char> data_;
};

// Each character map the rasteriser may pick must lie inside the cmap table.
bool CheckCharacterMaps(const FontReader& r, const Table& cmap, std::string& problem) {
    // Set in advance for all the early returns below; it is left in place on success too.
    problem = "a character map outside its table";
    if (cmap.length < 4) return false;
    const std::uint32_t count = r.U16(cmap.offset + 2);
    // A 4-byte header and 8 bytes per record: three records need 28 bytes.
    if (4ull + 8ull * count > cmap.length) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The last 4 skips the record's two ids; the offset found there counts from the start of
        // the cmap table.
        const std::uint64_t sub = r.U32(cmap.offset + 4 + 8ull * i + 4);
        if (sub + 4 > cmap.length) return false;
        const std::uint32_t format = r.U16(cmap.offset + sub);
        std::uint64_t length = 0;
        // These formats keep a 32-bit length at byte 4, so eight bytes must be present before it
        // is read.
        if (format == 8 || format == 10 || format == 12 || format == 13) {
            if (sub + 8 > cmap.length) return false;
            length = r.U32(cmap.offset + sub + 4);
        } else {
            length = r.U16(cmap.offset + sub + 2);
        }
        if (length < 4 || sub + length > cmap.length) return false;
    }
    return true;
}

// Every glyph's outline must start and end inside the glyph table.
bool CheckGlyphIndex(const FontReader& r, const Table& head, const Table& maxp, const Table& loca,
                     const Table& glyf, std::string& problem) {
    // Covers the fixed fields read below, at byte 50 of head and byte 4 of maxp.
    if (head.length < 54 || maxp.length < 6) {
        problem = "a header table too short";
        return false;
    }
    const bool longOffsets = r.U16(head.offset + 50) != 0;
    const std::uint64_t glyphs = r.U16(maxp.offset + 4);
    const std::uint64_t entry = longOffsets ? 4 : 2;
    // There is one entry more than there are glyphs, because each glyph ends where the next entry
    // points. 100 glyphs with short entries need 202 bytes.
    if ((glyphs + 1) * entry > loca.length) {
        problem = "a glyph index shorter than its glyph count";
        return false;
    }
    for (std::uint64_t g = 0; g <= glyphs; ++g) {
        const std::uint64_t at = loca.offset + g * entry;
        // Short entries store half the offset: 300 stands for byte 600.
        const std::uint64_t where = longOffsets ? r.U32(at) : 2ull * r.U16(at);
        // An offset equal to the length is accepted, since the last entry marks the end of the
        // table.
        if (where > glyf.length) {
            problem = "a glyph outside the glyph table";
            return false;
        }
    }
    return true;
}

}  // namespace

bool CheckFontData(std::span<const unsigned char> data, std::string& problem) {
    const FontReader r(data);
    const std::optional<std::uint64_t> start = r.FontStart(problem);
    if (!start) return false;
    const std::uint32_t count = r.U16(*start + 4);
    // Checked once for the whole directory, which is what lets Find read its records without
    // further tests.
    if (count == 0 || !r.Has(*start + 12, 16ull * count)) {
        problem = "a table directory past the end";
        return false;
    }
    // Each lookup runs only if the one before succeeded, so the first failure's reason survives
    // and a found maxp proves that all five tables are there.
    const auto cmap = r.Find(*start, "cmap", problem);
    const auto head = cmap ? r.Find(*start, "head", problem) : std::nullopt;
    const auto hhea = head ? r.Find(*start, "hhea", problem) : std::nullopt;
    const auto hmtx = hhea ? r.Find(*start, "hmtx", problem) : std::nullopt;
    const auto maxp = hmtx ? r.Find(*start, "maxp", problem) : std::nullopt;
    if (!maxp) return false;
    if (hhea->length < 36 || maxp->length < 6) {
        problem = "a header table too short";
        return false;
    }
    // Glyphs past the long metrics keep only a side bearing each.
    const std::uint64_t longMetrics = r.U16(hhea->offset + 34);
    const std::uint64_t glyphCount = r.U16(maxp->offset + 4);
    // The comparison avoids an unsigned subtraction wrapping round when there are more long
    // metrics than glyphs.
    const std::uint64_t shortMetrics = glyphCount > longMetrics ? glyphCount - longMetrics : 0;
    // A long metric takes 4 bytes and a short one 2: 3 long metrics for 10 glyphs need 12 + 14 =
    // 26 bytes.
    if (longMetrics == 0 || 4 * longMetrics + 2 * shortMetrics > hmtx->length) {
        problem = "horizontal metrics shorter than their count";
        return false;
    }
    if (!CheckCharacterMaps(r, *cmap, problem)) return false;
    // Kept apart from problem because a font with compact outlines has no glyf table, and that
    // alone is no failure.
    std::string outlines;
    const auto glyf = r.Find(*start, "glyf", outlines);
    const auto loca = glyf ? r.Find(*start, "loca", outlines) : std::nullopt;
    // A found loca implies a found glyf, so both can be dereferenced.
    if (loca) return CheckGlyphIndex(r, *head, *maxp, *loca, *glyf, problem);
    // Without TrueType outlines the font must carry compact (CFF) ones.
    if (r.Find(*start, "CFF ", problem)) return true;
    // Find has just written that the compact table is absent. If an outline table was present but
    // cut off, that reason replaces it as the more useful one.
    problem = outlines.find("past the end") != std::string::npos ? outlines : "no glyph outlines";
    return false;
}

}  // namespace engine
