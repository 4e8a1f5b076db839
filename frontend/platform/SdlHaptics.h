#pragma once
// The app's haptics: the four presets as rumble of a game controller or an SDL haptic device,
// nothing when neither is plugged in. Owned by engine::Services once installed; it holds the
// device it opened and closes it when destroyed (before SDL_Quit).
#include <memory>

#include "engine/platform/Haptics.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace frontend {

// Strengths 0..1 of the two rumble motors and how long they run.
struct RumblePulse {
    float Low = 0.0f;   // the heavy, low-frequency motor
    float High = 0.0f;  // the light, high-frequency motor
    int Milliseconds = 0;
};

class SdlHaptics final : public engine::HapticsService {
public:
    // Never null; looks for a device at once and again whenever the number of joysticks changes.
    static std::unique_ptr<SdlHaptics> Create();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Once per preset; the player's vibration switch is checked by the game before this.
    void Play(engine::HapticPreset preset) override;
    bool IsSupported() const override { return m_Controller || m_Haptic; }
    // Drops an unplugged device and picks up a newly plugged one.
    void Pump() override;

    static RumblePulse Pulse(engine::HapticPreset preset);

private:
    SdlHaptics() = default;
    void Close();
    bool OpenDevice();

    _SDL_GameController* m_Controller = nullptr;
    _SDL_Haptic* m_Haptic = nullptr;
    unsigned m_Subsystems = 0;  // the SDL subsystems this service started
    int m_JoystickCount = -1;
};

// Installs an SdlHaptics into engine::Services; false when no device is plugged in yet.
bool InstallSdlHaptics();

}  // namespace frontend
