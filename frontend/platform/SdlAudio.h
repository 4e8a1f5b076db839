#pragma once
// The app's sound: the game's effects, made in code at start-up, played through SDL_mixer. Owned
// by engine::Services once installed; it opens SDL's audio on creation and closes it when
// destroyed, so replace it (or reset the services) before SDL_Quit.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Audio.h"

struct Mix_Chunk;

namespace frontend {

class SdlAudio final : public engine::AudioService {
public:
    // Never null. Without an audio device the service stays muted for good (one log line) and
    // every call is accepted and ignored.
    static std::unique_ptr<SdlAudio> Create();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOneShot(std::string_view clipName, float volume = 1.0f) override;
    void Stop(std::string_view clipName) override;
    float MasterVolume() const override { return m_MasterVolume; }
    void SetMasterVolume(float volume) override;
    bool IsMuted() const override { return m_Muted; }
    void SetMuted(bool muted) override;

    // False when no device could be opened and nothing is ever heard.
    bool HasDevice() const { return m_Open; }
    // Clips in playback now (tests and the overlay).
    int PlayingCount(std::string_view clipName) const;

private:
    struct Clip {
        std::vector<uint8_t> Data;  // in the device's format; the chunk points into it
        Mix_Chunk* Chunk = nullptr;
    };

    SdlAudio() = default;
    bool Open();
    bool MakeClips();
    void ApplyMasterVolume() const;

    std::map<std::string, Clip, std::less<>> m_Clips;
    float m_MasterVolume = 1.0f;
    bool m_Muted = false;
    bool m_SubsystemStarted = false;
    bool m_Open = false;
    bool m_ReportedNoChannel = false;
};

// Installs an SdlAudio into engine::Services, keeping the master volume and mute of the service
// it replaces; false when no device could be opened (the game then runs muted).
bool InstallSdlAudio();

}  // namespace frontend
