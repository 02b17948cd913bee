/*
 * Splits tagged text into plain text and colour runs in one pass from left to right. A stack holds
 * the open colours, and each character outside an accepted tag is appended in the top one. Run
 * offsets count bytes of the plain text, so they do not fit the source.
 */
#include "engine/ui/rich_text.h"

namespace engine {

namespace {
constexpr int kMaxDepth = 16;  // deeper colour tags are left in the text

std::string_view Unquote(std::string_view v) {
    // The length test keeps a single quote character from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool SameColour(const Color& a, const Color& b) { return a == b; }
}  // namespace

void ParseRichText(std::string_view source, std::string& plain, std::vector<TextRun>& runs) {
    plain.clear();
    runs.clear();
    Color stack[kMaxDepth];
    int depth = 0;

    auto append = [&](char ch) {
        const bool tagged = depth > 0;
        const Color colour = tagged ? stack[depth - 1] : Color();
        const int at = static_cast<int>(plain.size());
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // With a colour tag around the b of abc, the runs start at 0, 1 and 2, each one byte
            // long.
            if (last.start + last.length == at && last.tagged == tagged && (!tagged || SameColour(last.color, colour))) {
                ++last.length;
                plain.push_back(ch);
                return;
            }
        }
        runs.push_back(TextRun{at, 1, tagged, colour});
        plain.push_back(ch);
    };

    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            const std::string_view rest = source.substr(i);
            if (rest.starts_with(kOpen) && depth < kMaxDepth) {
                const size_t end = rest.find('>');
                Color c;
                if (end != std::string_view::npos && ParseColorName(Unquote(rest.substr(kOpen.size(), end - kOpen.size())), c)) {
                    stack[depth++] = c;
                    i += end + 1;
                    continue;
                }
            } else if (rest.starts_with(kClose) && depth > 0) {
                --depth;
                i += kClose.size();
                continue;
            }
        }
        // A '<' that begins no accepted tag is copied alone, so a valid tag right after it is
        // still found.
        append(source[i]);
        ++i;
    }
}

}  // namespace engine
