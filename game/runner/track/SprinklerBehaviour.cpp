#include "game/runner/track/SprinklerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void SprinklerBehaviour::StartSway(engine::Transform& transform) {
    const float x = transform.GetPosition().x;
    // A machine on the centre line leans right: only a positive x counts as the right side.
    const float to = x > 0.0f ? x - kSwayDistance : x + kSwayDistance;
    engine::Tweens::MoveX(transform, to, kSwaySeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void SprinklerBehaviour::Start() {
    if (m_IsMobile) StartSway(GetTransform());
}

}  // namespace game
