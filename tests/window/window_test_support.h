#pragma once
// Running the real window loop on the showcase and reading back what it showed.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/window_runner.h"
#include "engine/core/world.h"

namespace windowtest {

// A decoded PNG, rows top first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Load(const std::string& path);
    // Average colour of a box given in pixels from the bottom-left (the engine's screen space).
    void Average(int x, int y, int w, int h, float out[3]) const;
};

// The colour families the checks need; each tolerant of shading and of the sky's gradient.
bool IsSkyBlue(const float c[3]);
bool IsNearWhite(const float c[3]);
bool IsDark(const float c[3]);
bool IsGreen(const float c[3]);
bool IsBlueish(const float c[3]);
bool IsOrange(const float c[3]);

// A unique file in the test's temporary folder.
std::string TempPng(const char* name);

// Window args for a 1280x720 run that writes `png` after `seconds`.
app::AppArgs ShotArgs(const std::string& png, double seconds);

// A mouse event at engine screen pixels (y up) in a window `height` pixels high.
void PushMouseButton(bool down, float x, float y, int height);
void PushMouseMotion(float x, float y, int height, bool leftHeld);

}  // namespace windowtest
