/*
 * Computes sound effects from arithmetic alone. Make picks a recipe by clip name; the recipe adds
 * tones and filtered noise into a float Mix of fixed length, and Finish fades the edges, scales
 * the loudest sample to a common peak and rounds to 16 bits. Because of that scaling, gains matter
 * only relative to the other voices of the same recipe. Noise comes from the engine's shared
 * generator, reseeded for each call and restored on return, so a clip does not vary between calls
 * at the same rate.
 */
#include "frontend/audio/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/audio/SoundClips.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace frontend {
namespace {

using content::SoundClips;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Edges fade over this long so no effect starts or stops with a click.
constexpr float kEdgeFade = 0.003f;
constexpr uint64_t kNoiseSeed = 0x6b697463686e;

enum class Wave { Sine, Triangle, Soft };  // Soft: a rounded square, brighter than a sine

// One pitched voice: an exponential sweep from FromHz to ToHz over its length.
struct Tone {
    float Start = 0.0f;
    float Length = 0.1f;
    // Must not be zero, as the sweep divides by it.
    float FromHz = 440.0f;
    float ToHz = 440.0f;
    Wave Shape = Wave::Sine;
    float Gain = 1.0f;
    float Attack = 0.004f;
    // The default is long enough to leave a short voice almost level: after 0.1 s it is still at
    // exp(-0.01), about 0.99.
    float Decay = 10.0f;  // time constant of the exponential fall, seconds
    float VibratoHz = 0.0f;
    float VibratoDepth = 0.0f;  // fraction of the pitch
};

// A noise voice, band-limited by two one-pole filters; Crackle > 0 gates it into short random
// bursts (that many per second on average).
struct Noise {
    float Start = 0.0f;
    float Length = 0.1f;
    float Gain = 1.0f;
    float Attack = 0.002f;
    float Decay = 10.0f;
    float HighPassHz = 0.0f;
    float LowPassHz = 0.0f;  // 0: no low-pass
    float TremoloHz = 0.0f;
    float Crackle = 0.0f;
};

// The engine's generator, reseeded for the synthesis and put back afterwards: the game's draws
// must not depend on whether the sounds were made.
class NoiseSource {
public:
    // The member is initialised before the body runs, so the state is saved ahead of the reseed.
    NoiseSource() : m_Saved(engine::Random::GetState()) { engine::Random::InitState(kNoiseSeed); }
    ~NoiseSource() { engine::Random::SetState(m_Saved); }
    // A copy would restore the saved state a second time and rewind draws made in between.
    NoiseSource(const NoiseSource&) = delete;
    NoiseSource& operator=(const NoiseSource&) = delete;

    float Next() const { return engine::Random::Range(-1.0f, 1.0f); }
    float Unit() const { return engine::Random::Value(); }

private:
    engine::Random::State m_Saved;
};

class Mix {
public:
    // Rounds up, so a part sample still gets a place: 0.95 s at 22050 is 20947.5, hence 20948
    // samples.
    Mix(float seconds, int rate) : m_Rate(rate), m_Samples(size_t(std::ceil(seconds * float(rate))), 0.0f) {}

    void Add(const Tone& tone) {
        float phase = 0.0f;
        const float ratio = tone.ToHz / tone.FromHz;
        ForEach(tone.Start, tone.Length, [&](size_t i, float t) {
            // Equal times multiply the pitch by equal factors, which sounds like an even climb.
            // From 500 to 1400 Hz the ratio is 2.8, so halfway the pitch is 500 * sqrt(2.8), about
            // 837 Hz, not the mean of 950.
            float hz = tone.FromHz * std::pow(ratio, t / tone.Length);
            if (tone.VibratoDepth > 0.0f)
                hz *= 1.0f + tone.VibratoDepth * std::sin(kTwoPi * tone.VibratoHz * t);
            // The phase is summed sample by sample, because computing it from the current pitch
            // and time would make it jump as the pitch moves. Wrapping it keeps the float small
            // and precise.
            phase = std::fmod(phase + kTwoPi * hz / float(m_Rate), kTwoPi);
            m_Samples[i] += tone.Gain * Envelope(t, tone.Attack, tone.Decay) * Shape(tone.Shape, phase);
        });
    }

    void Add(const Noise& noise, const NoiseSource& source) {
        // A coefficient of 1 makes both low-pass stages copy their input, and a high coefficient
        // of 0 keeps highState at zero, so a filter left at 0 Hz changes nothing.
        const float low = noise.LowPassHz > 0.0f ? Coefficient(noise.LowPassHz) : 1.0f;
        const float high = noise.HighPassHz > 0.0f ? Coefficient(noise.HighPassHz) : 0.0f;
        const int burst = std::max(1, m_Rate / 500);  // 2 ms
        // Two low-pass stages: one alone lets too much hiss through a dark sound.
        float lowState = 0.0f, lowState2 = 0.0f, highState = 0.0f;
        int open = 0;
        ForEach(noise.Start, noise.Length, [&](size_t i, float t) {
            // Each stage moves a fraction of the way towards its input. The high-pass is the
            // signal minus its own slow average, subtracted where the sample is written. The
            // filters run on while the gate is shut, so a burst opens onto noise already in
            // motion.
            lowState += low * (source.Next() - lowState);
            lowState2 += low * (lowState - lowState2);
            highState += high * (lowState2 - highState);
            float gate = 1.0f;
            if (noise.Crackle > 0.0f) {
                // The chance is tried only while the gate is shut, so bursts never overlap. At
                // 44100 samples a second a Crackle of 180 gives about 0.004 per sample, and a
                // burst lasts 88 samples.
                if (open == 0 && source.Unit() < noise.Crackle / float(m_Rate)) open = burst;
                gate = open > 0 ? 1.0f : 0.0f;
                open = std::max(0, open - 1);
            }
            // Swings the level between 0 and 1, starting from one half.
            if (noise.TremoloHz > 0.0f) gate *= 0.5f + 0.5f * std::sin(kTwoPi * noise.TremoloHz * t);
            m_Samples[i] +=
                noise.Gain * gate * Envelope(t, noise.Attack, noise.Decay) * (lowState2 - highState);
        });
    }

    PcmBuffer Finish() const {
        std::vector<float> out = m_Samples;
        // About 132 samples at 44100. The cap at half the length keeps the two fades from
        // overlapping in a very short buffer.
        const size_t fade = std::min(out.size() / 2, size_t(kEdgeFade * float(m_Rate)));
        for (size_t i = 0; i < fade; ++i) {
            const float k = float(i) / float(fade);
            out[i] *= k;
            out[out.size() - 1 - i] *= k;
        }
        // Measured after the fade, so a peak that the fade has lowered does not hold the rest
        // down.
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, std::abs(s));
        PcmBuffer buffer;
        buffer.SampleRate = m_Rate;
        buffer.Samples.reserve(out.size());
        // Silence gets a scale of 0 instead of a division by zero. PeakLevel must not go above 1,
        // or the loudest samples could leave the 16-bit range.
        const float scale = peak > 0.0f ? EffectSynth::PeakLevel * 32767.0f / peak : 0.0f;
        for (float s : out) buffer.Samples.push_back(int16_t(std::lround(s * scale)));
        return buffer;
    }

private:
    // Visits the samples of one voice, with time counted from the voice's own start. A voice
    // running past the end of the mix is cut there, and one starting beyond it adds nothing.
    template <class F>
    void ForEach(float start, float length, F&& sample) {
        const size_t first = size_t(start * float(m_Rate));
        const size_t last = std::min(m_Samples.size(), size_t((start + length) * float(m_Rate)));
        for (size_t i = first; i < last; ++i) sample(i, float(i - first) / float(m_Rate));
    }

    // The fall begins together with the rise, so a slow attack never reaches full level: with
    // attack 0.08 and decay 0.1 the top is exp(-0.8), about 0.45.
    static float Envelope(float t, float attack, float decay) {
        const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
        return rise * std::exp(-t / decay);
    }

    static float Shape(Wave wave, float phase) {
        switch (wave) {
            case Wave::Sine:
                return std::sin(phase);
            case Wave::Triangle:
                // The arcsine of a sine runs in straight lines between -pi/2 and pi/2; the factor
                // brings that to -1 to 1.
                return 2.0f / std::numbers::pi_v<float> * std::asin(std::sin(phase));
            case Wave::Soft:
                // Flattens the crests: the peak is tanh(3), about 0.995, so the level matches the
                // other shapes.
                return std::tanh(3.0f * std::sin(phase));
        }
        return 0.0f;
    }

    // The share of the distance a one-pole filter covers per sample: 500 Hz at 44100 gives 1 -
    // exp(-0.071), about 0.069. It stays between 0 and 1 for any positive frequency.
    float Coefficient(float hz) const { return 1.0f - std::exp(-kTwoPi * hz / float(m_Rate)); }

    int m_Rate;
    std::vector<float> m_Samples;
};

// A rising major arpeggio with a soft octave on each note.
PcmBuffer Success(int rate) {
    Mix mix(0.95f, rate);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // Each note rings on under the following ones. The last starts at 0.27 s and ends at 0.87
        // s, inside the 0.95 s mix; more or longer notes need a longer mix.
        const float start = 0.09f * float(i);
        mix.Add(Tone{.Start = start, .Length = 0.6f, .FromHz = notes[i], .ToHz = notes[i], .Decay = 0.22f});
        mix.Add(Tone{.Start = start,
                     .Length = 0.6f,
                     .FromHz = 2.0f * notes[i],
                     .ToHz = 2.0f * notes[i],
                     .Gain = 0.3f,
                     .Decay = 0.12f});
    }
    return mix.Finish();
}

// A sizzle: crackling mid-band noise over a low hum.
PcmBuffer Bake(int rate, const NoiseSource& noise) {
    Mix mix(0.6f, rate);
    // The layers draw from one source in turn, so changing the length or order of a layer also
    // changes the noise of those after it.
    mix.Add(Noise{.Length = 0.6f,
                  .Gain = 1.0f,
                  .Attack = 0.06f,
                  .Decay = 0.3f,
                  .HighPassHz = 900.0f,
                  .LowPassHz = 5000.0f,
                  .Crackle = 180.0f},
            noise);
    // Has no crackle, so it fills the gaps between the bursts above with a faint steady hiss.
    mix.Add(Noise{.Length = 0.6f, .Gain = 0.25f, .Attack = 0.05f, .Decay = 0.3f, .HighPassHz = 1500.0f},
            noise);
    mix.Add(
        Tone{.Length = 0.6f, .FromHz = 95.0f, .ToHz = 90.0f, .Gain = 0.2f, .Attack = 0.05f, .Decay = 0.3f});
    return mix.Finish();
}

// A quick upward blip.
PcmBuffer Collect(int rate) {
    Mix mix(0.14f, rate);
    mix.Add(Tone{.Length = 0.14f, .FromHz = 500.0f, .ToHz = 1400.0f, .Decay = 0.07f});
    // Both sweeps rise by the same factor of 2.8, which keeps this voice exactly an octave above
    // the first.
    mix.Add(Tone{.Length = 0.14f,
                 .FromHz = 1000.0f,
                 .ToHz = 2800.0f,
                 .Shape = Wave::Triangle,
                 .Gain = 0.25f,
                 .Decay = 0.05f});
    return mix.Finish();
}

// A pop: a click of noise and a falling pitch.
PcmBuffer HotdogOpener(int rate, const NoiseSource& noise) {
    Mix mix(0.2f, rate);
    // The noise has fallen to exp(-3.1), about 0.04, when it stops. Finish fades only the ends of
    // the whole mix, so a voice ending inside it must die away by its own decay.
    mix.Add(Noise{.Length = 0.025f, .Gain = 0.8f, .Attack = 0.001f, .Decay = 0.008f, .HighPassHz = 300.0f},
            noise);
    mix.Add(Tone{.Length = 0.2f, .FromHz = 900.0f, .ToHz = 170.0f, .Attack = 0.002f, .Decay = 0.06f});
    return mix.Finish();
}

// Coins ticking in a rising run; long, as it sounds while the money stack climbs.
PcmBuffer MoneyStack(int rate) {
    Mix mix(1.45f, rate);
    for (int i = 0; i < 14; ++i) {
        // Climbs from 1700 Hz to 1700 + 70 * 13 = 2610 Hz. The last tick starts at 1.3 s and ends
        // at 1.35 s, within the 1.45 s mix.
        const float hz = 1700.0f + 70.0f * float(i);
        mix.Add(Tone{.Start = 0.1f * float(i),
                     .Length = 0.05f,
                     .FromHz = hz,
                     .ToHz = hz,
                     .Shape = Wave::Soft,
                     .Gain = 0.8f,
                     .Attack = 0.001f,
                     .Decay = 0.012f});
    }
    return mix.Finish();
}

// A heavy thud with a crash of low noise.
PcmBuffer Obstacle(int rate, const NoiseSource& noise) {
    Mix mix(0.45f, rate);
    mix.Add(Tone{.Length = 0.45f, .FromHz = 140.0f, .ToHz = 45.0f, .Attack = 0.002f, .Decay = 0.14f});
    // Ends 0.15 s before the tone, leaving the low thud to ring out alone.
    mix.Add(Noise{.Length = 0.3f, .Gain = 0.9f, .Attack = 0.001f, .Decay = 0.07f, .LowPassHz = 1200.0f},
            noise);
    return mix.Finish();
}

// Two bright plinks.
PcmBuffer PizzaSaver(int rate) {
    Mix mix(0.32f, rate);
    mix.Add(Tone{.Length = 0.25f, .FromHz = 1318.5f, .ToHz = 1318.5f, .Attack = 0.002f, .Decay = 0.07f});
    // Enters while the first note still sounds and ends exactly with the mix, at 0.06 + 0.26 =
    // 0.32 s.
    mix.Add(Tone{.Start = 0.06f,
                 .Length = 0.26f,
                 .FromHz = 1975.5f,
                 .ToHz = 1975.5f,
                 .Attack = 0.002f,
                 .Decay = 0.08f});
    return mix.Finish();
}

// A soft whoomp: a swell of dark noise under a low rising tone.
PcmBuffer RegularDoughOpen(int rate, const NoiseSource& noise) {
    Mix mix(0.32f, rate);
    // An attack nearly as long as the decay makes the noise swell instead of strike.
    mix.Add(Noise{.Length = 0.32f, .Gain = 1.0f, .Attack = 0.08f, .Decay = 0.1f, .LowPassHz = 500.0f}, noise);
    mix.Add(Tone{.Length = 0.32f,
                 .FromHz = 180.0f,
                 .ToHz = 420.0f,
                 .Shape = Wave::Triangle,
                 .Gain = 0.5f,
                 .Attack = 0.05f,
                 .Decay = 0.1f});
    return mix.Finish();
}

// Cha-ching: a bright click, then two high chimes.
PcmBuffer Sell(int rate, const NoiseSource& noise) {
    Mix mix(0.6f, rate);
    mix.Add(Noise{.Length = 0.04f, .Gain = 0.7f, .Attack = 0.001f, .Decay = 0.012f, .HighPassHz = 2500.0f},
            noise);
    mix.Add(Tone{.Start = 0.04f, .Length = 0.3f, .FromHz = 2637.0f, .ToHz = 2637.0f, .Decay = 0.1f});
    mix.Add(Tone{.Start = 0.12f, .Length = 0.48f, .FromHz = 3136.0f, .ToHz = 3136.0f, .Decay = 0.17f});
    // Half the frequency of the second chime and started with it, so it adds body without being
    // heard as a third note.
    mix.Add(Tone{.Start = 0.12f,
                 .Length = 0.48f,
                 .FromHz = 1568.0f,
                 .ToHz = 1568.0f,
                 .Shape = Wave::Triangle,
                 .Gain = 0.3f,
                 .Decay = 0.15f});
    return mix.Finish();
}

// A service bell: a fundamental with quickly dying inharmonic partials.
PcmBuffer Serve(int rate) {
    Mix mix(0.85f, rate);
    mix.Add(Tone{.Length = 0.85f, .FromHz = 880.0f, .ToHz = 880.0f, .Attack = 0.001f, .Decay = 0.32f});
    // This partial and the next lie at 2.76 and 5.4 times the fundamental. The higher one dies
    // sooner, so the strike is bright and the tail close to a pure tone.
    mix.Add(Tone{
        .Length = 0.85f, .FromHz = 2428.8f, .ToHz = 2428.8f, .Gain = 0.4f, .Attack = 0.001f, .Decay = 0.14f});
    mix.Add(Tone{
        .Length = 0.85f, .FromHz = 4752.0f, .ToHz = 4752.0f, .Gain = 0.2f, .Attack = 0.001f, .Decay = 0.06f});
    return mix.Finish();
}

// A fluttering hiss of spray.
PcmBuffer Sprinkler(int rate, const NoiseSource& noise) {
    Mix mix(0.5f, rate);
    // At 24 Hz over half a second the tremolo gives twelve flutters.
    mix.Add(Noise{.Length = 0.5f,
                  .Gain = 1.0f,
                  .Attack = 0.03f,
                  .Decay = 0.25f,
                  .HighPassHz = 4000.0f,
                  .TremoloHz = 24.0f},
            noise);
    return mix.Finish();
}

// Ta-da: a short low note, then a held higher one with vibrato.
PcmBuffer ThumbsUp(int rate) {
    Mix mix(0.55f, rate);
    mix.Add(Tone{.Length = 0.12f,
                 .FromHz = 392.0f,
                 .ToHz = 392.0f,
                 .Shape = Wave::Soft,
                 .Gain = 0.6f,
                 .Decay = 0.12f});
    // Starts 0.01 s after the first note ends, so the two stay apart. The vibrato moves the pitch
    // by 1.2 percent, about 6 Hz either way.
    mix.Add(Tone{.Start = 0.13f,
                 .Length = 0.42f,
                 .FromHz = 523.25f,
                 .ToHz = 523.25f,
                 .Shape = Wave::Soft,
                 .Gain = 0.6f,
                 .Decay = 0.22f,
                 .VibratoHz = 6.0f,
                 .VibratoDepth = 0.012f});
    return mix.Finish();
}

// A swelling sweep that climbs with a wobble: the sound of getting better.
PcmBuffer Upgrade(int rate) {
    Mix mix(0.75f, rate);
    // Loudest at the end of the 0.35 s attack, near the middle of the sweep, since the attack is
    // shorter than the decay.
    mix.Add(Tone{.Length = 0.75f,
                 .FromHz = 350.0f,
                 .ToHz = 2000.0f,
                 .Shape = Wave::Triangle,
                 .Attack = 0.35f,
                 .Decay = 0.6f,
                 .VibratoHz = 9.0f,
                 .VibratoDepth = 0.03f});
    // Sweeps an octave above the first voice but without vibrato, so the wobble is heard against a
    // steady line.
    mix.Add(Tone{
        .Length = 0.75f, .FromHz = 700.0f, .ToHz = 4000.0f, .Gain = 0.25f, .Attack = 0.35f, .Decay = 0.4f});
    return mix.Finish();
}

// Crinkling paper: sparse bursts of bright noise.
PcmBuffer Paper(int rate, const NoiseSource& noise) {
    Mix mix(0.35f, rate);
    // At 70 bursts a second of 2 ms each, the gate is open less than a seventh of the time on
    // average.
    mix.Add(Noise{.Length = 0.35f,
                  .Gain = 1.0f,
                  .Attack = 0.01f,
                  .Decay = 0.2f,
                  .HighPassHz = 1500.0f,
                  .LowPassHz = 9000.0f,
                  .Crackle = 70.0f},
            noise);
    return mix.Finish();
}

}  // namespace

std::optional<PcmBuffer> EffectSynth::Make(std::string_view clipName, int sampleRate) {
    // Refused before the generator is reseeded or a buffer is sized from the rate.
    if (sampleRate < MinSampleRate || sampleRate > MaxSampleRate) {
        engine::Debug::LogError("EffectSynth: no effect at " + std::to_string(sampleRate) +
                                " samples a second");
        return std::nullopt;
    }
    // Must live until the recipe has returned. Its destructor puts the generator back on each
    // return below, including the one for an unknown name.
    const NoiseSource noise;
    const int r = sampleRate;
    if (clipName == SoundClips::Success) return Success(r);
    if (clipName == SoundClips::Bake) return Bake(r, noise);
    if (clipName == SoundClips::Collect) return Collect(r);
    if (clipName == SoundClips::HotdogOpener) return HotdogOpener(r, noise);
    if (clipName == SoundClips::MoneyStack) return MoneyStack(r);
    if (clipName == SoundClips::Obstacle) return Obstacle(r, noise);
    if (clipName == SoundClips::PizzaSaver) return PizzaSaver(r);
    if (clipName == SoundClips::RegularDoughOpen) return RegularDoughOpen(r, noise);
    if (clipName == SoundClips::Sell) return Sell(r, noise);
    if (clipName == SoundClips::Serve) return Serve(r);
    if (clipName == SoundClips::Sprinkler) return Sprinkler(r, noise);
    if (clipName == SoundClips::ThumbsUp) return ThumbsUp(r);
    if (clipName == SoundClips::Upgrade) return Upgrade(r);
    if (clipName == SoundClips::Paper) return Paper(r, noise);
    // An unknown name is logged and gives an empty result, so a new clip needs both a recipe and a
    // line in the chain above.
    engine::Debug::LogError("EffectSynth: no effect is made for the clip " + std::string(clipName));
    return std::nullopt;
}

}  // namespace frontend
