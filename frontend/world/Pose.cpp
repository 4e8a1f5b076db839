/*
 * Sorts animator state names into a few kinds of motion and computes each motion as a matrix from
 * normalized time alone. Classify picks the kind by parts of the name, and Evaluate builds the
 * offset that a caller multiplies onto the object's own matrix.
 */
#include "frontend/world/Pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace frontend {
namespace {

bool Has(std::string_view state, std::string_view part) {
    return state.find(part) != std::string_view::npos;
}

glm::mat4 Move(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}
glm::mat4 Turn(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

}  // namespace

Pose::Kind Pose::Classify(std::string_view state) {
    // The first match wins, so the order matters: a name with both "Dance" and "Idle" is a dance.
    // "Get" must match whole, so longer names that merely contain it fall through.
    if (Has(state, "Dance")) return Kind::Dance;
    if (Has(state, "Thumb")) return Kind::ThumbsUp;
    if (Has(state, "Grab") || state == "Get") return Kind::Reach;
    if (Has(state, "Catch")) return Kind::Lean;
    if (Has(state, "Positive") || Has(state, "Cheer")) return Kind::Cheer;
    if (Has(state, "Negative") || Has(state, "Upset") || Has(state, "Shake")) return Kind::Shake;
    if (Has(state, "Progress")) return Kind::Cheer;
    if (Has(state, "Idle") || Has(state, "Sit")) return Kind::Idle;
    return Kind::None;
}

glm::mat4 Pose::Evaluate(Kind kind, float normalizedTime) {
    const float t = std::max(normalizedTime, 0.0f);
    // Looping poses use the fraction and one-shot ones the clamped time: at 2.25 loop is 0.25 and
    // once is 1, where the sines are back at about zero.
    const float loop = t - std::floor(t);
    const float once = std::min(t, 1.0f);
    const float tau = glm::two_pi<float>();
    const float pi = glm::pi<float>();
    switch (kind) {
        case Kind::None:
            return glm::mat4(1.0f);
        case Kind::Idle:
            // A slow breath.
            return Move(0.0f, 0.02f * std::sin(tau * loop), 0.0f);
        case Kind::Dance:
            return Move(0.0f, 0.12f * std::fabs(std::sin(tau * loop * 2.0f)), 0.0f) *
                   Turn(30.0f * std::sin(tau * loop), {0.0f, 1.0f, 0.0f}) *
                   Turn(12.0f * std::sin(tau * loop * 2.0f), {0.0f, 0.0f, 1.0f});
        case Kind::ThumbsUp:
            return Move(0.0f, 0.1f * std::sin(pi * once), 0.0f) *
                   Turn(-35.0f * std::sin(pi * once), {1.0f, 0.0f, 0.0f});
        case Kind::Reach:
            return Move(0.0f, -0.45f * std::sin(pi * once), 0.0f);
        case Kind::Lean:
            return Turn(25.0f * std::sin(pi * once), {1.0f, 0.0f, 0.0f});
        case Kind::Cheer:
            return Move(0.0f, 0.18f * std::fabs(std::sin(pi * once * 2.0f)), 0.0f);
        case Kind::Shake:
            // Three swings that die out: at once = 1/12 the sine peaks and the turn is 14 * 11/12,
            // about 12.8 degrees.
            return Turn(14.0f * std::sin(tau * once * 3.0f) * (1.0f - once), {0.0f, 1.0f, 0.0f});
    }
    return glm::mat4(1.0f);
}

}  // namespace frontend
