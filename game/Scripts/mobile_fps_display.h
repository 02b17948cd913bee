#pragma once
// A debug overlay: sets the application's frame-rate target, measures the frame rate over short
// intervals and shows it in a small coloured text block with the frame time and, if asked, the
// memory, device and battery lines. Without a text from the scene it builds its own overlay
// canvas ("FPS Canvas") and text ("FPS Text") at start. Nothing in the game calls it.
//
// Frames with no scaled time (a paused game) are left out of the measure: they would add 0 / 0
// to the average and stop the interval from running down anyway.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/input/key_code.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/text.h"

class MobileFPSDisplay : public engine::Component {
public:
    static constexpr const char* kCanvasName = "FPS Canvas";
    static constexpr const char* kTextName = "FPS Text";

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::Text> fpsText;  // built at start when left empty
    bool showFPS = true;
    engine::Color textColor{1, 1, 1, 1};
    int fontSize = 24;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    engine::Vector2 offset{10, 10};
    bool showMemory = true;
    bool showDeviceInfo = false;
    bool showBattery = false;
    float updateInterval = 0.5f;
    int targetFrameRate = 60;

    void ToggleFPSDisplay();
    void SetTargetFPS(int target);
    std::string GetPerformanceReport() const;

    // The average of the last completed interval.
    float currentFPSValue() const { return currentFPS; }

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    void BuildDisplay();
    void RefreshText();
    engine::Routine BatteryRoutine();

    float fpsAccumulator = 0;
    int fpsFrames = 0;
    float fpsTimeLeft = 0;
    float currentFPS = 0;
    std::string displayText;  // reused for every refresh
};

// Toggles a performance overlay with a key (F3 by default), in the window build.
class PerformanceOverlayKey : public engine::Component {
public:
    engine::Ref<MobileFPSDisplay> display;
    engine::KeyCode key = engine::KeyCode::F3;

    void Update() override;
    void Inspect(engine::Inspector& in) override;
};
