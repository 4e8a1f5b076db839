#pragma once
// Where the particles of a playing effect are: a burst thrown up and out from the effect's
// position, falling and fading over its duration. Laid out on a golden-angle spiral, so an effect
// looks the same every time it plays. A stateless helper.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

class ParticleBurst {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        float size = 0.0f;
        glm::vec4 color{1.0f};
    };

    // Particle `index` of `count`, `elapsed` seconds into an effect of `duration` (looping
    // effects wrap). `phase` turns the whole spiral so neighbouring effects differ.
    static Particle At(int index, int count, float elapsed, float duration, const glm::vec3& origin,
                       const glm::vec4& color, float phase);
};

}  // namespace frontend
