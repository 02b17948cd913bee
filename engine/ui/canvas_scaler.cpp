/*
 * Turns a screen size into the number of pixels per canvas unit, from settings the setters have
 * checked. A refused value logs a warning and leaves the earlier one in place. The reference
 * resolution therefore stays positive through its setter, which the divisions and logarithms of
 * the scale computation rely on.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

void CanvasScaler::setScaleFactor(float factor) {
    // Written as a negated positive test so that NaN, infinity, zero and negatives all end up
    // here.
    if (!(std::isfinite(factor) && factor > 0.0f)) {
        Log::Warning(Log::Str("CanvasScaler '", name(), "': scale factor ", factor, " refused"));
        return;
    }
    scaleFactor_ = factor;
}

void CanvasScaler::setReferenceResolution(Vector2 r) {
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && r.x > 0.0f && r.y > 0.0f)) {
        Log::Warning(Log::Str("CanvasScaler '", name(), "': reference resolution ", r.x, "x", r.y, " refused"));
        return;
    }
    referenceResolution_ = r;
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    if (std::isnan(match)) {
        Log::Warning(Log::Str("CanvasScaler '", name(), "': NaN match refused"));
        return;
    }
    match_ = Mathf::Clamp01(match);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // Only the modes below divide and take logarithms, so a constant factor is returned even for
    // an empty screen.
    if (!(screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    const float sx = screen.x / referenceResolution_.x;
    const float sy = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        // With reference 800x600 and screen 1600x600 the ratios are 2 and 1: Expand gives 1
        // (canvas 1600x600), Shrink gives 2 (canvas 800x300).
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Log space, so a screen twice as wide and half as high matched halfway keeps scale 1.
    return std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), match_));
}

void CanvasScaler::Inspect(Inspector& in) {
    in.Field("uiScaleMode", mode_);
    in.Field("scaleFactor", scaleFactor_);
    in.Field("referenceResolution", referenceResolution_);
    in.Field("screenMatchMode", matchMode_);
    in.Field("matchWidthOrHeight", match_);
    in.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
}

}  // namespace engine
