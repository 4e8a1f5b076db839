/*
 * Turns calls on a handle into changes of the tween's record. Each call looks the record up afresh
 * through Record and does nothing, or answers with false or 0, when the tween is gone. Setters
 * write the record directly, or the callbacks in the manager's extras, and call Relane where the
 * change can affect which path the frame loop takes. Ending a tween is left to the manager, since
 * that may run callbacks and free the slot.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Timing is fixed once a tween is placed on a sequence's timeline or has begun.
bool TimingLocked(const TweenRecord& r, const char* what) {
    if (r.parent != kNoSlot) {
        Debug::LogWarning(std::string("Tween: ") + what + " ignored: the tween is inside a sequence");
        return true;
    }
    // A tween still waiting in its delay has not started, but its time has moved, so both are
    // tested.
    if (r.started || r.time > 0.0) {
        Debug::LogWarning(std::string("Tween: ") + what + " ignored: the tween has already started");
        return true;
    }
    return false;
}

}  // namespace

// The manager is handed out even when the record is gone, so callers must test the returned
// pointer before using either.
TweenRecord* Tween::Record(TweenManager** manager) const {
    if (!Engine::Exists()) return nullptr;
    TweenManager& m = Engine::Get().GetTweens();
    if (manager) *manager = &m;
    return m.Find(m_Id);
}

Tween& Tween::SetEase(Ease ease) {
    // No lock and no Relane: the ease is read at each step, so a change in mid-play takes effect
    // from the next one.
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenRecord* r = Record();
    if (!r) return *this;
    // The negated test catches NaN along with negative values.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Debug::LogError("Tween: a delay must be a finite number >= 0, using 0");
        seconds = 0.0f;
    }
    if (!TimingLocked(*r, "SetDelay")) {
        r->delay = seconds;
        r->Relane();
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenRecord* r = Record();
    if (!r) return *this;
    if (loops < -1) {
        Debug::LogError("Tween: loops must be -1 (forever) or more, using -1");
        loops = -1;
    }
    if (loops == 0) loops = 1;
    // AddItem has already worked out the item's length from the loops, so a later change would put
    // the timeline out of step. A top-level tween may change its loops even while playing.
    if (r->parent != kNoSlot) {
        Debug::LogWarning("Tween: SetLoops ignored: the tween is inside a sequence");
        return *this;
    }
    r->loops = loops;
    r->loopType = type;
    r->Relane();
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenManager* m = nullptr;
    if (Record(&m)) m->Extras(m_Id.slot).onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TweenManager* m = nullptr;
    if (TweenRecord* r = Record(&m)) {
        // The flag must be taken before the callback is moved away below. It lets a step skip the
        // extras when there is nothing to call.
        r->hasOnUpdate = static_cast<bool>(callback);
        r->Relane();
        m->Extras(m_Id.slot).onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (TweenRecord* r = Record()) {
        r->ignoreTimeScale = ignoreTimeScale;
        // The frame loop reads ignoreTimeScale only on its General lane, so the lane has to be
        // chosen again.
        r->Relane();
    }
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    TweenManager* m = nullptr;
    if (Record(&m)) m->SetTarget(m_Id.slot, target.GetHandle());
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenRecord* r = Record();
    if (!r) return *this;
    if (r->kind == TweenKind::Sequence) {
        Debug::LogWarning("Tween: SetRelative has no meaning for a sequence");
    } else if (r->started) {
        // By then Capture has already turned the offset into an end value.
        Debug::LogWarning("Tween: SetRelative ignored: the tween has already started");
    } else {
        r->relative = relative;
    }
    return *this;
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && !r->paused;
}

bool Tween::IsSequence() const {
    const TweenRecord* r = Record();
    return r && r->kind == TweenKind::Sequence;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.0f;
    // With delay 1, duration 2 and 3 loops, time 6 gives 5 s over all loops and fmod(5, 2) = 1 s
    // within the current one.
    double elapsed = std::max(0.0, r->time - r->delay);
    if (r->loops >= 0) elapsed = std::min(elapsed, double(r->duration) * r->loops);
    if (includeLoops || r->duration <= 0.0f) return float(elapsed);
    // At the very end fmod would give 0; the last loop is reported as fully played instead.
    if (r->loops >= 0 && elapsed >= double(r->duration) * r->loops) return r->duration;
    return float(std::fmod(elapsed, double(r->duration)));
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.0f;
    if (!includeLoops) return r->duration;
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return r->duration * float(r->loops);
}

void Tween::Kill(bool complete) {
    TweenManager* m = nullptr;
    if (Record(&m)) m->KillTween(m_Id, complete);
}

void Tween::Complete(bool withCallbacks) {
    TweenManager* m = nullptr;
    if (Record(&m)) m->CompleteTween(m_Id, withCallbacks);
}

void Tween::Pause() {
    TweenRecord* r = Record();
    if (!r) return;
    if (r->parent != kNoSlot) {
        Debug::LogWarning("Tween: Pause ignored: the tween is driven by its sequence");
    } else {
        r->paused = true;
        // Update does not look at paused itself; it sees the pause only through the lane.
        r->Relane();
    }
}

void Tween::Play() {
    TweenRecord* r = Record();
    if (!r) return;
    if (r->parent != kNoSlot) {
        Debug::LogWarning("Tween: Play ignored: the tween is driven by its sequence");
    } else {
        r->paused = false;
        r->Relane();
    }
}

}  // namespace engine
