#pragma once
// Easing curves for tweens: pure functions of progress, no state. Every curve maps 0 to 0 and
// 1 to 1 exactly; Back and Elastic overshoot in between.
#include <array>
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

// `t` is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace engine
