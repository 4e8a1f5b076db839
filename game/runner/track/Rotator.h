#pragma once
// Turns its object about its local z axis at a fixed rate, in physics steps; a component of the
// level object, dying with it.
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Component.h"

namespace game {

class Rotator : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 30.0f;

protected:
    void FixedUpdate() override;

private:
    // A step's turn repeats while the step time does: worked out again only when its angle changes.
    float m_TurnDegrees = std::numeric_limits<float>::quiet_NaN();
    glm::quat m_Turn{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
