/*
 * Registers the AudioManager component that woke last as the shared instance, which is null before
 * the first one wakes.
 */
#include "game/services/AudioManager.h"

#include "engine/core/Statics.h"

namespace game {

engine::Ref<AudioManager> AudioManager::m_Instance;

struct AudioManagerStatics {
    static void Reset() { AudioManager::m_Instance.Reset(); }
};

namespace {
const engine::StaticReset s_audioManagerReset{"game.AudioManager", &AudioManagerStatics::Reset};
}  // namespace

AudioManager* AudioManager::Instance() {
    return m_Instance.Get();
}

void AudioManager::Awake() {
    m_Instance = this;
}

void AudioManager::OnDestroy() {
    // When a newer component has already taken over, destroying the older one leaves it
    // registered.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

}  // namespace game
