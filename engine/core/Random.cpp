/*
 * Draws every random value from one shared four-word state. InitState expands a seed into that
 * state, NextUInt advances it, and the integer, float and vector draws are built on NextUInt, so
 * restoring a saved state repeats the same sequence.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

Random::State& S() {
    static Random::State state{{0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x85a308d3u}};
    return state;
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix(x), b = SplitMix(x);
    auto& s = S().s;
    s[0] = uint32_t(a);
    s[1] = uint32_t(a >> 32);
    s[2] = uint32_t(b);
    s[3] = uint32_t(b >> 32);
    // An all-zero state would yield zero forever, as the update only shifts, rotates and xors.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Random::NextUInt() {
    auto& s = S().s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The 64-bit difference cannot overflow, even from INT_MIN to INT_MAX. For a span of 10, limit
    // is 4294967290, so the six draws from there up are redrawn instead of favouring the
    // remainders 0 to 5.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

float Random::Value() {
    // 24 bits over [0, 2^24 - 1] so that 1.0 itself can come out.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
    // Points in the cube are redrawn until one lies in the sphere, so the number of draws used
    // varies per call.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Random::State Random::GetState() {
    return S();
}
void Random::SetState(const State& state) {
    S() = state;
}

}  // namespace engine
