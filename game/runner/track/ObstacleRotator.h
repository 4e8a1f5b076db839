#pragma once
// Turns its object about one of its local axes every frame; a component of the level object,
// dying with it.
#include <cstdint>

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
};

}  // namespace game
