#pragma once
// Owns every running tween and sequence (pooled); advanced once a frame by the Engine after the
// deferred calls. A tween bound to a target object dies with it without touching it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/StablePool.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Transform;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances all tweens: scaled time for normal tweens, unscaled for those set to ignore it.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Called when `target` is being destroyed: its tweens are killed without completing. Every
    // destroyed object and component comes through here and most never had a tween: the test of
    // Kill inline, without its call.
    void OnTargetDestroyed(const Object& target) {
        const Handle h = target.GetHandle();
        if (h && h.slot < m_TargetHeads.size() && m_TargetHeads[h.slot] != kNoSlot) Kill(h, false);
    }
    // Live tweens and sequences, those inside sequences included.
    size_t ActiveCount() const;
    // Kills everything, no callbacks.
    void Clear();

    // Returns how many tweens with that target were killed (complete: ended and OnComplete fired).
    int Kill(Handle target, bool complete);
    bool IsTweening(Handle target) const;
    // Top-level tweens and sequences killed.
    int KillAll(bool complete);

private:
    friend class Tween;
    friend class Sequence;
    friend class Tweens;

    enum class Playback { Running, Completed, Dead };

    // Creation, used by the facade.
    TweenId CreateValue(int dims, std::function<glm::vec4()> getter,
                        std::function<void(const glm::vec4&)> setter, const glm::vec4& from,
                        const glm::vec4& to, float duration, const Object* target);
    // One float: the setter is called with it directly (no widening on every write).
    TweenId CreateFloat(std::function<glm::vec4()> getter, std::function<void(float)> setter, float from,
                        float to, float duration, const Object* target);
    TweenId CreateTransform(TweenKind kind, Transform& transform, const glm::vec4& to, int axis,
                            float duration);
    TweenId CreateSequence();
    TweenId Create(TweenKind kind, float duration);

    // Handle side.
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;
    TweenExtras& Extras(uint32_t slot) { return m_Extras[slot]; }
    void SetTarget(uint32_t slot, Handle target);
    bool KillTween(TweenId id, bool complete);
    bool CompleteTween(TweenId id, bool withCallbacks);
    bool AddItem(TweenId sequence, float at, TweenId child, std::function<void()> callback);
    bool CanAddTo(const TweenRecord& sequence) const;

    // Playback. Every step that runs user code re-checks that the slot is still alive. `r` is
    // m_Records[slot], passed along so it is looked up once (pool elements never move).
    Playback Goto(TweenRecord& r, uint32_t slot, double time, bool finish);
    Playback GotoTween(TweenRecord& r, uint32_t slot, double time, bool finish);
    // Goto(r, slot, time, false) for the frame loop, the common case inline.
    Playback Advance(TweenRecord& r, uint32_t slot, double time);
    Playback GotoSequence(TweenRecord& r, uint32_t slot, double time, bool finish);
    bool MoveTo(TweenRecord& s, uint32_t slot, double pos);  // s: m_Records[slot]
    template <TweenKind K, int A, bool Steady, bool Promote>
    Playback PlayLane(TweenRecord& r, uint32_t slot, double time);
    // Goto(r, slot, time, false) for a tween inside a sequence, on its own kind's path.
    Playback PlayDriven(TweenRecord& r, uint32_t slot, double time);
    Playback Render(TweenRecord& r, uint32_t slot, float progress);
    template <TweenKind K, int A, bool CheckUpdate>
    Playback RenderAs(TweenRecord& r, uint32_t slot, float progress);
    bool Capture(TweenRecord& r, uint32_t slot);
    template <TweenKind K, int A>
    bool WriteTransform(const TweenRecord& r, float progress);
    static bool Alive(const TweenRecord& r, uint32_t generation) {
        return r.alive && r.generation == generation;
    }
    // Find(item.child) for a tween item, without the lookup.
    static TweenRecord* Child(const SequenceItem& item) {
        return item.record && Alive(*item.record, item.child.generation) ? item.record : nullptr;
    }
    // Inside a sequence that is being completed without its inner callbacks.
    bool Quiet(uint32_t sequenceSlot) const;
    void FireComplete(uint32_t slot);
    void Settle(TweenId id, Playback p);

    // Ends the slot's life at once (handles go stale); memory is reclaimed when no callback runs.
    void Die(uint32_t slot);
    void Link(uint32_t slot);
    void Unlink(uint32_t slot);
    void Enter() { ++m_Depth; }
    void Leave();
    void Reclaim();
    void CompactActive();

    struct Scope {
        explicit Scope(TweenManager& m) : manager(m) { m.Enter(); }
        ~Scope() { manager.Leave(); }
        TweenManager& manager;
    };

    struct ActiveEntry {
        TweenRecord* record;  // m_Records[id.slot], kept to spare the lookup every frame
        TweenId id;
    };
    // The entry's tween, or null once it is dead.
    static TweenRecord* Live(const ActiveEntry& e) {
        return Alive(*e.record, e.id.generation) ? e.record : nullptr;
    }

    StablePool<TweenRecord> m_Records;
    StablePool<TweenExtras> m_Extras;
    std::vector<ActiveEntry> m_Active;  // top-level candidates in creation order; stale entries skipped
    std::vector<uint32_t> m_Free;
    std::vector<uint32_t> m_Pending;      // dead, reclaimed once no callback is running
    std::vector<uint32_t> m_TargetHeads;  // per object-table slot: newest tween with that target
    std::vector<TweenId> m_Scratch;       // a stack, so nested kills can share it
    size_t m_LiveCount = 0;
    int m_Depth = 0;
    bool m_Updating = false;
    uint32_t m_StaleEntries = 0;  // entries of m_Active that are dead or nested
    EaseMemo m_Eases;             // the frame loop's curves
};

}  // namespace engine
