#pragma once
// Small helpers the mesh families place and colour their parts with. Header-only values.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace frontend::place {

inline glm::mat4 Move(glm::vec3 offset) {
    return glm::translate(glm::mat4(1.0f), offset);
}
// Degrees about an axis.
inline glm::mat4 Turn(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}
inline glm::mat4 Size(glm::vec3 scale) {
    return glm::scale(glm::mat4(1.0f), scale);
}
inline constexpr glm::vec3 kX{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kY{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kZ{0.0f, 0.0f, 1.0f};

// The tint that gives `wanted` on a material of colour `reference` (for parts that should follow
// the material, e.g. toppings that brown with the dough).
inline glm::vec3 Relative(glm::vec3 wanted, glm::vec3 reference) {
    return wanted / glm::max(reference, glm::vec3(0.02f));
}

}  // namespace frontend::place
