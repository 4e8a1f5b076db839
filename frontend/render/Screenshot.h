#pragma once
// Saves what the current GL framebuffer holds as a PNG file. A stateless helper; call it after
// drawing a frame and before swapping.
#include <string>

namespace frontend {

class Screenshot {
public:
    // False (logged) when the file cannot be written.
    static bool Save(const std::string& path, int width, int height);
};

}  // namespace frontend
