#pragma once
// One sound effect as set in the editor: a clip name and its volume; an empty clip is an empty
// source. A plain value held by the component that plays it.
#include <string>

namespace game {

class SoundSource {
public:
    SoundSource() = default;
    explicit SoundSource(std::string clip, float volume = 1.0f) : Clip(std::move(clip)), Volume(volume) {}

    std::string Clip;
    float Volume = 1.0f;

    bool IsSet() const { return !Clip.empty(); }
    // From the start: a play still sounding is cut off first. Nothing for an empty source.
    void Play() const;
    void Stop() const;
};

}  // namespace game
