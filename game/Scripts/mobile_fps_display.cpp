/*
 * Averages the frame rate over a countdown and rebuilds the overlay text each time the countdown
 * ends. Start applies the frame target, makes sure there is a text to write to and starts the
 * battery routine if asked. Update then gathers one sample per frame and hands the finished
 * average to RefreshText through currentFPS, which GetPerformanceReport reads too.
 * PerformanceOverlayKey is a separate component that flips the overlay on a key press.
 */
#include "game/Scripts/mobile_fps_display.h"

#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace {

// A binary megabyte of 1,048,576 bytes, so 52,428,800 bytes print as 50.0MB.
constexpr double kMegabyte = 1024.0 * 1024.0;

// Appends printf-formatted text without a temporary string.
template <class... Args>
void Append(std::string& out, const char* format, Args... args) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length the whole text needs, not what it wrote. With n = 200 the buffer
    // holds 127 characters and the terminator, so 127 are appended; a negative n, a formatting
    // error, appends nothing.
    if (n > 0) out.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

// The lower bounds are inclusive: 50 is green, 49.9 and 30 are yellow, 29.9 is red. The tag is
// left open for the caller to close after the number.
const char* ColourTag(float fps) {
    if (fps >= 50) return "<color=green>";
    if (fps >= 30) return "<color=yellow>";
    return "<color=red>";
}

}  // namespace

void MobileFPSDisplay::Start() {
    engine::Application::SetTargetFrameRate(targetFrameRate);
    displayText.reserve(256);  // one builder for every refresh
    // Left at 0, the countdown would end on the first measured frame and show an average of one
    // sample.
    fpsTimeLeft = updateInterval;
    if (!fpsText.get()) BuildDisplay();
    // Applies to a text supplied by the scene as well as to a built one, so this component's style
    // settings win over the text's own.
    if (engine::Text* text = fpsText.get()) {
        text->setColor(textColor);
        text->setFontSize(fontSize);
        text->setAlignment(alignment);
        if (auto* rect = text->GetComponent<engine::RectTransform>()) rect->setAnchoredPosition(offset);
    }
    // Read here to start the routine and again on each of its passes: switching it off later
    // silences the battery line, but switching it on after a start without it starts nothing.
    if (showBattery) StartRoutine(BatteryRoutine());
}

// Made during play, so the new objects wake only once they are whole.
void MobileFPSDisplay::BuildDisplay() {
    engine::World& world = gameObject()->world();
    engine::SceneBuildScope scope(world);
    // An existing canvas of this name is used as it is; the settings below go to a new one only.
    engine::GameObject* canvas = world.Find(kCanvasName);
    if (!canvas) {
        canvas = world.CreateGameObject(kCanvasName);
        canvas->AddComponent<engine::RectTransform>();
        auto* overlay = canvas->AddComponent<engine::Canvas>();
        overlay->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        overlay->setSortingOrder(9999);
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->setUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
        // Sizes on this canvas are in units of a 1920 by 1080 screen. At 960 by 540 both ratios
        // are 0.5, so the 400 by 100 text box covers 200 by 50 pixels.
        scaler->setReferenceResolution({1920, 1080});
        scaler->setMatchWidthOrHeight(0.5f);
        canvas->AddComponent<engine::GraphicRaycaster>();
    }
    engine::GameObject* textObject = world.CreateGameObject(kTextName, canvas->transform());
    auto* rect = textObject->AddComponent<engine::RectTransform>();
    auto* text = textObject->AddComponent<engine::Text>();
    text->setFont("");  // the renderer's default font
    text->setColor(textColor);
    text->setFontSize(fontSize);
    // A read-out over the whole game: it must not take the touches meant for the HUD below it.
    text->setRaycastTarget(false);
    rect->setAnchoredPosition(offset);
    rect->setSizeDelta({400, 100});
    text->setAlignment(alignment);
    // Update returns early until this reference is set.
    fpsText = text;
}

void MobileFPSDisplay::Update() {
    // While the overlay is off no samples are taken, but the partial sums stay, so the interval
    // goes on from there when it is shown again.
    if (!showFPS || !fpsText.get()) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // paused: no time passed, nothing to measure
    fpsTimeLeft -= dt;
    // deltaTime is scaled, so timeScale over it gives the real rate: at half speed a real 0.02 s
    // frame has dt = 0.01, and 0.5 / 0.01 = 50. The countdown runs on scaled time as well, so 0.5
    // s then lasts a real second.
    fpsAccumulator += engine::Time::timeScale() / dt;
    ++fpsFrames;
    if (fpsTimeLeft <= 0) {
        // The mean of the per-frame rates: frames of 0.01 s and 0.04 s give (100 + 25) / 2 = 62.5.
        // fpsFrames was just incremented, so it is at least 1 here.
        currentFPS = fpsAccumulator / static_cast<float>(fpsFrames);
        RefreshText();
        fpsAccumulator = 0;
        fpsFrames = 0;
        fpsTimeLeft = updateInterval;
    }
}

void MobileFPSDisplay::RefreshText() {
    displayText.clear();
    displayText += "FPS: ";
    displayText += ColourTag(currentFPS);
    Append(displayText, "%.1f", static_cast<double>(currentFPS));
    displayText += "</color>";
    // Derived from the averaged rate, not measured: 50 FPS gives 20.00ms. A rate of 0 prints
    // 0.00ms instead of dividing by zero.
    Append(displayText, "\nFrame: %.2fms", currentFPS > 0 ? 1000.0 / static_cast<double>(currentFPS) : 0.0);
    if (showMemory)
        Append(displayText, "\nMemory: %.1fMB", static_cast<double>(engine::Application::allocatedMemoryBytes()) / kMegabyte);
    if (showDeviceInfo) {
        displayText += "\nDevice: ";
        displayText += engine::Application::deviceModel();
        displayText += "\nOS: ";
        displayText += engine::Application::operatingSystem();
    }
    if (engine::Text* text = fpsText.get()) text->setText(displayText);
}

engine::Routine MobileFPSDisplay::BatteryRoutine() {
    for (;;) {
        if (showBattery && fpsText.get()) {
            const float level = engine::Application::batteryLevel();
            Append(displayText, "\nBattery: %.0f%%", static_cast<double>(level) * 100.0);
            Append(displayText, " (%s)", engine::BatteryStatusName(engine::Application::batteryStatus()));
            fpsText->setText(displayText);
        }
        co_await engine::WaitForSeconds{30};
    }
}

void MobileFPSDisplay::ToggleFPSDisplay() {
    showFPS = !showFPS;
    // Switches the text's object, not this component; the flag is what stops the sampling in
    // Update.
    if (engine::Text* text = fpsText.get()) text->gameObject()->SetActive(showFPS);
}

void MobileFPSDisplay::SetTargetFPS(int target) {
    // Kept in the field too, because the report prints the target from there.
    targetFrameRate = target;
    engine::Application::SetTargetFrameRate(target);
}

std::string MobileFPSDisplay::GetPerformanceReport() const {
    std::string report;
    report += "=== PERFORMANCE REPORT ===\n";
    // The hardware names are joined as strings because Append would cut a long one at its 127
    // characters.
    report += "Device: " + engine::Application::deviceModel() + "\n";
    report += "Processor: " + engine::Application::processorType() + "\n";
    report += "Graphics: " + engine::Application::graphicsDeviceName() + "\n";
    Append(report, "Memory: %dMB\n", engine::Application::systemMemorySize());
    // The last completed interval's average, so it reads 0.0 until the first one ends.
    Append(report, "Average FPS: %.1f\n", static_cast<double>(currentFPS));
    Append(report, "Target FPS: %d\n", targetFrameRate);
    Append(report, "Allocated Memory: %.1fMB\n", static_cast<double>(engine::Application::allocatedMemoryBytes()) / kMegabyte);
    Append(report, "Reserved Memory: %.1fMB\n", static_cast<double>(engine::Application::reservedMemoryBytes()) / kMegabyte);
    return report;
}

void MobileFPSDisplay::Inspect(engine::Inspector& in) {
    in.Field("fpsText", fpsText);
    in.Field("showFPS", showFPS);
    in.Field("textColor", textColor);
    in.Field("fontSize", fontSize);
    in.Field("alignment", alignment);
    in.Field("offset", offset);
    in.Field("showMemory", showMemory);
    in.Field("showDeviceInfo", showDeviceInfo);
    in.Field("showBattery", showBattery);
    in.Field("updateInterval", updateInterval);
    in.Field("targetFrameRate", targetFrameRate);
    in.Field("fpsAccumulator", fpsAccumulator);
    in.Field("fpsFrames", fpsFrames);
    in.Field("fpsTimeLeft", fpsTimeLeft);
    in.Field("currentFPS", currentFPS);
}

void PerformanceOverlayKey::Update() {
    // True only on the frame the key goes down, so holding it toggles once.
    if (!engine::Input::GetKeyDown(key)) return;
    if (MobileFPSDisplay* overlay = display.get()) overlay->ToggleFPSDisplay();
}

void PerformanceOverlayKey::Inspect(engine::Inspector& in) {
    in.Field("display", display, engine::Required);
    in.Field("key", key);
}
