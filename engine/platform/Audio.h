#pragma once
// Sound effects by clip name and the master volume. Owned by Services. Muting is separate from
// the volume, so unmuting brings back the volume that was set.
#include <string_view>

namespace engine {

class AudioService {
public:
    virtual ~AudioService() = default;

    // Volume 0..1 (clamped), scaled by the master volume. An unknown clip logs and plays nothing.
    virtual void PlayOneShot(std::string_view clipName, float volume = 1.0f) = 0;
    // Stops every playing instance of the clip.
    virtual void Stop(std::string_view clipName) = 0;

    virtual float MasterVolume() const = 0;
    // Clamped to 0..1; a value that is not a number is refused with a log line.
    virtual void SetMasterVolume(float volume) = 0;
    virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool muted) = 0;

    virtual void Pump() {}
};

}  // namespace engine
