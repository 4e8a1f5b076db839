/*
 * Builds each tween from a getter, a setter, an end value and a duration, so the start value is
 * read from the target itself.
 */
#include "game/services/TweenHelper.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Tween TweenHelper::DOTimeScale(float endValue, float duration) {
    return engine::Tweens::To([] { return engine::Time::TimeScale(); },
                              [](float value) { engine::Time::SetTimeScale(value); }, endValue, duration);
}

engine::Tween TweenHelper::DoFontSize(engine::Text& target, float endValue, float duration) {
    // Both lambdas hold this reference, not the raw pointer: once the text is destroyed they read
    // 0 and write nothing.
    engine::Ref<engine::Text> text(&target);
    return engine::Tweens::To([text] { return text ? text->GetFontSize() : 0.0f; },
                              [text](float value) {
                                  if (text) text->SetFontSize(value);
                              },
                              endValue, duration, &target);
}

}  // namespace game
