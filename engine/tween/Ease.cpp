/*
 * Evaluates the easing curves that the header does not inline, and gives every curve a printable
 * name. EvaluateEase answers t at or beyond 0 and 1 itself and calls Curved only for points
 * strictly between, so the formulas here need not hit the ends exactly. A polynomial or sine curve
 * passed to Curved goes back to EvaluateEase.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42. The InOut form
// halves its output, so it uses a larger constant to reach about the same depth.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, each with its low point raised further. As n equals d * d,
// they meet at 1: the first ends at n / (d * d) = 1, and the second starts 0.5 / d from its
// centre, giving 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ease_detail::Curved(Ease ease, float t) {
    switch (ease) {
        case Ease::InExpo:
            // At t = 0 this would give 2^-10, about 0.001, not 0.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InCirc:
            // The circular roots need t within [0, 1]; outside it their argument can turn negative
            // and the result NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            const float w = u - 2.0f;
            return 0.5f * (w * w * ((kBackInOut + 1.0f) * w + kBackInOut) + 2.0f);
        }
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case Ease::InOutElastic: {
            // Both halves share this sine. At t = 0.5 it is sin(-pi / 2) = -1, so each half gives
            // 0.5 and they join without a jump.
            const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
            return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * s
                            : 0.5f * std::exp2(10.0f - 20.0f * t) * s + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the bounce at double speed and half height, mirrored in the first: t
            // = 0.25 gives 0.5 * (1 - OutBounce(0.5)), about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        default:
            // Linear, the polynomials and the sines: the inline curves.
            return EvaluateEase(ease, t);
    }
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease entry for entry; a new curve needs
    // its name at the same position.
    static constexpr std::array<const char*, kEaseCount> kNames = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    const int i = int(ease);
    return i >= 0 && i < kEaseCount ? kNames[size_t(i)] : "?";
}

}  // namespace engine
