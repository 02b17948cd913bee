/*
 * Turns the text of a timed script into a list of commands sorted by time. Each line loses its
 * comment, is split into words and is matched by verb and exact word count. The result is all or
 * nothing: the first bad line ends the parse with an error and an empty list.
 */
#include "engine/sim/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Splits on any whitespace, so tabs and the carriage return of a Windows line end vanish. Quotes
// have no meaning here, so a key name or object path must be a single word.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool Number(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole word must be a finite number: "1.5s" stops early at the "s" and is refused, and so
    // are "inf" and "nan".
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNo = 0;
    size_t start = 0;
    // start may equal the size: text that ends in a newline has one more, empty line there, which
    // is skipped as blank.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // A '#' cuts the line wherever it stands, even inside a word, and error messages quote
        // only what is left.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNo) + ": " + why + " in '" + std::string(line) + "'";
            // Commands from earlier good lines are dropped too, so a caller can't run half a
            // script.
            result.commands.clear();
            return result;
        };
        ScriptCommand c;
        c.line = lineNo;
        if (!Number(w[0], c.time) || c.time < 0) return fail("the time must be a number of seconds >= 0");
        if (w.size() < 2) return fail("a command must follow the time");
        const std::string& verb = w[1];
        // The count includes the time and the verb. A known verb with a word too many, as in "1
        // pause now", falls through to "unknown command".
        auto need = [&](size_t n) { return w.size() == n; };
        if (verb == "key" && need(4) && (w[2] == "down" || w[2] == "up")) {
            c.action = w[2] == "down" ? ScriptAction::KeyDown : ScriptAction::KeyUp;
            c.key = w[3];
        } else if (verb == "click" && need(3)) {
            c.action = ScriptAction::Click;
            c.key = w[2];
        } else if (verb == "hold" && need(4)) {
            double seconds = 0;
            if (!Number(w[3], seconds) || seconds < 0) return fail("hold needs a duration >= 0");
            c.action = ScriptAction::HoldStart;
            c.key = w[2];
            // The copy keeps the key and the line number, so a warning about the release names the
            // same script line. "3.0 hold X 1.5" gives a start at 3.0 and an end at 4.5.
            ScriptCommand up = c;
            up.action = ScriptAction::HoldEnd;
            up.time = c.time + seconds;
            result.commands.push_back(c);
            result.commands.push_back(up);
            // Both halves are already stored, so the shared push below must be skipped.
            continue;
        } else if (verb == "pointer" && need(6) && (w[2] == "down" || w[2] == "move" || w[2] == "up")) {
            double id = 0, x = 0, y = 0;
            // The id is read as a double, so fractions such as 2.5 are turned away here, and the
            // range check comes before the cast to int.
            if (!Number(w[3], id) || id != std::floor(id) || id < -1 || id > 31) return fail("bad pointer id");
            if (!Number(w[4], x) || !Number(w[5], y)) return fail("bad pointer position");
            c.action = w[2] == "down" ? ScriptAction::PointerDown
                       : w[2] == "move" ? ScriptAction::PointerMove
                                        : ScriptAction::PointerUp;
            c.pointerId = static_cast<int>(id);
            c.position = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "timescale" && need(3)) {
            double v = 0;
            if (!Number(w[2], v) || v < 0 || v > 100) return fail("timescale takes a number from 0 to 100");
            c.action = ScriptAction::TimeScale;
            c.value = static_cast<float>(v);
        } else if (verb == "focus" && need(3) && (w[2] == "lost" || w[2] == "gained")) {
            c.action = w[2] == "lost" ? ScriptAction::FocusLost : ScriptAction::FocusGained;
        } else if (verb == "pause" && need(2)) {
            c.action = ScriptAction::Pause;
        } else if (verb == "resume" && need(2)) {
            c.action = ScriptAction::Resume;
        } else {
            return fail("unknown command");
        }
        result.commands.push_back(c);
        if (end == text.size()) break;
    }
    // A hold's end is stored next to its start and may belong after later lines. Stability keeps
    // script order at equal times, so a hold of 0 seconds still goes down before it goes up.
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

}  // namespace engine
