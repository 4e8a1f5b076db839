#include "game/runner/track/TomatoSprinkler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void TomatoSprinkler::Start() {
    if (!m_IsMobile) return;
    engine::Transform& transform = GetTransform();
    const float x = transform.GetPosition().x;
    engine::Tweens::MoveX(transform, x > 0.0f ? x - 0.1f : x + 0.1f, 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
