#pragma once
// Audio for tests: records each play with the master volume in effect at that moment. Owned by
// Services or a test. Every clip name counts as known.
#include <string>
#include <vector>

#include "engine/platform/Audio.h"

namespace engine {

class HeadlessAudio final : public AudioService {
public:
    struct Play {
        std::string Clip;
        float Volume = 1.0f;        // as asked, clamped
        float MasterVolume = 1.0f;  // in effect at the moment of the play
        bool Muted = false;
        float Audible() const { return Muted ? 0.0f : Volume * MasterVolume; }
    };

    void PlayOneShot(std::string_view clipName, float volume = 1.0f) override;
    void Stop(std::string_view clipName) override;
    float MasterVolume() const override { return m_MasterVolume; }
    void SetMasterVolume(float volume) override;
    bool IsMuted() const override { return m_Muted; }
    void SetMuted(bool muted) override { m_Muted = muted; }

    const std::vector<Play>& Plays() const { return m_Plays; }
    const std::vector<std::string>& Stops() const { return m_Stops; }
    void Clear();

private:
    std::vector<Play> m_Plays;
    std::vector<std::string> m_Stops;
    float m_MasterVolume = 1.0f;
    bool m_Muted = false;
};

}  // namespace engine
