#pragma once
// Where a camera is and how it sees: the value a virtual camera proposes and a brain blends.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    // Position and field of view linearly, rotation along the shortest arc.
    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t);
};

}  // namespace engine
