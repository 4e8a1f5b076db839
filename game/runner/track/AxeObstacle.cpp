#include "game/runner/track/AxeObstacle.h"

#include <glm/common.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void AxeObstacle::SetAngle(float degrees) {
    GetTransform().SetRotation(engine::EulerToQuat(glm::vec3(0.0f, 0.0f, degrees)));
}

void AxeObstacle::SetRotation() {
    PlaceAtPhase();
}

float AxeObstacle::PlaceAtPhase() {
    if (!(m_StartPosition >= -1.0f && m_StartPosition <= 1.0f))
        engine::Debug::LogError("AxeObstacle '" + GetGameObject().GetName() + "': start position " +
                                std::to_string(m_StartPosition) + " is outside [-1, 1], clamped");
    const float phase = (glm::clamp(m_StartPosition, -1.0f, 1.0f) + 1.0f) * 0.5f;
    m_StartAngle = glm::mix(-m_MaxAngle, m_MaxAngle, phase);
    SetAngle(m_StartAngle);
    return phase;
}

// The angle itself is tweened, not the rotation, so a swing wider than a half turn still passes
// through upright instead of taking the short way round.
void AxeObstacle::Awake() {
    const float phase = PlaceAtPhase();
    // Already at the amplitude: no empty first swing, which would hold the axe there a frame.
    if (phase >= 1.0f) {
        SwingForever();
        return;
    }
    engine::Ref<AxeObstacle> self(this);
    engine::Tweens::Float(
        m_StartAngle, m_MaxAngle, (1.0f - phase) * kSwingTime,
        [self](float angle) {
            if (self) self->SetAngle(angle);
        },
        &GetGameObject())
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self] {
            if (self) self->SwingForever();
        });
}

void AxeObstacle::SwingForever() {
    engine::Ref<AxeObstacle> self(this);
    engine::Tweens::Float(
        m_MaxAngle, -m_MaxAngle, kSwingTime,
        [self](float angle) {
            if (self) self->SetAngle(angle);
        },
        &GetGameObject())
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
