#pragma once
// What a pointer handler is told about one press, move or release. Screen pixels, origin at the
// bottom left. A plain value.
#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
    glm::vec2 position{0.0f};       // where the pointer is now
    glm::vec2 delta{0.0f};          // since the previous event of this press
    glm::vec2 pressPosition{0.0f};  // where it went down
    int pointerId = 0;
};

}  // namespace engine
