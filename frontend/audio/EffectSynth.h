#pragma once
// Makes the game's sound effects in code, as mono 16-bit PCM, so the app ships no sound files.
// Stateless; each call returns a fresh buffer the caller owns. No SDL and no GL here.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace frontend {

struct PcmBuffer {
    int SampleRate = 0;
    std::vector<int16_t> Samples;  // mono

    float Seconds() const { return SampleRate > 0 ? float(Samples.size()) / float(SampleRate) : 0.0f; }
};

class EffectSynth {
public:
    static constexpr int DefaultSampleRate = 44100;
    static constexpr int MinSampleRate = 8000;
    static constexpr int MaxSampleRate = 192000;
    // Every effect peaks at this fraction of full scale, leaving headroom for overlapping plays.
    static constexpr float PeakLevel = 0.7f;

    // The effect of one clip name of content::SoundClips. None, with a log line, for another name
    // or a rate outside MinSampleRate..MaxSampleRate. The same name and rate give the same samples;
    // the noise is drawn from the engine's generator, whose state is left as it was.
    static std::optional<PcmBuffer> Make(std::string_view clipName, int sampleRate = DefaultSampleRate);
};

}  // namespace frontend
