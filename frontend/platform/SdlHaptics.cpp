#include "frontend/platform/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"

namespace frontend {
namespace {

Uint16 Motor(float strength) {
    return Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

std::unique_ptr<SdlHaptics> SdlHaptics::Create() {
    std::unique_ptr<SdlHaptics> haptics(new SdlHaptics());
    // Apart, so a machine without haptics support still gets controller rumble.
    for (Uint32 subsystem : {Uint32(SDL_INIT_GAMECONTROLLER), Uint32(SDL_INIT_HAPTIC)}) {
        if (SDL_InitSubSystem(subsystem) == 0)
            haptics->m_Subsystems |= subsystem;
        else
            engine::Debug::LogWarning(std::string("Haptics: an SDL subsystem could not start: ") +
                                      SDL_GetError());
    }
    if (!haptics->OpenDevice())
        engine::Debug::Log("Haptics: no rumbling controller or haptic device; haptic presets play nothing");
    return haptics;
}

SdlHaptics::~SdlHaptics() {
    Close();
    if (m_Subsystems) SDL_QuitSubSystem(m_Subsystems);
}

RumblePulse SdlHaptics::Pulse(engine::HapticPreset preset) {
    switch (preset) {
        case engine::HapticPreset::LightImpact:
            return {0.0f, 0.35f, 20};
        case engine::HapticPreset::MediumImpact:
            return {0.4f, 0.6f, 35};
        case engine::HapticPreset::HeavyImpact:
            return {0.9f, 0.9f, 55};
        case engine::HapticPreset::SoftImpact:
            // The low motor alone, longer: a dull push rather than a tap.
            return {0.5f, 0.0f, 70};
    }
    return {};
}

bool SdlHaptics::OpenDevice() {
    m_JoystickCount = (m_Subsystems & SDL_INIT_GAMECONTROLLER) ? SDL_NumJoysticks() : 0;
    for (int i = 0; i < m_JoystickCount; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller)) {
            m_Controller = controller;
            const char* name = SDL_GameControllerName(controller);
            engine::Debug::Log(std::string("Haptics: rumble through the controller ") +
                               (name ? name : "(unnamed)"));
            return true;
        }
        SDL_GameControllerClose(controller);
    }
    const int haptics = (m_Subsystems & SDL_INIT_HAPTIC) ? SDL_NumHaptics() : 0;
    for (int i = 0; i < haptics; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            m_Haptic = haptic;
            const char* name = SDL_HapticName(i);
            engine::Debug::Log(std::string("Haptics: rumble through ") + (name ? name : "an unnamed device"));
            return true;
        }
        SDL_HapticClose(haptic);
    }
    return false;
}

void SdlHaptics::Close() {
    if (m_Controller) SDL_GameControllerClose(m_Controller);
    if (m_Haptic) SDL_HapticClose(m_Haptic);
    m_Controller = nullptr;
    m_Haptic = nullptr;
}

void SdlHaptics::Play(engine::HapticPreset preset) {
    const RumblePulse pulse = Pulse(preset);
    if (m_Controller)
        SDL_GameControllerRumble(m_Controller, Motor(pulse.Low), Motor(pulse.High),
                                 Uint32(pulse.Milliseconds));
    else if (m_Haptic)
        SDL_HapticRumblePlay(m_Haptic, std::max(pulse.Low, pulse.High), Uint32(pulse.Milliseconds));
}

void SdlHaptics::Pump() {
    if (!(m_Subsystems & SDL_INIT_GAMECONTROLLER)) return;
    if (m_Controller && !SDL_GameControllerGetAttached(m_Controller)) {
        Close();
        engine::Debug::Log("Haptics: the controller was unplugged; haptic presets play nothing");
    }
    if (IsSupported()) return;
    // The count follows plugging once the app pumps SDL's events; only a change is worth a search.
    if (SDL_NumJoysticks() != m_JoystickCount) OpenDevice();
}

bool InstallSdlHaptics() {
    std::unique_ptr<SdlHaptics> haptics = SdlHaptics::Create();
    const bool supported = haptics->IsSupported();
    engine::Services::SetHaptics(std::move(haptics));
    return supported;
}

}  // namespace frontend
