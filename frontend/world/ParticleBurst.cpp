/*
 * Computes one particle's place, size and colour directly from its index and the elapsed time, so
 * no state is carried between frames.
 */
#include "frontend/world/ParticleBurst.h"

#include <algorithm>
#include <cmath>

namespace frontend {

ParticleBurst::Particle ParticleBurst::At(int index, int count, float elapsed, float duration,
                                          const glm::vec3& origin, const glm::vec4& color, float phase) {
    constexpr float kGoldenAngle = 2.39996323f;
    const float life = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // The first of several particles gets rise 1, straight up; the last gets rise 0.55 and out
    // about 0.84.
    const float share = count > 1 ? float(index) / float(count - 1) : 0.5f;
    const float azimuth = phase + kGoldenAngle * float(index);
    // Steep in the middle of the spiral, flatter at its end.
    const float rise = 0.55f + 0.45f * (1.0f - share);
    const float out = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
    const glm::vec3 direction(out * std::cos(azimuth), rise, out * std::sin(azimuth));
    const float speed = 1.6f + 0.9f * std::fmod(float(index) * 0.618034f, 1.0f);
    const float t = life * duration;
    Particle p;
    // The direction has unit length, so speed is in units a second; the pull down grows with t
    // squared.
    p.position = origin + direction * speed * t + glm::vec3(0.0f, -2.2f * t * t, 0.0f);
    p.size = 0.05f + 0.1f * (1.0f - life);
    p.color = glm::vec4(glm::vec3(color), color.a * (1.0f - life));
    return p;
}

}  // namespace frontend
