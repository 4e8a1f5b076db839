/*
 * Reads the framebuffer back as RGBA, turns it upright, makes it opaque and hands it to
 * stb_image_write, whose implementation is compiled privately here.
 */
#include "frontend/render/Screenshot.h"

#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace frontend {

// A size without pixels returns false before GL is touched, and logs nothing.
bool Screenshot::Save(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; the file's at the top. The window is opaque.
    std::vector<uint8_t> flipped(pixels.size());
    const size_t row = size_t(width) * 4;
    // With a height of 3, GL row 0 lands in file row 2 and row 2 in file row 0. Every fourth byte
    // is alpha, so it becomes 255 whatever was read.
    for (int y = 0; y < height; ++y)
        for (size_t x = 0; x < row; ++x)
            flipped[size_t(height - 1 - y) * row + x] = (x % 4 == 3) ? 255 : pixels[size_t(y) * row + x];
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row))) {
        engine::Debug::LogError("Screenshot: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace frontend
