/*
 * Turns script text into a list of commands ordered by time. ParseScript takes one line at a time,
 * has SplitScriptWords cut it into words, checks the verb and its word count, and stores a
 * ScriptCommand, or two for a hold. When the whole text is read, the list is sorted and
 * AssignPointers hands out fingers; that step needs the sorted order and the complete set of ids
 * used by pointer lines, so it can't run earlier. An error at any stage leaves the command list
 * empty and sets the error text.
 */
#include "engine/sim/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/input/key_code.h"

namespace engine {

namespace {

constexpr int kMinPointerId = -1;
constexpr int kMaxPointerId = 31;
constexpr int kAutoPointers = 10;  // fingers 0..9, as many as the window tracks

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The whole word has to be a finite number: from_chars must stop exactly at its end, so "1.5s"
// fails, and so does "+1", as from_chars takes no leading plus. "inf" and "nan" do parse, which is
// why isfinite is checked as well.
bool Number(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// Reads the quoted word starting at text[i] == '"'; leaves i just past the closing quote.
bool QuotedWord(std::string_view text, size_t& i, std::string& word, std::string& error) {
    for (++i; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            ++i;
            // Only a space, a comment or the end of the line may follow, so "a"b is refused
            // instead of being read as one word or two.
            if (i < text.size() && !IsSpace(text[i]) && text[i] != '#') {
                error = "a closing quote must end the word";
                return false;
            }
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\')) {
                error = "only \\\" and \\\\ may follow a backslash in quotes";
                return false;
            }
            // Skips the backslash and adds the character after it; the loop's own ++i then moves
            // past that one.
            word += text[++i];
            continue;
        }
        word += c;
    }
    error = "a quote is not closed";
    return false;
}

// Gives every click and hold a pointer of its own (see the header). Commands are sorted.
bool AssignPointers(std::vector<ScriptCommand>& commands, const std::vector<bool>& explicitIds, std::string& error) {
    std::array<double, kAutoPointers> busyUntil;
    // Minus infinity marks a finger as never used, so the strict comparison below also accepts one
    // for a click at time 0.
    busyUntil.fill(-std::numeric_limits<double>::infinity());
    // A hold's end finds its start's pointer by line: one hold per line.
    std::unordered_map<int, int> holdPointers;  // line -> pointer
    for (ScriptCommand& c : commands) {
        // The sorted list has a hold's start ahead of its end, even for a hold of 0 s, so the
        // pointer is already in the map here.
        if (c.action == ScriptAction::HoldEnd) {
            if (const auto it = holdPointers.find(c.line); it != holdPointers.end()) c.pointerId = it->second;
            continue;
        }
        if (c.action != ScriptAction::Click && c.action != ScriptAction::HoldStart) continue;
        int chosen = -1;
        // Takes the lowest free finger. The comparison is strict because a command written earlier
        // can sort ahead of a hold's end at the same time, while the finger is still down. After a
        // hold at 3.0 for 1.5 s on finger 0, a click at 4.5 gets finger 1, and a click at 4.6 can
        // have finger 0 again. The id + 1 is the offset from kMinPointerId.
        for (int id = 0; id < kAutoPointers && chosen < 0; ++id)
            if (!explicitIds[static_cast<size_t>(id + 1)] && busyUntil[static_cast<size_t>(id)] < c.time) chosen = id;
        if (chosen < 0) {
            error = "line " + std::to_string(c.line) + ": more clicks and holds at once than free fingers 0 to 9";
            return false;
        }
        c.pointerId = chosen;
        // A click occupies its finger for its own instant only, which still gives two clicks at
        // the same time different fingers.
        busyUntil[static_cast<size_t>(chosen)] = c.action == ScriptAction::HoldStart ? c.time + c.duration : c.time;
        if (c.action == ScriptAction::HoldStart) holdPointers[c.line] = chosen;
    }
    return true;
}

}  // namespace

// Words found before an error stay in the list, so use it only when the result is true.
bool SplitScriptWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        if (c == '#') break;
        // An empty pair of quotes still gives a word, an empty one. It counts towards a command's
        // word count, and ParseScript refuses it where a path or file name is needed.
        std::string word;
        if (c == '"') {
            if (!QuotedWord(line, i, word, error)) return false;
        } else {
            // A '#' ends an unquoted word even without a space before it: W#note gives W.
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    error = "a quote must start a word";
                    return false;
                }
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    // Indexed by id - kMinPointerId, so pointer -1 is entry 0 and finger 3 is entry 4.
    std::vector<bool> explicitIds(kMaxPointerId - kMinPointerId + 1, false);
    std::vector<std::string> w;
    int lineNo = 0;
    size_t start = 0;
    // With <=, an empty text or the end of a text after its last newline is read as one more blank
    // line, which adds no command.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        auto fail = [&](const std::string& why) {
            std::string shown(line);
            // Drops trailing blanks, including the '\r' of a Windows line ending, so the closing
            // quote in the message follows the text directly.
            if (const size_t cut = shown.find_last_not_of(" \t\r"); cut != std::string::npos) shown.resize(cut + 1);
            result.error = "line " + std::to_string(lineNo) + ": " + why + " in '" + shown + "'";
            result.commands.clear();
            return result;
        };
        std::string splitError;
        if (!SplitScriptWords(line, w, splitError)) return fail(splitError);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand c;
        c.line = lineNo;
        if (!Number(w[0], c.time) || c.time < 0) return fail("the time must be a number of seconds >= 0");
        if (w.size() < 2) return fail("a command must follow the time");
        const std::string& verb = w[1];
        // Counts the time and the verb too, so a click needs 3 words. For most verbs a wrong count
        // falls through to "unknown command"; teleport and dump check it inside their branch to
        // give a message of their own.
        auto need = [&](size_t n) { return w.size() == n; };
        auto path = [&](const std::string& word) {
            if (word.empty()) return false;
            c.key = word;
            return true;
        };
        if (verb == "key" && need(4) && (w[2] == "down" || w[2] == "up")) {
            KeyCode code = KeyCode::None;
            // The code is parsed only to reject a bad name before the run; the command keeps the
            // name, and ApplyScriptCommand parses it again.
            if (!ParseKeyCode(w[3], code)) return fail("unknown key '" + w[3] + "'");
            c.action = w[2] == "down" ? ScriptAction::KeyDown : ScriptAction::KeyUp;
            c.key = w[3];
        } else if (verb == "click" && need(3)) {
            if (!path(w[2])) return fail("click needs an object path");
            c.action = ScriptAction::Click;
        } else if (verb == "hold" && need(4)) {
            double seconds = 0;
            if (!path(w[2])) return fail("hold needs an object path");
            if (!Number(w[3], seconds) || seconds < 0) return fail("hold needs a duration >= 0");
            c.action = ScriptAction::HoldStart;
            c.duration = seconds;
            // The copy keeps the path and the line number; AssignPointers needs the line to give
            // the end the same finger as the start.
            ScriptCommand up = c;
            up.action = ScriptAction::HoldEnd;
            up.time = c.time + seconds;
            // The start must go in first: for a hold of 0 s both times are equal, and the stable
            // sort then keeps this order.
            result.commands.push_back(c);
            result.commands.push_back(up);
            if (end == text.size()) break;
            continue;
        } else if (verb == "pointer" && need(6) && (w[2] == "down" || w[2] == "move" || w[2] == "up")) {
            double id = 0, x = 0, y = 0;
            // The id is read as a double, so 2.0 is accepted and 1.5 is not. The range check comes
            // before the cast to int and before the id is used as an index.
            if (!Number(w[3], id) || id != std::floor(id) || id < kMinPointerId || id > kMaxPointerId)
                return fail("bad pointer id");
            if (!Number(w[4], x) || !Number(w[5], y)) return fail("bad pointer position");
            c.action = w[2] == "down" ? ScriptAction::PointerDown
                       : w[2] == "move" ? ScriptAction::PointerMove
                                        : ScriptAction::PointerUp;
            c.pointerId = static_cast<int>(id);
            c.position = {static_cast<float>(x), static_cast<float>(y)};
            // Reserves the id for the whole script, whatever the time of this line. Entry 0, for
            // pointer -1, takes no finger away from clicks and holds.
            explicitIds[static_cast<size_t>(c.pointerId - kMinPointerId)] = true;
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
        } else if (verb == "teleport") {
            if (!need(6)) return fail("teleport takes an object path and x y z");
            if (!path(w[2])) return fail("teleport needs an object path");
            double x = 0, y = 0, z = 0;
            // Beyond this a float position has less than a millimetre of precision left.
            constexpr double kFar = 1.0e6;
            if (!Number(w[3], x) || !Number(w[4], y) || !Number(w[5], z) || std::fabs(x) > kFar || std::fabs(y) > kFar ||
                std::fabs(z) > kFar)
                return fail("teleport takes a position of three numbers within 1000000 m");
            c.action = ScriptAction::Teleport;
            c.target = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        } else if (verb == "dump") {
            if (!need(3) || w[2].empty()) return fail("dump takes one file name");
            c.action = ScriptAction::Dump;
            c.file = w[2];
        } else {
            return fail("unknown command");
        }
        result.commands.push_back(c);
        if (end == text.size()) break;
    }
    // Commands at the same time keep the order in which they were added. A hold's end is added
    // with its own line, so for a hold at 3.0 for 1.5 s it runs before a command at 4.5 from a
    // later line.
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    std::string error;
    if (!AssignPointers(result.commands, explicitIds, error)) {
        result.error = error;
        result.commands.clear();
    }
    return result;
}

}  // namespace engine
