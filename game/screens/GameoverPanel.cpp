/*
 * Runs an endless grow-and-shrink pulse on the restart hint, started afresh on each call.
 */
#include "game/screens/GameoverPanel.h"

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void GameoverPanel::AnimateTapToRestart() {
    engine::RectTransform* hint = TapToRestartButton.Get();
    if (!hint) {
        engine::Debug::LogError("GameoverPanel: no restart hint to animate");
        return;
    }
    engine::Transform& transform = hint->GetTransform();
    // A second entry would otherwise stack another endless tween on the running one, and the pulse
    // would start from a half-grown scale.
    engine::Tweens::Kill(transform);
    transform.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(transform, kPulseScale, kPulseTime).SetLoops(-1, engine::LoopType::Yoyo);
}

void GameoverPanel::UpdatePanel() {
    AnimateTapToRestart();
}

}  // namespace game
