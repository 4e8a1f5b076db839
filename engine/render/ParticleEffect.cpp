#include "engine/render/ParticleEffect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleEffect::Play() {
    m_Playing = true;
    m_Elapsed = 0.0f;
    ++m_PlayCount;
}

void ParticleEffect::Stop() {
    m_Playing = false;
}

void ParticleEffect::SetDuration(float seconds) {
    if (!(seconds > 0.0f)) {
        Debug::LogError("ParticleEffect on '" + GetGameObject().GetName() +
                        "': duration must be positive, got " + std::to_string(seconds));
        return;
    }
    m_Duration = seconds;
}

void ParticleEffect::SetBurstCount(int count) {
    if (count < 0) {
        Debug::LogError("ParticleEffect on '" + GetGameObject().GetName() +
                        "': burst count must not be negative");
        return;
    }
    m_BurstCount = count;
}

// The first enable happens before the owner has configured the effect (AddComponent runs it at
// once), so play-on-awake waits for Start; later enables replay at once.
void ParticleEffect::OnEnable() {
    if (m_PlayOnAwake && HasStarted()) Play();
}

void ParticleEffect::Start() {
    if (m_PlayOnAwake && !m_Playing) Play();
}

void ParticleEffect::Update() {
    if (!m_Playing) return;
    m_Elapsed += Time::DeltaTime();
    if (!m_Looping && m_Elapsed >= m_Duration) m_Playing = false;
}

void ParticleEffect::OnDisable() {
    m_Playing = false;
}

}  // namespace engine
