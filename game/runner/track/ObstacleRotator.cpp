/*
 * Adds a small turn to an object's local rotation each frame, scaled by the frame time, and caches
 * the quaternion for it.
 */
#include "game/runner/track/ObstacleRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void ObstacleRotator::Update() {
    const glm::vec3 axis = m_Axis == Axis::Y   ? glm::vec3(0.0f, 1.0f, 0.0f)
                           : m_Axis == Axis::Z ? glm::vec3(0.0f, 0.0f, 1.0f)
                                               : glm::vec3(1.0f, 0.0f, 0.0f);
    engine::Transform& transform = GetTransform();
    const float degrees = m_RotationAmount * engine::Time::DeltaTime();
    const glm::vec3 angles = axis * degrees;
    // The stored angles start as NaN, which equals nothing, so the first frame always computes the
    // turn.
    if (angles != m_TurnAngles) {
        m_TurnAngles = angles;
        m_Turn = engine::EulerToQuat(angles);
    }
    // Multiplying on the right applies the turn in the object's own axes.
    transform.SetLocalRotation(transform.GetLocalRotation() * m_Turn);
}

}  // namespace game
