/*
 * Turns the words after the program name into an AppArgs plus an error text, and holds the usage
 * text. ParseArgs walks the words once from left to right; its local helpers take an option's
 * value from the following word and move the index past it. Every number goes through one strict
 * parser, also used for each half of a window size. Parsing stops at the first bad word, and an
 * empty error is the sign of success, so a caller checks it before using the options.
 */
#include "app/app_args.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
// The whole text must be one finite number. from_chars stops at the first character it can't use,
// so "5s" fails the ptr == end test, and "inf", which it accepts, fails isfinite. `out` may be
// written even when the result is false: "5s" leaves 5 in it.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Splits at the first 'x': "1280x720x2" leaves "720x2" for the height, which is no number. w and h
// are written only once both halves pass, so a bad size leaves the defaults alone.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    double a = 0, b = 0;
    if (!ParseNumber(text.substr(0, x), a) || !ParseNumber(text.substr(x + 1), b)) return false;
    // The range is checked before the casts, so they can't overflow an int. The floor test turns
    // away "1280.5" but lets "1.28e3" through as 1280.
    if (a < 64 || b < 64 || a > 16384 || b > 16384 || a != std::floor(a) || b != std::floor(b)) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
}  // namespace

std::string UsageText() {
    return "usage: rider [options]\n"
           "  --scene NAME          start in this scene (default: the first one)\n"
           "  --data-dir DIR        where preferences are stored\n"
           "window mode (default):\n"
           "  --windowed | --fullscreen   window mode (F11 toggles)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --screenshot FILE     render, write a PNG at --at seconds, exit\n"
           "  --at SECONDS          time of the screenshot (default 1)\n"
           "headless mode:\n"
           "  --headless            run without a window\n"
           "  --seconds S           game seconds to run (default 10)\n"
           "  --frame-dt D          seconds per frame (default 1/60)\n"
           "  --dump FILE           write every object and its fields as JSON at the end\n"
           "both modes:\n"
           "  --script FILE         timed input lines (a file or a pipe, up to 16 MiB), one a line:\n"
           "                          TIME key down|up KEY       TIME click PATH\n"
           "                          TIME hold PATH SECONDS     TIME pointer down|move|up ID X Y\n"
           "                          TIME timescale S           TIME focus lost|gained, pause, resume\n"
           "                          TIME teleport PATH X Y Z   (the object and its bodies, at rest)\n"
           "                          TIME dump FILE             (the JSON dump at that moment)\n"
           "                        a PATH or FILE with spaces goes in double quotes; # starts a comment\n"
           "  --help                this text\n";
}

ParseResult ParseArgs(const std::vector<std::string>& argv) {
    ParseResult r;
    AppArgs& a = r.args;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& opt = argv[i];
        // Advances the loop's own index, so the next round starts after the value. The next word
        // is taken whatever it looks like, even if it begins with dashes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argv.size()) {
                r.error = opt + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Both bounds are allowed values. to_string prints six decimals, so the lower bound 0.0001
        // reads 0.000100 in the message.
        auto number = [&](double& out, double min, double max) -> bool {
            std::string text;
            if (!value(text)) return false;
            if (!ParseNumber(text, out) || out < min || out > max) {
                r.error = opt + " takes a number from " + std::to_string(min) + " to " + std::to_string(max) +
                          ", not '" + text + "'";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (opt == "--help" || opt == "-h") {
            a.help = true;
        } else if (opt == "--headless") {
            a.headless = true;
        } else if (opt == "--scene") {
            ok = value(a.scene);
        } else if (opt == "--seconds") {
            ok = number(a.seconds, 0, 86400);
        } else if (opt == "--frame-dt") {
            // The lower bound keeps the frame count finite: the longest run, 86400 s, at 0.0001 s
            // is 864 million frames.
            ok = number(a.frameDt, 0.0001, 1);
        } else if (opt == "--script") {
            ok = value(a.scriptPath);
        } else if (opt == "--dump") {
            ok = value(a.dumpPath);
        } else if (opt == "--data-dir") {
            ok = value(a.dataDir);
        } else if (opt == "--windowed") {
            a.windowed = true;
        } else if (opt == "--fullscreen") {
            a.fullscreen = true;
        } else if (opt == "--size") {
            std::string text;
            ok = value(text);
            // Tested only when a value was there, so the "needs a value" message is not
            // overwritten.
            if (ok && !ParseSize(text, a.width, a.height)) {
                r.error = "--size takes WxH (for example 1280x720), not '" + text + "'";
                ok = false;
            }
        } else if (opt == "--screenshot") {
            ok = value(a.screenshotPath);
        } else if (opt == "--at") {
            ok = number(a.screenshotAt, 0, 3600);
        } else {
            r.error = "unknown option '" + opt + "'";
            ok = false;
        }
        if (!ok) return r;
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (a.windowed && a.fullscreen) r.error = "--windowed and --fullscreen exclude each other";
    return r;
}

}  // namespace app
