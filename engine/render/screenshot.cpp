/*
 * Checks that a pixel buffer is big enough for its stated size, then has stb write it as a PNG.
 */
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // stb reads width * height * 4 bytes unchecked: a 2x2 picture needs 16. Extra bytes are
    // ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error(Log::Str("Screenshot ", path, ": no picture to write"));
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error(Log::Str("Screenshot ", path, ": could not write the file"));
        return false;
    }
    return true;
}

}  // namespace engine
