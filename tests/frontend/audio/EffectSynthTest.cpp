// The sound effects made in code: one for each clip the game asks for, audible, unclipped, free
// of edge clicks, repeatable, and different enough from each other to tell apart.
#include "frontend/audio/EffectSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/audio/SoundClips.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace frontend {
namespace {

using content::SoundClips;

constexpr int kRate = EffectSynth::DefaultSampleRate;
// An octave apart, so each band is twice the frequency of the one before.
constexpr std::array<float, 7> kBandHz = {125.0f, 250.0f, 500.0f, 1000.0f, 2000.0f, 4000.0f, 8000.0f};
constexpr int kSegments = 6;

// Loudness as a fraction of full scale, from 0 to 1. The buffer must hold at least one sample, or
// the mean would divide zero by zero.
double Rms(const PcmBuffer& b) {
    double sum = 0.0;
    for (int16_t s : b.Samples) sum += double(s) * double(s);
    return std::sqrt(sum / double(b.Samples.size())) / 32768.0;
}

// Energy in a few octave bands (Goertzel over 1024-sample windows) and in equal time segments,
// each part normalised: the shape of the sound, not its loudness or length.
std::vector<double> Profile(const PcmBuffer& b) {
    std::vector<double> bands(kBandHz.size(), 0.0), segments(kSegments, 0.0);
    constexpr size_t kWindow = 1024;
    // Windows do not overlap, and a tail shorter than 1024 samples is left out of the bands; the
    // time segments further down still count it.
    for (size_t start = 0; start + kWindow <= b.Samples.size(); start += kWindow)
        for (size_t k = 0; k < kBandHz.size(); ++k) {
            // The band's phase step per sample: 1000 Hz at a rate of 48000 gives 2 pi / 48, a full
            // turn every 48 samples.
            const double w = 2.0 * std::numbers::pi * kBandHz[k] / b.SampleRate;
            double s1 = 0.0, s2 = 0.0;
            for (size_t i = 0; i < kWindow; ++i) {
                const double s0 = b.Samples[start + i] / 32768.0 + 2.0 * std::cos(w) * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            // The squared strength of the band follows from the last two states alone, so no phase
            // is needed, and adding it up over the windows gives the band's energy in the whole
            // sound.
            bands[k] += s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
        }
    // Multiplying before dividing keeps the index in range: of 600 samples, number 599 gives 599 *
    // 6 / 600 = 5, the last segment.
    for (size_t i = 0; i < b.Samples.size(); ++i)
        segments[i * kSegments / b.Samples.size()] += double(b.Samples[i]) * b.Samples[i];
    auto normalise = [](std::vector<double>& v) {
        double sum = 0.0;
        for (double x : v) sum += x;
        // A part with no energy stays all zero instead of turning into NaN, which would make every
        // comparison with it fail.
        for (double& x : v) x = sum > 0.0 ? x / sum : 0.0;
    };
    // Bands and segments are scaled apart so that each part sums to 1 and neither outweighs the
    // other in Distance.
    normalise(bands);
    normalise(segments);
    std::vector<double> profile = bands;
    profile.insert(profile.end(), segments.begin(), segments.end());
    profile.push_back(std::log2(b.Seconds()));  // length counts too, an octave per doubling
    return profile;
}

// Plain Euclidean distance. Both profiles must have the same length, which Profile ensures with 7
// bands, 6 segments and 1 length entry.
double Distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

class EffectSynthTest : public testing_support::EngineTest {};

TEST_F(EffectSynthTest, EveryClipIsAudibleUnclippedAndStartsAndEndsInSilence) {
    for (std::string_view clip : SoundClips::All) {
        SCOPED_TRACE(std::string(clip));
        const auto buffer = EffectSynth::Make(clip);
        ASSERT_TRUE(buffer.has_value());
        EXPECT_EQ(buffer->SampleRate, kRate);
        EXPECT_GE(buffer->Seconds(), 0.1f);
        EXPECT_LE(buffer->Seconds(), 2.0f);

        int peak = 0, atPeak = 0;
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        for (int16_t s : buffer->Samples) peak = std::max(peak, std::abs(int(s)));
        for (int16_t s : buffer->Samples) atPeak += std::abs(int(s)) >= peak - 1;
        // Peak-normalised with headroom: a clipped wave would sit flat at the top for many samples.
        EXPECT_NEAR(peak, EffectSynth::PeakLevel * 32767.0f, 2.0f);
        EXPECT_LE(atPeak, 8);
        EXPECT_GT(Rms(*buffer), 0.05);
        // 64 is about 0.2 % of full scale; a larger jump from or to silence could be heard as a
        // click.
        EXPECT_LE(std::abs(int(buffer->Samples.front())), 64);
        EXPECT_LE(std::abs(int(buffer->Samples.back())), 64);
    }
}

TEST_F(EffectSynthTest, NoTwoClipsSoundAlike) {
    // Two sounds that differ only in length still pass if one is twice as long: the log2 entry
    // alone then puts them 1.0 apart, against the 0.3 asked for.
    std::vector<std::vector<double>> profiles;
    for (std::string_view clip : SoundClips::All) profiles.push_back(Profile(*EffectSynth::Make(clip)));
    for (size_t a = 0; a < profiles.size(); ++a)
        for (size_t b = a + 1; b < profiles.size(); ++b)
            EXPECT_GT(Distance(profiles[a], profiles[b]), 0.3)
                << SoundClips::All[a] << " and " << SoundClips::All[b] << " are too alike";
}

TEST_F(EffectSynthTest, RepeatsExactlyAndLeavesTheGamesRandomSequenceAlone) {
    engine::Random::InitState(42);
    const uint32_t expected = engine::Random::NextUInt();
    // Seeded again so that the next draw should be the same number. If Make drew from the shared
    // generator, the sequence would have moved on and the comparison would fail.
    engine::Random::InitState(42);
    const auto first = EffectSynth::Make(SoundClips::Bake);
    const auto second = EffectSynth::Make(SoundClips::Bake);
    EXPECT_EQ(engine::Random::NextUInt(), expected);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Samples, second->Samples);
}

TEST_F(EffectSynthTest, HonoursTheRateAndRefusesWhatItCannotMake) {
    const auto low = EffectSynth::Make(SoundClips::Serve, 22050);
    const auto high = EffectSynth::Make(SoundClips::Serve, 48000);
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->SampleRate, 22050);
    // The rate changes the number of samples, not the duration.
    EXPECT_NEAR(low->Seconds(), high->Seconds(), 0.001f);

    engine::Debug::Reset();
    EXPECT_FALSE(EffectSynth::Make("Fanfare").has_value());
    EXPECT_TRUE(engine::Debug::Contains("Fanfare"));
    EXPECT_FALSE(EffectSynth::Make(SoundClips::Serve, 100).has_value());
    EXPECT_FALSE(EffectSynth::Make(SoundClips::Serve, 1'000'000).has_value());
    EXPECT_FALSE(EffectSynth::Make("").has_value());
}

}  // namespace
}  // namespace frontend
