#pragma once
// A picture in memory for the canvas (icons, rings, soft dots made at start-up). Rows run from
// the bottom up, as screen and texture coordinates do; the device copy is refreshed whenever
// `version()` changes.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"

namespace engine {

class Texture2D {
public:
    // Sizes are clamped to 1..4096; the pixels start transparent black.
    Texture2D(int width, int height);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    bool smooth = true;  // bilinear filtering (false: nearest pixel)

    // Out-of-range pixels are ignored; reading one gives clear.
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    // The whole picture, width * height pixels bottom row first; another size is refused (false).
    bool SetPixels(std::span<const Color32> pixels);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Marks pixel writes done through SetPixel as one change (SetPixels does it itself).
    void Apply() { ++version_; }

    // A white disc with a soft rim (`softness` of the radius, 0..1), on transparent.
    static std::shared_ptr<Texture2D> Disc(int size, float softness = 0.1f);
    // A white ring of the given thickness (fraction of the radius).
    static std::shared_ptr<Texture2D> Ring(int size, float thickness = 0.15f);

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    int width_, height_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<Color32> pixels_;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace engine
