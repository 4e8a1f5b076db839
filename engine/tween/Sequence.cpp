/*
 * Builds a timeline through calls that return the sequence itself, so they can be chained. A
 * building call first looks up the live record with Record, which also hands back the manager; if
 * the sequence has ended, it logs kNotActive and changes nothing. Tweens and callbacks go to
 * TweenManager::AddItem, which does the remaining checks and the placing, while an interval only
 * moves the end of the record. The setters forward to Tween and differ just in their return type.
 */
#include "engine/tween/Sequence.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

constexpr const char* kNotActive = "Sequence: the sequence is no longer active";

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    TweenManager* m = nullptr;
    if (TweenRecord* s = Record(&m))
        m->AddItem(m_Id, s->duration, tween.GetId(), {});
    else
        Debug::LogError(kNotActive);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenManager* m = nullptr;
    // AddItem and AppendInterval keep seqLastStart: after a 2 s tween is appended at 3, a joined
    // one also lands at 3, though the end is now 5.
    if (TweenRecord* s = Record(&m))
        m->AddItem(m_Id, s->seqLastStart, tween.GetId(), {});
    else
        Debug::LogError(kNotActive);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    TweenManager* m = nullptr;
    if (Record(&m))
        m->AddItem(m_Id, atTime, tween.GetId(), {});
    else
        Debug::LogError(kNotActive);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = nullptr;
    TweenRecord* s = Record(&m);
    if (!s) {
        Debug::LogError(kNotActive);
        return *this;
    }
    // The negated comparison refuses NaN as well, which would otherwise spread through duration to
    // the items appended later.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Debug::LogError("Sequence: an interval must be a finite number >= 0");
        return *this;
    }
    if (!m->CanAddTo(*s)) return *this;
    // The gap counts as the last item: with duration 3, an interval of 1 gives start 3 and end 4.
    // The old end has to be saved before it moves.
    s->seqLastStart = s->duration;
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenManager* m = nullptr;
    TweenRecord* s = Record(&m);
    if (!s) {
        Debug::LogError(kNotActive);
    } else if (!callback) {
        // Refused here because AddItem would take an empty callback for a tween and look up a
        // blank id.
        Debug::LogError("Sequence: AppendCallback needs a callback");
    } else {
        m->AddItem(m_Id, s->duration, {}, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    TweenManager* m = nullptr;
    if (!Record(&m)) {
        Debug::LogError(kNotActive);
    } else if (!callback) {
        Debug::LogError("Sequence: InsertCallback needs a callback");
    } else {
        m->AddItem(m_Id, atTime, {}, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}

Sequence& Sequence::SetUpdate(bool ignoreTimeScale) {
    Tween::SetUpdate(ignoreTimeScale);
    return *this;
}

Sequence& Sequence::SetTarget(const Object& target) {
    Tween::SetTarget(target);
    return *this;
}

}  // namespace engine
