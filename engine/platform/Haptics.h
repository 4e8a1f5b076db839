#pragma once
// The device's haptics facility: a few fixed presets. Owned by Services; the player's vibration
// switch is the game's business, not this service's.
#include <string_view>

namespace engine {

enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact, SoftImpact };

constexpr std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    return "Unknown";
}

class HapticsService {
public:
    virtual ~HapticsService() = default;
    // Does nothing on a device without haptics.
    virtual void Play(HapticPreset preset) = 0;
    virtual bool IsSupported() const = 0;
    virtual void Pump() {}
};

}  // namespace engine
