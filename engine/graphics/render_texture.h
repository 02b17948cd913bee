#pragma once
// An off-screen colour target a camera can draw into (a minimap, a mirror). This is only the
// description; the device renderer makes and resizes the actual target when it first draws.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture {
public:
    // Sizes are clamped to 1..8192 pixels.
    RenderTexture(int width, int height) : id_(NextId()) { Resize(width, height); }
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height) {
        width_ = std::clamp(width, 1, 8192);
        height_ = std::clamp(height, 1, 8192);
        ++version_;
    }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t id_;
    uint64_t version_ = 0;
    int width_ = 1;
    int height_ = 1;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
