#pragma once
// Scale factor of an overlay canvas. With ScaleWithScreenSize the canvas keeps its layout at a
// reference resolution and grows with the screen, blending between matching the width and the
// height in log space: scale = 2^lerp(log2(w / refW), log2(h / refH), match).
#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
constexpr std::string_view EnumName(ScaleMode mode) {
    return mode == ScaleMode::ConstantPixelSize ? "ConstantPixelSize" : "ScaleWithScreenSize";
}
constexpr std::string_view EnumName(ScreenMatchMode mode) {
    return mode == ScreenMatchMode::MatchWidthOrHeight ? "MatchWidthOrHeight"
           : mode == ScreenMatchMode::Expand           ? "Expand"
                                                       : "Shrink";
}

class CanvasScaler final : public Component {
public:
    CanvasScaler() = default;

    ScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(ScaleMode mode) { mode_ = mode; }
    // ConstantPixelSize: the factor itself. Ignored, with a warning, unless positive and finite.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);
    // Ignored, with a warning, unless both are positive and finite.
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void setScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    // 0 matches the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    // Canvas units per pixel for a world-space canvas's renderer (not used by the layout).
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    // The scale for a screen of that size; 1 for a degenerate screen.
    float ComputeScaleFactor(Vector2 screenSize) const;

    void Inspect(Inspector& in) override;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
