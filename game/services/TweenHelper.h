#pragma once
// Two tween shortcuts: the game's global time scale and a text's font size. Stateless; the
// tweens belong to the engine's tween manager and are handed back for loops, easing or delays.
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

class TweenHelper {
public:
    TweenHelper() = delete;

    // From the current time scale to `endValue` over `duration` seconds.
    static engine::Tween DOTimeScale(float endValue, float duration);
    // From the text's current font size; the tween dies with the text.
    static engine::Tween DoFontSize(engine::Text& target, float endValue, float duration);
};

}  // namespace game
