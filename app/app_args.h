#pragma once
// Command-line options of the game executable.
#include <string>
#include <vector>

namespace app {

struct AppArgs {
    bool headless = false;
    bool help = false;
    std::string scene;          // empty: the first scene of the build list
    double seconds = 10;        // headless run length
    double frameDt = 1.0 / 60;  // headless frame time
    std::string scriptPath;
    std::string dumpPath;
    std::string dataDir;
    // window mode
    bool windowed = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string screenshotPath;
    double screenshotAt = 1.0;
};

struct ParseResult {
    AppArgs args;
    std::string error;  // empty when the command line is good
};

ParseResult ParseArgs(const std::vector<std::string>& argv);
std::string UsageText();

}  // namespace app
