#pragma once
// Easing curves for tweens: pure functions of progress, no state. Every curve maps 0 to 0 and
// 1 to 1 exactly; Back and Elastic overshoot in between.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// "Default easing" wherever the game asks for it: every tween starts with it (sequences run
// Linear unless told otherwise).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease_detail {

inline constexpr float kPi = 3.14159265358979323846f;

// The curves kept out of line (exponential, circular, back, elastic, bounce), for t in (0, 1).
float Curved(Ease ease, float t);

// Powers by repeated multiplication, as the curves have always been worked out: std::pow would
// change their bits, and with them where tweens land.
inline float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
inline float In(float t, int n) {
    return Pow(t, n);
}
inline float Out(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
inline float InOut(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(2.0f - 2.0f * t, n) * 0.5f;
}

}  // namespace ease_detail

// The polynomial curves (the default among them), which land on 0 and 1 exactly by themselves:
// false for any other curve, `value` untouched.
[[gnu::always_inline]] inline bool EvaluatePolynomialEase(Ease ease, float t, float& value) {
    using namespace ease_detail;
    switch (ease) {
        case Ease::Linear:
            value = t;
            return true;
        case Ease::InQuad:
            value = In(t, 2);
            return true;
        case Ease::OutQuad:
            value = Out(t, 2);
            return true;
        case Ease::InOutQuad:
            value = InOut(t, 2);
            return true;
        case Ease::InCubic:
            value = In(t, 3);
            return true;
        case Ease::OutCubic:
            value = Out(t, 3);
            return true;
        case Ease::InOutCubic:
            value = InOut(t, 3);
            return true;
        case Ease::InQuart:
            value = In(t, 4);
            return true;
        case Ease::OutQuart:
            value = Out(t, 4);
            return true;
        case Ease::InOutQuart:
            value = InOut(t, 4);
            return true;
        case Ease::InQuint:
            value = In(t, 5);
            return true;
        case Ease::OutQuint:
            value = Out(t, 5);
            return true;
        case Ease::InOutQuint:
            value = InOut(t, 5);
            return true;
        default:
            return false;
    }
}

// Every curve by its formula; `t` is clamped to [0, 1]. The polynomial curves and the sine ones
// are inline: this runs for every playing tween every frame.
[[gnu::always_inline]] inline float EvaluateEase(Ease ease, float t) {
    using namespace ease_detail;
    // The formulas only come close to the ends; tweens must land on them exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (float value; EvaluatePolynomialEase(ease, t, value)) return value;
    switch (ease) {
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        default:
            break;
    }
    return Curved(ease, t);
}

// EvaluateEase for t already in [0, 1], as playback has it: only the curves that are not
// polynomial need the ends singled out.
[[gnu::always_inline]] inline float EvaluateEaseUnit(Ease ease, float t) {
    if (float value; EvaluatePolynomialEase(ease, t, value)) return value;
    return EvaluateEase(ease, t);
}

// EvaluateEaseUnit keeping each curve's last result that was not polynomial: tweens started
// together on one curve ask for the same point one after another, and those curves cost a libm
// call. A pure function of its arguments, so nothing kept can go stale.
class EaseMemo {
public:
    [[gnu::always_inline]] float EvaluateUnit(Ease ease, float t) {
        if (float value; EvaluatePolynomialEase(ease, t, value)) return value;
        if (size_t(ease) >= m_Entries.size()) return EvaluateEase(ease, t);
        Entry& e = m_Entries[size_t(ease)];
        const uint32_t bits = std::bit_cast<uint32_t>(t);
        if (bits != e.bits) {
            e.bits = bits;
            e.value = EvaluateEase(ease, t);
        }
        return e.value;
    }

private:
    // Every curve is 0 at +0, so the zeroed entries hold true results from the start.
    struct Entry {
        uint32_t bits = 0;
        float value = 0.0f;
    };
    std::array<Entry, kEaseCount> m_Entries{};
};

const char* EaseName(Ease ease);

}  // namespace engine
