#pragma once
// Plays the game's haptic presets while the player has vibration switched on. A component on its
// own scene object, created on first use; it survives scene changes, and a later one destroys itself.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Haptics.h"

namespace game {

class VibrationManager : public engine::Component {
public:
    // Creates an object named "VibrationManager" with this component when there is none; never null.
    static VibrationManager* Instance();

    // Also write each haptic's log text (set in the editor; off for an instance made on demand).
    bool DebugEnabled() const { return m_DebugEnabled; }
    void SetDebugEnabled(bool enabled) { m_DebugEnabled = enabled; }

    void VibrateConfetti();
    void VibrateCollectCoin();
    void VibrateLevelPass();
    void HapticDoughPress();
    void HapticBurn();
    void HapticFall();
    void HapticStolen();
    void HapticClaimMultiplier();
    void HapticCollect();
    void HapticCustomerUpgrade();
    void HapticThin();
    void HapticThick();
    void HapticTomato();
    void HapticPizzaSaver();
    void HapticAddMaterials();
    void HapticObstacle();
    void HapticCook();
    void HapticDeliver();
    void HapticLevelEnd();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct VibrationManagerStatics;

    void Play(engine::HapticPreset preset, std::string_view logText) const;

    static engine::Ref<VibrationManager> m_Instance;

    bool m_DebugEnabled = false;
};

}  // namespace game
