#pragma once
// The engine's seedable random generator (xoshiro128**). Every random draw of the game goes
// through it, so a run replays exactly for the same seed. Reset with the engine.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // [min, max): the maximum is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // [min, max]: both ends included.
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static uint32_t NextUInt();

    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace engine
