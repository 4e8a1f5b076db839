#pragma once
// Turns its object about one of its local axes every frame; a component of the level object,
// dying with it.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Component.h"

namespace game {

class ObstacleRotator : public engine::Component {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    // Set on the scene object. Degrees per second.
    float m_RotationAmount = 0.0f;
    // Y turns about up, Z about forward, anything else about right.
    Axis m_Axis = Axis::Z;

protected:
    void Update() override;

private:
    // A frame's turn repeats while the frame time does: worked out again only when its angles change.
    glm::vec3 m_TurnAngles{std::numeric_limits<float>::quiet_NaN()};
    glm::quat m_Turn{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
