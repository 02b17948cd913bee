#pragma once
// Easing curves for tweens. Unset means "the default", which is OutQuad.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for linear progress t. t is clamped to 0..1 and the ends are exact (0 gives 0,
// 1 gives 1), so a finished tween lands on its end value whatever the curve; in between, back
// and elastic curves overshoot. An out-of-range enum value reads as the default.
float EaseValue(Ease ease, float t);

// "OutQuad" and so on, for logs and the inspector; "Unset" for Unset.
const char* EaseName(Ease ease);

}  // namespace engine
