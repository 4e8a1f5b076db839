/*
 * Slides a saw from side to side with tweens and sinks it when something tagged Pizza touches it.
 * Awake places the saw at its starting phase and runs a shortened first leg to the right end,
 * after which SweepForever takes over with full sweeps.
 */
#include "game/runner/track/SawObstacle.h"

#include <glm/common.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kDefaultHalfSweep = 0.17f;
constexpr float kSunkY = -1.0f;
constexpr float kSinkSeconds = 1.5f;

}  // namespace

float SawObstacle::PlaceAtPhase(float halfSweep) {
    if (!(m_StartPosition >= -1.0f && m_StartPosition <= 1.0f))
        engine::Debug::LogError("SawObstacle '" + GetGameObject().GetName() + "': start position " +
                                std::to_string(m_StartPosition) + " is outside [-1, 1], clamped");
    // Maps [-1, 1] to [0, 1]: a start of 0.5 gives phase 0.75, and with a half sweep of 0.17 the
    // saw stands at x = 0.085.
    const float phase = (glm::clamp(m_StartPosition, -1.0f, 1.0f) + 1.0f) * 0.5f;
    // Local y and z are reset to 0, so any offset must come from the parent.
    GetTransform().SetLocalPosition(glm::vec3(glm::mix(-halfSweep, halfSweep, phase), 0.0f, 0.0f));
    return phase;
}

void SawObstacle::SetPosition() {
    PlaceAtPhase(kDefaultHalfSweep);
}

void SawObstacle::Awake() {
    // The first leg gets only its share of the time, so the speed matches later sweeps: phase 0.75
    // with m_Time 2 leaves 0.5 s.
    const float firstLeg = (1.0f - PlaceAtPhase(m_X)) * m_Time;
    // Already at the right end: no empty first leg, which would hold the saw there a frame.
    if (firstLeg <= 0.0f) {
        SweepForever();
        return;
    }
    engine::Ref<SawObstacle> self(this);
    engine::Tweens::LocalMoveX(GetTransform(), m_X, firstLeg)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->SweepForever();
        });
}

void SawObstacle::SweepForever() {
    // Expects the saw at +m_X, since the looping leg runs from wherever it stands to -m_X.
    engine::Tweens::LocalMoveX(GetTransform(), -m_X, m_Time)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void SawObstacle::OnTriggerEnter(engine::TriggerVolume& other) {
    if (!other.GetGameObject().CompareTag("Pizza")) return;
    engine::Transform& transform = GetTransform();
    // The sideways motion is stopped first, so the saw sinks where it was hit.
    engine::Tweens::Kill(transform);
    engine::Tweens::LocalMoveY(transform, kSunkY, kSinkSeconds);
}

}  // namespace game
