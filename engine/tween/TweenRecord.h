#pragma once
// The TweenManager's per-slot storage: hot playback data in TweenRecord, callbacks and sequence
// items in TweenExtras. Internal to the tween facility; game code holds Tween handles.
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

// A rotation tween keeps its ends in the record's vec4s as (x, y, z, w).
inline glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

enum class TweenKind : uint8_t {
    Value,  // through the getter/setter pair (or from a fixed start)
    Float,  // the same, one float wide
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    Scale,
    Sequence,
};

// How the frame loop plays a tween: not at all (paused, or driven by its sequence), through the
// general path (unscaled time), or straight down its kind's own path (kLaneKinds + kind).
inline constexpr uint8_t kLaneSkip = 0;
inline constexpr uint8_t kLaneUnscaled = 1;
inline constexpr uint8_t kLaneKinds = 2;

struct TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    TweenKind kind = TweenKind::Value;
    uint8_t lane = kLaneSkip;  // from kind, parent, paused and ignoreTimeScale: Relane() on change
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    uint8_t axis = 0;  // axis tweens
    bool hasGetter = false;
    bool started = false;  // start value read (sequences: playback begun)
    bool paused = false;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool hasOnUpdate = false;
    bool completing = false;     // its final step is running: a callback there cannot complete it again
    bool quiet = false;          // completed without inner callbacks: its items' callbacks are skipped
    bool foreignTarget = false;  // has a target other than `owner`, which is checked where written
    int loops = 1;
    float delay = 0.0f;
    float duration = 0.0f;  // one loop; a sequence's timeline length
    double time = 0.0;      // since it was first advanced, delay included
    Handle target;
    Handle owner;  // the GameObject whose transform is written, for transform tweens
    uint32_t parent = kNoSlot;
    uint32_t targetPrev = kNoSlot;
    uint32_t targetNext = kNoSlot;
    glm::vec4 from{0.0f};  // start value (quaternions as x, y, z, w)
    glm::vec4 to{0.0f};    // end value; an offset until the start is read when relative
    // Sequences.
    double seqPos = 0.0;  // playhead within the current loop
    int64_t seqLoop = 0;
    float seqLastStart = 0.0f;

    void Relane() {
        if (parent != kNoSlot || paused)
            lane = kLaneSkip;
        else if (ignoreTimeScale)
            lane = kLaneUnscaled;
        else
            lane = uint8_t(kLaneKinds + uint8_t(kind));
    }
};

enum class ItemPhase : uint8_t { Before, Inside, After, Dead };

struct TweenRecord;

struct SequenceItem {
    TweenId child;                  // unset for callbacks
    TweenRecord* record = nullptr;  // the child's record (pool elements never move)
    float at = 0.0f;
    float length = 0.0f;  // the child's delay and all its loops
    ItemPhase phase = ItemPhase::Before;
    std::function<void()> callback;
};

struct TweenExtras {
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;
    std::function<void(float)> floatSetter;
    std::vector<SequenceItem> items;  // sorted by start time; capacity kept across reuse
};

}  // namespace engine
