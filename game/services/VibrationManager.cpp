/*
 * Maps game events to haptic presets. The public methods hand a preset and a log text to Play,
 * which checks the player's setting before it calls the haptics service. Instance creates the
 * component on demand, Awake registers it and keeps its object across scenes, and OnDestroy or the
 * static reset releases the reference.
 */
#include "game/services/VibrationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Services.h"
#include "game/core/Registry.h"

namespace game {

using engine::HapticPreset;

engine::Ref<VibrationManager> VibrationManager::m_Instance;

// A friend of the class, since the reset has to reach the private m_Instance.
struct VibrationManagerStatics {
    static void Reset() { VibrationManager::m_Instance.Reset(); }
};

namespace {
const engine::StaticReset s_vibrationManagerReset{"game.VibrationManager", &VibrationManagerStatics::Reset};
}  // namespace

VibrationManager* VibrationManager::Instance() {
    if (!m_Instance) {
        engine::GameObject* object = engine::GameObject::Create("VibrationManager");
        // Instance relies on Awake running inside this call: it is Awake that sets m_Instance,
        // which is returned just below.
        object->AddComponent<VibrationManager>();
    }
    return m_Instance.Get();
}

void VibrationManager::Awake() {
    // A second component takes its whole object with it, including anything else attached there,
    // and returns before it can replace the registered one.
    if (m_Instance && m_Instance.Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    m_Instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void VibrationManager::OnDestroy() {
    // The duplicate turned away in Awake comes through here as well; without this test it would
    // clear the reference to the surviving instance.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void VibrationManager::Play(HapticPreset preset, std::string_view logText) const {
    // With vibration off there is no log line either, even when debugging is on.
    if (!Registry::VibrationEnabled()) return;
    engine::Services::Haptics().Play(preset);
    if (m_DebugEnabled) engine::Debug::Log(logText);
}

// The x2 and x4 endings belong to the texts only: each call plays its preset once.
void VibrationManager::VibrateConfetti() {
    Play(HapticPreset::HeavyImpact, "VibrateConfetti-HeavyImpactx2");
}
void VibrationManager::VibrateCollectCoin() {
    Play(HapticPreset::HeavyImpact, "VibrateCollectCoin-HeavyImpact");
}
void VibrationManager::VibrateLevelPass() {
    Play(HapticPreset::HeavyImpact, "VibrateLevelPass-HeavyImpactx4");
}
void VibrationManager::HapticDoughPress() {
    Play(HapticPreset::SoftImpact, "HapticDoughPress-SoftImpact");
}
void VibrationManager::HapticBurn() {
    Play(HapticPreset::SoftImpact, "HapticBurn-SoftImpact");
}
void VibrationManager::HapticFall() {
    Play(HapticPreset::LightImpact, "HapticFall-LightImpact");
}
void VibrationManager::HapticStolen() {
    Play(HapticPreset::HeavyImpact, "HapticStolen-HeavyImpact");
}
void VibrationManager::HapticClaimMultiplier() {
    Play(HapticPreset::MediumImpact, "HapticClaimMultiplier-MediumImpact");
}
// Uses the same preset as VibrateCollectCoin, so only the log text tells the two apart.
void VibrationManager::HapticCollect() {
    Play(HapticPreset::HeavyImpact, "HapticCollect-HeavyImpact");
}
void VibrationManager::HapticCustomerUpgrade() {
    Play(HapticPreset::HeavyImpact, "HapticCustomerUpgrade-HeavyImpact");
}
void VibrationManager::HapticThin() {
    Play(HapticPreset::LightImpact, "HapticThin-LightImpact");
}
void VibrationManager::HapticThick() {
    Play(HapticPreset::MediumImpact, "HapticThick-MediumImpact");
}
void VibrationManager::HapticTomato() {
    Play(HapticPreset::MediumImpact, "HapticTomato-MediumImpact");
}
void VibrationManager::HapticPizzaSaver() {
    Play(HapticPreset::MediumImpact, "HapticPizzaSaver-MediumImpact");
}
void VibrationManager::HapticAddMaterials() {
    Play(HapticPreset::MediumImpact, "HapticAddMaterials-MediumImpact");
}
void VibrationManager::HapticObstacle() {
    Play(HapticPreset::HeavyImpact, "HapticObstacle-HeavyImpact");
}
void VibrationManager::HapticCook() {
    Play(HapticPreset::MediumImpact, "HapticCook-MediumImpact");
}
void VibrationManager::HapticDeliver() {
    Play(HapticPreset::MediumImpact, "HapticDeliver-MediumImpact");
}
// Lighter than VibrateLevelPass, which plays the heavy preset.
void VibrationManager::HapticLevelEnd() {
    Play(HapticPreset::LightImpact, "HapticLevelEnd-LightImpact");
}

}  // namespace game
