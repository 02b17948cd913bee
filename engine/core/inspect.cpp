#include "engine/core/inspect.h"

namespace engine {

void Inspector::Field(std::string_view name, const AnimationCurve& curve) {
    // Authored curves hold a handful of keys: they fit on the stack, longer ones take the heap.
    constexpr std::size_t kStackKeys = 16;
    const std::vector<Keyframe>& keys = curve.keys();
    float stack[kStackKeys * 4];
    std::vector<float> heap;
    float* out = stack;
    if (keys.size() > kStackKeys) {
        heap.resize(keys.size() * 4);
        out = heap.data();
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out[i * 4 + 0] = keys[i].time;
        out[i * 4 + 1] = keys[i].value;
        out[i * 4 + 2] = keys[i].inTangent;
        out[i * 4 + 3] = keys[i].outTangent;
    }
    Field(name, std::span<const float>(out, keys.size() * 4));
}

}  // namespace engine
