/*
 * Keeps a picture as one row-by-row colour array and paints soft-edged discs and rings into it.
 * Replacing the whole picture raises the version at once, while single pixel writes stay
 * unannounced until Apply is called, as the painting helper does after its last pixel.
 */
#include "engine/graphics/texture2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The array is sized from the clamped members, so they must stay declared before pixels_.
Texture2D::Texture2D(int width, int height)
    : width_(std::clamp(width, 1, 4096)),
      height_(std::clamp(height, 1, 4096)),
      id_(NextId()),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool Texture2D::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size()) return false;
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    ++version_;
    return true;
}

namespace {
// Coverage of a radial band [inner, outer] (in pixels from the centre) with soft edges.
std::shared_ptr<Texture2D> Radial(int size, float inner, float outer, float soft) {
    auto t = std::make_shared<Texture2D>(size, size);
    const float c = static_cast<float>(t->width()) * 0.5f;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            // Alpha falls from full at outer - soft to zero at outer. A disc of size 64 with
            // softness 0.1 has outer 32 and soft 3.2, so a distance of 30.4 gives 0.5, stored as
            // 128.
            float a = std::clamp((outer - d) / soft, 0.0f, 1.0f);
            // Skipped for discs, where this ramp would punch a hole in the centre.
            if (inner > 0) a = std::min(a, std::clamp((d - inner) / soft, 0.0f, 1.0f));
            t->SetPixel(x, y, Color32(255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)));
        }
    t->Apply();
    return t;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::Disc(int size, float softness) {
    const float r = static_cast<float>(std::clamp(size, 1, 4096)) * 0.5f;
    // The floor of one pixel also prevents a division by zero when softness is 0.
    return Radial(size, 0, r, std::max(1.0f, r * std::clamp(softness, 0.0f, 1.0f)));
}

std::shared_ptr<Texture2D> Texture2D::Ring(int size, float thickness) {
    const float r = static_cast<float>(std::clamp(size, 1, 4096)) * 0.5f;
    return Radial(size, r * (1 - std::clamp(thickness, 0.0f, 1.0f)), r, 1.5f);
}

}  // namespace engine
