/*
 * Stamps an object up and down with one endless tween, for this press and any other transform
 * passed in.
 */
#include "game/runner/track/DoughOpenerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void DoughOpenerBehaviour::StartStamping(engine::Transform& transform, float minY, float maxY) {
    glm::vec3 position = transform.GetLocalPosition();
    position.y = maxY;
    transform.SetLocalPosition(position);
    // Yoyo replays the leg backwards, so one down-and-up cycle takes two strokes.
    engine::Tweens::LocalMoveY(transform, minY, kStrokeSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void DoughOpenerBehaviour::Awake() {
    StartStamping(GetTransform(), m_MinY, m_MaxY);
}

}  // namespace game
