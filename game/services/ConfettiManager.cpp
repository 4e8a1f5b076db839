/*
 * Shows the confetti effects one by one from a coroutine, with a haptic for each. Start hides them
 * all, StartConfetti launches the coroutine, and ResetConfettis ends it and hides them again.
 */
#include "game/services/ConfettiManager.h"

#include "engine/core/Statics.h"
#include "game/services/VibrationManager.h"

namespace game {

engine::Ref<ConfettiManager> ConfettiManager::m_Instance;

struct ConfettiManagerStatics {
    static void Reset() { ConfettiManager::m_Instance.Reset(); }
};

namespace {
const engine::StaticReset s_confettiManagerReset{"game.ConfettiManager", &ConfettiManagerStatics::Reset};
}  // namespace

ConfettiManager* ConfettiManager::Instance() {
    return m_Instance.Get();
}

void ConfettiManager::Awake() {
    m_Instance = this;
}

void ConfettiManager::Start() {
    ResetConfettis();
}

void ConfettiManager::OnDestroy() {
    // Only the current holder clears the reference, so a component destroyed after another took
    // over in Awake leaves the newer one registered.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void ConfettiManager::ResetConfettis() {
    // Stop first: a release still waiting would otherwise show its next effect after everything
    // was hidden.
    StopAllCoroutines();
    for (const auto& confetti : Confettis)
        if (confetti) confetti->SetActive(false);
}

void ConfettiManager::StartConfetti() {
    StartCoroutine(ReleaseConfettis());
}

engine::Routine ConfettiManager::ReleaseConfettis() {
    co_await engine::Seconds{kFirstDelay};
    // By index: the list may be edited while the release waits. Destroyed effects are skipped.
    for (size_t i = 0; i < Confettis.size(); ++i) {
        engine::GameObject* confetti = Confettis[i].Get();
        if (!confetti) continue;
        confetti->SetActive(true);
        VibrationManager::Instance()->VibrateConfetti();
        // Three live effects appear at about 0.2, 0.7 and 1.2 s; a skipped entry costs no wait.
        co_await engine::Seconds{kInterval};
    }
}

}  // namespace game
