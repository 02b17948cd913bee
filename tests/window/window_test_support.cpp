/*
 * Reads a screenshot back as colours and feeds made-up mouse input to the window loop. ShotArgs
 * and TempPng set up a run and its output path; once the run has written the PNG, Load decodes it,
 * Average reduces a box to one colour and the Is... predicates classify that colour. Callers work
 * with y up, while image rows and SDL events count from the top, so Average and the two Push
 * functions each flip y.
 */
#include "tests/window/window_test_support.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

namespace windowtest {

// Asking for 4 channels makes stb_image expand any file to RGBA, which the stride of 4 in Average
// relies on. On failure rgba keeps its earlier contents.
bool Picture::Load(const std::string& path) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

void Picture::Average(int x, int y, int w, int h, float out[3]) const {
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            // Pixels outside the picture are left out of the mean; a box wholly outside yields 0,
            // 0, 0.
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            // With height 720, py 0 reads row 719 and py 719 reads row 0.
            const int row = height - 1 - py;  // files start at the top
            const uint8_t* p = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++count;
        }
    }
    for (int k = 0; k < 3; ++k) out[k] = count ? static_cast<float>(sum[k] / count / 255.0) : 0.0f;
}

// Channels run from 0 to 1, as Average returns them.
bool IsSkyBlue(const float c[3]) { return c[2] > 0.6f && c[2] > c[0] + 0.08f && c[1] > 0.45f; }
bool IsNearWhite(const float c[3]) { return c[0] > 0.85f && c[1] > 0.85f && c[2] > 0.85f; }
bool IsDark(const float c[3]) { return c[0] < 0.3f && c[1] < 0.3f && c[2] < 0.3f; }
bool IsGreen(const float c[3]) { return c[1] > 0.5f && c[1] > c[0] + 0.2f && c[1] > c[2] + 0.2f; }
bool IsBlueish(const float c[3]) { return c[2] > c[0] + 0.15f && c[2] > c[1] + 0.05f; }
bool IsOrange(const float c[3]) { return c[0] > 0.55f && c[0] > c[1] + 0.15f && c[1] > c[2] + 0.1f; }

std::string TempPng(const char* name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "rider-window-tests";
    std::filesystem::create_directories(dir);
    // The running test's name keeps equal picture names in different tests apart.
    return (dir / (std::string(info ? info->name() : "test") + "-" + name + ".png")).string();
}

app::AppArgs ShotArgs(const std::string& png, double seconds) {
    app::AppArgs a;
    a.windowed = true;
    a.width = 1280;
    a.height = 720;
    a.screenshotPath = png;
    a.screenshotAt = seconds;
    return a;
}

void PushMouseButton(bool down, float x, float y, int height) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(std::lround(x));
    // At height 720, y 54 becomes 666.
    e.button.y = static_cast<int>(std::lround(static_cast<float>(height) - y));
    SDL_PushEvent(&e);
}

void PushMouseMotion(float x, float y, int height, bool leftHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // Motion events carry the held buttons themselves, so a drag must pass leftHeld on each move.
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = static_cast<int>(std::lround(x));
    e.motion.y = static_cast<int>(std::lround(static_cast<float>(height) - y));
    SDL_PushEvent(&e);
}

}  // namespace windowtest

// System libraries the window system starts keep buffers they free only at their own shutdown;
// tests/lsan.supp lists them, so a run of this binary without scripts/test.sh reads it too.
extern "C" const char* __lsan_default_options() { return "suppressions=" RR_LSAN_SUPPRESSIONS; }
