/*
 * Starts one endless up-and-down tween per spike, with staggered delays that make the row move as
 * a wave.
 */
#include "game/runner/track/SpikyObstacle.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kLowY = -0.1f;
// One leg of each spike, and the spread of their starts, share this span.
constexpr float kWaveSeconds = 2.0f;
constexpr float kSpreadSeconds = 1.0f;

}  // namespace

void SpikyObstacle::Awake() {
    const float count = static_cast<float>(m_Spikes.size());
    for (size_t i = 0; i < m_Spikes.size(); ++i) {
        engine::GameObject* spike = m_Spikes[i].Get();
        // A missing spike is skipped but still counts, so the others keep their timing.
        if (!spike) {
            engine::Debug::LogError("SpikyObstacle '" + GetGameObject().GetName() + "': spike " +
                                    std::to_string(i) + " is missing");
            continue;
        }
        // With four spikes each leg takes 0.5 s and the starts fall at 0, 0.25, 0.5 and 0.75 s. An
        // empty list never gets here, so count is not zero.
        engine::Tweens::LocalMoveY(spike->GetTransform(), kLowY, kWaveSeconds / count)
            .SetEase(engine::Ease::InOutQuart)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(kSpreadSeconds * static_cast<float>(i) / count);
    }
}

}  // namespace game
