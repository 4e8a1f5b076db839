#pragma once
// A lightweight handle (slot + generation) to a tween owned by the engine's TweenManager. Copy it
// freely; once the tween has completed or been killed every call is a safe no-op (queries false).
// Handles belong to the Engine that made them.
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;
struct TweenRecord;

enum class LoopType : uint8_t {
    Restart,  // each loop replays from the start
    Yoyo,     // every other loop plays backwards: 2 loops = out and back
};

struct TweenId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    friend bool operator==(TweenId, TweenId) = default;
};

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds before it starts; its start value is read when the delay is over.
    Tween& SetDelay(float seconds);
    // loops = -1: forever (never completes). 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // After each value written.
    Tween& OnUpdate(std::function<void()> callback);
    // true: advanced by unscaled time.
    Tween& SetUpdate(bool ignoreTimeScale);
    // Killed, without completing, when `target` is destroyed; found by Tweens::Kill(target).
    Tween& SetTarget(const Object& target);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    bool IsSequence() const;
    // Seconds played after the delay: across all loops, or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop's length, or all loops' (infinite for endless loops). Delay excluded.
    float Duration(bool includeLoops = true) const;

    // complete = jump to the end and fire OnComplete first.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: the end of its current loop) and fires OnComplete.
    // A sequence skips its inner callbacks unless asked for them.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();

    TweenId GetId() const { return m_Id; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.m_Id == b.m_Id; }

protected:
    explicit Tween(TweenId id) : m_Id(id) {}
    // The manager and the live record, or null when the tween is gone.
    TweenRecord* Record(TweenManager** manager = nullptr) const;

    TweenId m_Id;

private:
    friend class TweenManager;
    friend class Tweens;
};

}  // namespace engine
