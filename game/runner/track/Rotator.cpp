#include "game/runner/track/Rotator.h"

#include <bit>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotator::FixedUpdate() {
    engine::Transform& transform = GetTransform();
    const float degrees = kDegreesPerSecond * engine::Time::FixedDeltaTime();
    // Compared as bits: a zero of the other sign turns into a quaternion of other signs.
    if (std::bit_cast<uint32_t>(degrees) != std::bit_cast<uint32_t>(m_TurnDegrees)) {
        m_TurnDegrees = degrees;
        m_Turn = engine::EulerToQuat(glm::vec3(0.0f, 0.0f, degrees));
    }
    transform.SetLocalRotation(transform.GetLocalRotation() * m_Turn);
}

}  // namespace game
