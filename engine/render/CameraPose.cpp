/*
 * Blends two camera poses by one weight, giving the first at 0 and the second at 1.
 */
#include "engine/render/CameraPose.h"

#include <glm/common.hpp>

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& from, const CameraPose& to, float t) {
    CameraPose out;
    out.position = glm::mix(from.position, to.position, t);
    // Normalizing removes rounding error, so the result stays a unit rotation.
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, t));
    out.fieldOfView = glm::mix(from.fieldOfView, to.fieldOfView, t);
    return out;
}

}  // namespace engine
