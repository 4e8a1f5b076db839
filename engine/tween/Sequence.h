#pragma once
// A handle to a tween of kind sequence: a timeline that drives the tweens put into it (they no
// longer run on their own and die with it). Build it fully before it first advances or is nested
// in another sequence.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the item added last (tween, interval or callback).
    Sequence& Join(Tween tween);
    Sequence& Insert(float atTime, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    // The tween setters, returning the sequence so building can go on.
    Sequence& SetEase(Ease ease);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& SetUpdate(bool ignoreTimeScale);
    Sequence& SetTarget(const Object& target);

private:
    friend class Tweens;
    explicit Sequence(TweenId id) : Tween(id) {}
};

}  // namespace engine
