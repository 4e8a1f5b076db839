#include "game/runner/track/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotator::FixedUpdate() {
    engine::Transform& transform = GetTransform();
    const float degrees = kDegreesPerSecond * engine::Time::FixedDeltaTime();
    transform.SetLocalRotation(transform.GetLocalRotation() *
                               engine::EulerToQuat(glm::vec3(0.0f, 0.0f, degrees)));
}

}  // namespace game
