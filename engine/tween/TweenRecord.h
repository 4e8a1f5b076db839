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

// Frame times are floats summed in double: whatever is due within this margin is due now, so a
// 0.5 s tween at 60 fps ends on its 30th frame.
inline constexpr double kTweenTimeEpsilon = 1e-6;

// How the frame loop plays a tween: not at all (paused, or driven by its sequence), through the
// general path (unscaled time, not started yet, or no length), or straight down its own kind's path
// (single-axis moves: one per axis). A kind's steady lane is for a tween that can only go on
// writing: looping forever, past its delay, bound to no other object, with no OnUpdate.
enum class TweenLane : uint8_t {
    Skip,
    General,
    Value,
    Float,
    Position,
    LocalPosition,
    PositionX,
    PositionY,
    PositionZ,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Rotation,
    LocalRotation,
    Scale,
    Sequence,
    SteadyValue,
    SteadyFloat,
    SteadyPosition,
    SteadyLocalPosition,
    SteadyPositionX,
    SteadyPositionY,
    SteadyPositionZ,
    SteadyLocalPositionX,
    SteadyLocalPositionY,
    SteadyLocalPositionZ,
    SteadyRotation,
    SteadyLocalRotation,
    SteadyScale,
};

inline constexpr uint8_t kSteadyLaneOffset = uint8_t(TweenLane::SteadyValue) - uint8_t(TweenLane::Value);

struct TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    TweenKind kind = TweenKind::Value;
    TweenLane lane = TweenLane::Skip;     // Relane() whenever what it is worked out from changes
    TweenLane play = TweenLane::General;  // its lane when driven by a sequence, or were it unpaused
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
    float duration = 0.0f;    // one loop; a sequence's timeline length
    double time = 0.0;        // since it was first advanced, delay included
    double endElapsed = 0.0;  // time past the delay from which it is on its last step (Relane)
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

    // Whether its steady lane fits: it never ends, runs no OnUpdate, and its delay is behind it for
    // good (the frame loop's time only grows).
    bool CanRunSteady() const { return loops < 0 && !hasOnUpdate && time > double(delay); }

    void Relane() {
        endElapsed = double(duration) * loops - kTweenTimeEpsilon;
        play = kind == TweenKind::Sequence        ? TweenLane::Sequence
               : (!started || !(duration > 0.0f)) ? TweenLane::General
                                                  : KindLane();
        if (parent != kNoSlot || paused)
            lane = TweenLane::Skip;
        else if (ignoreTimeScale)
            lane = TweenLane::General;
        else
            lane = play;
        PromoteIfSteady();
    }

    // A kind's own lane becomes its steady one once that fits.
    void PromoteIfSteady() {
        if (lane >= TweenLane::Value && lane <= TweenLane::Scale && CanRunSteady())
            lane = TweenLane(uint8_t(lane) + kSteadyLaneOffset);
    }

    TweenLane KindLane() const {
        switch (kind) {
            case TweenKind::Value:
                return TweenLane::Value;
            case TweenKind::Float:
                return TweenLane::Float;
            case TweenKind::Position:
                return TweenLane::Position;
            case TweenKind::LocalPosition:
                return TweenLane::LocalPosition;
            case TweenKind::PositionAxis:
                return TweenLane(uint8_t(TweenLane::PositionX) + (axis < 3 ? axis : 2));
            case TweenKind::LocalPositionAxis:
                return TweenLane(uint8_t(TweenLane::LocalPositionX) + (axis < 3 ? axis : 2));
            case TweenKind::Rotation:
                return TweenLane::Rotation;
            case TweenKind::LocalRotation:
                return TweenLane::LocalRotation;
            case TweenKind::Scale:
                return TweenLane::Scale;
            case TweenKind::Sequence:
                break;
        }
        return TweenLane::Sequence;
    }
};

enum class ItemPhase : uint8_t { Before, Inside, After, Dead };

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
