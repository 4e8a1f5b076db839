/*
 * Creates tweens in reusable slots, advances them each frame and ends them. A slot indexes both a
 * record in m_Records and its callbacks in m_Extras, and the generation tells a live handle from
 * one whose tween has died. Update walks m_Active and sends each top-level tween down its lane to
 * compute a progress and write the value; a sequence instead moves a playhead, and MoveTo drives
 * its children. Game code may run in the middle of a step and kill or create tweens, so steps
 * check Alive after it, and dead slots wait in m_Pending until the outermost call returns.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformInline.h"

namespace engine {
namespace {

// Slack for comparing times: a sum of many frame steps may land a hair short of an end or of an
// item's start, which would otherwise be seen one frame late.
constexpr double kEpsilon = kTweenTimeEpsilon;

// Dead or nested entries the active list may hold after a frame before it is compacted.
constexpr uint32_t kStaleEntriesKept = 4;

// Exact at both ends (a * 0 + b * 1 == b), unlike a + (b - a) * t.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a * (1.0f - t) + b * t;
}
float Mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}

glm::quat SlerpShortest(const glm::quat& a, glm::quat b, float t) {
    // The ends skip the slerp, so a finished rotation holds exactly the stored quaternion, with
    // its sign as given.
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // slerp take the shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::slerp(a, b, t);
}

GameObject* OwnerOf(const TweenRecord& r) {
    return static_cast<GameObject*>(ObjectTable::Resolve(r.owner));
}

// The owner of a transform tween is checked where it is written.
bool TargetGone(const TweenRecord& r) {
    return r.foreignTarget && !ObjectTable::Resolve(r.target);
}

// Eased progress within the loop that `elapsed` (>= 0, short of the end) falls in; the loop has a
// length.
[[gnu::always_inline]] inline float CycleProgress(const TweenRecord& r, double elapsed, EaseMemo& eases) {
    const double cycle = r.duration;
    // elapsed >= 0, so truncation is floor (and much cheaper than std::floor here).
    const double cycles = elapsed / cycle;
    const int64_t loop = int64_t(cycles);
    // The subtraction leaves the fraction of the loop: duration 2 and elapsed 3.5 give 1.75
    // cycles, so loop 1 and u = 0.75.
    const float u = float(std::min(cycles - double(loop), 1.0));
    // Odd loops of a yoyo run backwards. The mirroring comes before the ease, so the way back
    // retraces the same curve: u = 0.75 in loop 1 is eased as 0.25.
    const bool backwards = r.loopType == LoopType::Yoyo && (loop & 1);
    return eases.EvaluateUnit(r.ease, backwards ? 1.0f - u : u);
}

// The same for any tween.
[[gnu::always_inline]] inline float LoopProgress(const TweenRecord& r, double elapsed, EaseMemo& eases) {
    if (!(double(r.duration) > 0.0)) return 1.0f;  // an endless zero-length tween sits at its end
    return CycleProgress(r, elapsed, eases);
}

// Only this axis: tweens of the other axes may run at the same time. A constant index keeps the
// vector in registers.
template <int A>
[[gnu::always_inline]] inline void SetAxis(glm::vec3& v, uint8_t axis, float value) {
    // A lane that knows its axis at compile time overrides the stored one, and the tests below
    // fold away; with A = -1 the stored axis decides.
    if constexpr (A >= 0) axis = uint8_t(A);
    if (axis == 0)
        v.x = value;
    else if (axis == 1)
        v.y = value;
    else
        v.z = value;
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Done here in the body, while the pools and lists that Clear works on still exist.
    Clear();
}

// ---- creation ------------------------------------------------------------------------------

TweenId TweenManager::Create(TweenKind kind, float duration) {
    // Tweens created and killed between frames would otherwise grow the list without limit. With
    // 10 live tweens the pass waits for more than 84 entries, so its cost is spread over many
    // creations. During Update the list must keep its order and length, for the loop there walks
    // it by index.
    if (!m_Updating && m_Active.size() > 2 * m_LiveCount + 64) CompactActive();
    uint32_t slot;
    if (!m_Free.empty()) {
        slot = m_Free.back();
        m_Free.pop_back();
    } else {
        slot = m_Records.Grow();
        // Both pools grow in step, so that one slot number is valid in both.
        m_Extras.Grow();
    }
    TweenRecord& r = m_Records[slot];
    const uint32_t generation = r.generation;
    // Everything from the slot's previous tween is reset except the generation, which Die has
    // moved on. Resetting that too could make an old handle match the new tween.
    r = TweenRecord{};
    r.generation = generation;
    r.alive = true;
    r.kind = kind;
    r.duration = duration;
    // The items inside have eases of their own. A linear timeline plays them at the times they
    // were placed, and lets PlayLane take its short path.
    if (kind == TweenKind::Sequence) r.ease = Ease::Linear;
    r.Relane();
    ++m_LiveCount;
    const TweenId id{slot, generation};
    // The entry keeps a pointer next to the id. Pool elements do not move, so the pointer stays
    // good for the slot, and the generation in the id tells whether it is still the same tween.
    m_Active.push_back({&r, id});
    return id;
}

TweenId TweenManager::CreateValue(int /*dims*/, std::function<glm::vec4()> getter,
                                  std::function<void(const glm::vec4&)> setter, const glm::vec4& from,
                                  const glm::vec4& to, float duration, const Object* target) {
    const TweenId id = Create(TweenKind::Value, duration);
    TweenRecord& r = m_Records[id.slot];
    // With a getter, the given `from` is only a placeholder: Capture replaces it when the tween
    // starts. Without one, `from` is used as it stands.
    r.hasGetter = static_cast<bool>(getter);
    r.from = from;
    r.to = to;
    TweenExtras& x = m_Extras[id.slot];
    x.getter = std::move(getter);
    x.setter = std::move(setter);
    if (target) SetTarget(id.slot, target->GetHandle());
    return id;
}

TweenId TweenManager::CreateFloat(std::function<glm::vec4()> getter, std::function<void(float)> setter,
                                  float from, float to, float duration, const Object* target) {
    const TweenId id = Create(TweenKind::Float, duration);
    TweenRecord& r = m_Records[id.slot];
    r.hasGetter = static_cast<bool>(getter);
    // A float tween uses only the x of from and to, so it can share the record layout and the
    // getter type of the vector tweens.
    r.from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
    r.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    TweenExtras& x = m_Extras[id.slot];
    x.getter = std::move(getter);
    x.floatSetter = std::move(setter);
    if (target) SetTarget(id.slot, target->GetHandle());
    return id;
}

TweenId TweenManager::CreateTransform(TweenKind kind, Transform& transform, const glm::vec4& to, int axis,
                                      float duration) {
    const TweenId id = Create(kind, duration);
    TweenRecord& r = m_Records[id.slot];
    // The owner has to be stored before SetTarget compares the two. As they are equal,
    // foreignTarget stays false, and the object is looked up once per write instead of twice.
    r.owner = transform.GetGameObject().GetHandle();
    r.to = to;
    r.axis = static_cast<uint8_t>(axis);
    SetTarget(id.slot, r.owner);
    return id;
}

TweenId TweenManager::CreateSequence() {
    return Create(TweenKind::Sequence, 0.0f);
}

// ---- lookup and targets --------------------------------------------------------------------

TweenRecord* TweenManager::Find(TweenId id) {
    // A default handle has the slot UINT32_MAX and is turned away here; a stale handle fails on
    // the generation below.
    if (id.slot >= m_Records.Size()) return nullptr;
    TweenRecord& r = m_Records[id.slot];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    if (id.slot >= m_Records.Size()) return nullptr;
    const TweenRecord& r = m_Records[id.slot];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

bool TweenManager::Quiet(uint32_t sequenceSlot) const {
    // Climbs from the given sequence through all its parents, so quietly completing an outer
    // sequence also silences what is nested several levels down.
    for (uint32_t s = sequenceSlot; s != kNoSlot; s = m_Records[s].parent)
        if (m_Records[s].quiet) return true;
    return false;
}

size_t TweenManager::ActiveCount() const {
    return m_LiveCount;
}

void TweenManager::SetTarget(uint32_t slot, Handle target) {
    // The old link must go first, since Unlink finds its list through the old target.
    Unlink(slot);
    TweenRecord& r = m_Records[slot];
    r.target = target;
    // Only a target other than the tween's own object needs the extra check in TargetGone before
    // each step.
    r.foreignTarget = target && !(target == r.owner);
    if (target) Link(slot);
}

// Puts the tween at the head of a doubly linked list threaded through the records by slot number,
// one list per object slot. The newest tween therefore comes first, an order that Kill relies on.
// The table of heads grows to the highest object slot seen.
void TweenManager::Link(uint32_t slot) {
    TweenRecord& r = m_Records[slot];
    const uint32_t bucket = r.target.slot;
    if (bucket >= m_TargetHeads.size()) m_TargetHeads.resize(bucket + 1, kNoSlot);
    r.targetPrev = kNoSlot;
    r.targetNext = m_TargetHeads[bucket];
    if (r.targetNext != kNoSlot) m_Records[r.targetNext].targetPrev = slot;
    m_TargetHeads[bucket] = slot;
}

void TweenManager::Unlink(uint32_t slot) {
    TweenRecord& r = m_Records[slot];
    // The links of a tween without a target mean nothing; without this test such a tween would
    // overwrite the head of a list it is not in.
    if (!r.target) return;
    // No previous entry means that this tween is the head, so the table has to be moved on instead
    // of a neighbour.
    if (r.targetPrev != kNoSlot)
        m_Records[r.targetPrev].targetNext = r.targetNext;
    else
        m_TargetHeads[r.target.slot] = r.targetNext;
    if (r.targetNext != kNoSlot) m_Records[r.targetNext].targetPrev = r.targetPrev;
    r.targetPrev = r.targetNext = kNoSlot;
    r.target = {};
    r.foreignTarget = false;
}

// ---- life and death ------------------------------------------------------------------------

void TweenManager::Die(uint32_t slot) {
    TweenRecord& r = m_Records[slot];
    if (!r.alive) return;
    r.alive = false;
    // Moving the generation on makes all handles and active entries of this tween stale at once.
    // On wrapping round, 0 is skipped, the generation of a default TweenId.
    if (++r.generation == 0) r.generation = 1;
    Unlink(slot);
    --m_LiveCount;
    if (r.parent == kNoSlot) ++m_StaleEntries;  // a nested one's entry went stale when it was added
    m_Pending.push_back(slot);
    // Children die with their sequence, nested sequences by recursion. Find skips those that have
    // ended already and whose slot may since belong to another tween.
    if (r.kind == TweenKind::Sequence)
        for (const SequenceItem& item : m_Extras[slot].items)
            if (Find(item.child)) Die(item.child.slot);
}

void TweenManager::Leave() {
    // Only the call that brings the depth back to 0 reclaims. A kill made inside a callback
    // returns at a greater depth and leaves its slot pending.
    if (--m_Depth == 0 && !m_Pending.empty()) Reclaim();
}

// Callbacks of dead tweens may still be running until the outermost call returns; only then are
// their slots cleared and reused.
void TweenManager::Reclaim() {
    // With the depth raised, a Leave reached from such a destructor cannot come down to 0 and
    // start a second Reclaim. Tweens it kills join m_Pending and are picked up by this same loop.
    ++m_Depth;  // destructors of captured state may call back in
    while (!m_Pending.empty()) {
        const uint32_t slot = m_Pending.back();
        m_Pending.pop_back();
        TweenExtras& x = m_Extras[slot];
        x.onComplete = nullptr;
        x.onUpdate = nullptr;
        x.getter = nullptr;
        x.setter = nullptr;
        x.floatSetter = nullptr;
        x.items.clear();
        // The slot becomes free only after its callbacks are gone; a destructor that creates a
        // tween could otherwise be given a slot that is still being emptied.
        m_Free.push_back(slot);
    }
    --m_Depth;
}

void TweenManager::CompactActive() {
    if (m_StaleEntries == 0) return;
    m_StaleEntries = 0;
    // A nested tween goes as well, though it is alive: its sequence drives it from now on.
    // remove_if keeps the others in order, so tweens go on updating in the order of creation.
    auto gone = [](const ActiveEntry& e) {
        const TweenRecord* r = Live(e);
        return !r || r->parent != kNoSlot;
    };
    m_Active.erase(std::remove_if(m_Active.begin(), m_Active.end(), gone), m_Active.end());
}

void TweenManager::FireComplete(uint32_t slot) {
    if (const auto& callback = m_Extras[slot].onComplete) callback();
}

bool TweenManager::KillTween(TweenId id, bool complete) {
    if (complete) return CompleteTween(id, false);
    if (!Find(id)) return false;
    Scope scope(*this);
    Die(id.slot);
    return true;
}

bool TweenManager::CompleteTween(TweenId id, bool withCallbacks) {
    TweenRecord* r = Find(id);
    // The completing flag stops a callback that completes the same tween again from starting a
    // second jump to the end.
    if (!r || r->completing) return false;
    r->completing = true;
    // Must be set before Goto, for MoveTo reads it to decide whether the callbacks inside a
    // sequence may fire.
    r->quiet = !withCallbacks;
    Scope scope(*this);
    const Playback result = Goto(*r, id.slot, r->time, true);
    if (!Alive(*r, id.generation)) return true;  // a callback on the way killed it
    // The tween dies before OnComplete runs, so its handle is already inactive inside the
    // callback. The callback itself is still there, because the slot has not been reclaimed. A
    // result of Dead with the tween still alive means that its target is gone, and then nothing
    // fires.
    Die(id.slot);
    if (result != Playback::Dead) FireComplete(id.slot);
    return true;
}

int TweenManager::Kill(Handle target, bool complete) {
    // Every destroyed object comes through here; most never had a tween.
    if (!target || target.slot >= m_TargetHeads.size() || m_TargetHeads[target.slot] == kNoSlot) return 0;
    Scope scope(*this);
    int killed = 0;
    if (!complete) {
        uint32_t s = m_TargetHeads[target.slot];
        while (s != kNoSlot) {
            // Lists are kept by object slot alone, so one may hold tweens aimed at different
            // generations of that slot. Comparing the whole handle leaves the others untouched.
            if (m_Records[s].target == target) {
                Die(s);  // may unlink more than itself (a sequence's children)
                ++killed;
                // Start again from the head, as a saved next entry may have died along with this
                // one. Each round removes at least one match, so the loop ends.
                s = m_TargetHeads[target.slot];
            } else {
                s = m_Records[s].targetNext;
            }
        }
        return killed;
    }
    // Completion runs callbacks that may create or kill tweens: work from a snapshot, oldest first.
    const size_t base = m_Scratch.size();
    // m_Scratch serves as a stack: a Kill made inside a callback adds its ids above these and cuts
    // back to its own base, so the range taken here stays as it was.
    for (uint32_t s = m_TargetHeads[target.slot]; s != kNoSlot; s = m_Records[s].targetNext)
        if (m_Records[s].target == target) m_Scratch.push_back({s, m_Records[s].generation});
    // The list runs from newest to oldest, so the snapshot is read from its end: tweens linked as
    // A, B, C are stored as C, B, A and completed as A, B, C. Ids that ended in the meantime are
    // not counted.
    for (size_t i = m_Scratch.size(); i-- > base;)
        if (CompleteTween(m_Scratch[i], false)) ++killed;
    m_Scratch.resize(base);
    return killed;
}

bool TweenManager::IsTweening(Handle target) const {
    if (!target || target.slot >= m_TargetHeads.size()) return false;
    for (uint32_t s = m_TargetHeads[target.slot]; s != kNoSlot; s = m_Records[s].targetNext)
        if (m_Records[s].target == target) return true;
    return false;
}

int TweenManager::KillAll(bool complete) {
    Scope scope(*this);
    const size_t base = m_Scratch.size();
    // Only top-level tweens are collected; nested ones end with their sequence and are not counted
    // on their own.
    for (const ActiveEntry& e : m_Active)
        if (const TweenRecord* r = Live(e); r && r->parent == kNoSlot) m_Scratch.push_back(e.id);
    // The end is fixed before the first callback runs, so tweens that callbacks create are left
    // alive.
    const size_t end = m_Scratch.size();
    int killed = 0;
    for (size_t i = base; i < end; ++i) {
        // Copied out, because a nested call may grow m_Scratch and move its elements.
        const TweenId id = m_Scratch[i];
        if (complete) {
            killed += CompleteTween(id, false) ? 1 : 0;
        } else if (Find(id)) {
            Die(id.slot);
            ++killed;
        }
    }
    m_Scratch.resize(base);
    return killed;
}

void TweenManager::Clear() {
    Scope scope(*this);
    // Die passes over slots that are already dead, so walking the whole pool is enough. No
    // OnComplete fires.
    for (uint32_t slot = 0; slot < m_Records.Size(); ++slot) Die(slot);
    // During Update the list has to stay, for the loop there is still indexing into it. The
    // generations have moved on, so it skips these entries, and the list is compacted later.
    if (!m_Updating) {
        m_Active.clear();
        m_StaleEntries = 0;
    }
}

// ---- playback ------------------------------------------------------------------------------

bool TweenManager::Capture(TweenRecord& r, uint32_t slot) {
    if (r.kind == TweenKind::Sequence) return true;
    if (r.kind == TweenKind::Value || r.kind == TweenKind::Float) {
        // The getter is game code and may kill the tween. The record stays in place, so the writes
        // here do no harm, and GotoTween checks Alive afterwards.
        if (r.hasGetter) r.from = m_Extras[slot].getter();
        // A start of 3 with a relative end of 5 gives 8.
        if (r.relative) r.to += r.from;
        return true;
    }
    GameObject* owner = OwnerOf(r);
    if (!owner) return false;
    const Transform& t = owner->GetTransform();
    switch (r.kind) {
        case TweenKind::Position:
            r.from = glm::vec4(t.GetPosition(), 0.0f);
            break;
        case TweenKind::LocalPosition:
            r.from = glm::vec4(t.GetLocalPosition(), 0.0f);
            break;
        case TweenKind::Scale:
            r.from = glm::vec4(t.GetLocalScale(), 0.0f);
            break;
        case TweenKind::PositionAxis:
            // Only x is filled, whichever axis is moved; WriteTransform reads x of from and to and
            // puts the result on the right axis.
            r.from.x = t.GetPosition()[r.axis];
            break;
        case TweenKind::LocalPositionAxis:
            r.from.x = t.GetLocalPosition()[r.axis];
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const glm::quat start = r.kind == TweenKind::Rotation ? t.GetRotation() : t.GetLocalRotation();
            r.from = FromQuat(start);
            // A relative rotation turns about the object's own axes from where it stands.
            if (r.relative) r.to = FromQuat(glm::normalize(start * ToQuat(r.to)));
            return true;
        }
        default:
            break;
    }
    if (r.relative) r.to += r.from;
    return true;
}

// Engine code only: no callback runs, so the tween cannot end on the way. A single-axis move writes
// axis A, or its own when A < 0.
template <TweenKind K, int A>
[[gnu::always_inline]] inline bool TweenManager::WriteTransform(const TweenRecord& r, float progress) {
    GameObject* owner = OwnerOf(r);
    // The owner is looked up at each write, since it may be destroyed at any time between two
    // frames. False reaches the caller as Dead, and the tween ends without OnComplete.
    if (!owner) return false;
    Transform& t = owner->GetTransform();
    if constexpr (K == TweenKind::Position) {
        t.SetPositionInline(glm::vec3(Mix(r.from, r.to, progress)));
    } else if constexpr (K == TweenKind::LocalPosition) {
        t.SetLocalPosition(glm::vec3(Mix(r.from, r.to, progress)));
    } else if constexpr (K == TweenKind::Scale) {
        t.SetLocalScale(glm::vec3(Mix(r.from, r.to, progress)));
    } else if constexpr (K == TweenKind::PositionAxis) {
        // Read, change one component, write back: whatever another tween or the game wrote to the
        // other two axes survives.
        glm::vec3 p = t.GetPosition();
        SetAxis<A>(p, r.axis, Mix(r.from.x, r.to.x, progress));
        t.SetPositionInline(p);
    } else if constexpr (K == TweenKind::LocalPositionAxis) {
        glm::vec3 p = t.GetLocalPosition();
        SetAxis<A>(p, r.axis, Mix(r.from.x, r.to.x, progress));
        t.SetLocalPosition(p);
    } else if constexpr (K == TweenKind::Rotation) {
        t.SetRotation(SlerpShortest(ToQuat(r.from), ToQuat(r.to), progress));
    } else if constexpr (K == TweenKind::LocalRotation) {
        t.SetLocalRotation(SlerpShortest(ToQuat(r.from), ToQuat(r.to), progress));
    }
    return true;
}

// One kind's write, its kind known where it is inlined. Only the setters and OnUpdate run game
// code, so only after them can the tween have ended.
template <TweenKind K, int A, bool CheckUpdate>
[[gnu::always_inline]] inline TweenManager::Playback TweenManager::RenderAs(TweenRecord& r, uint32_t slot,
                                                                            float progress) {
    // Remembered before game code runs, because the record alone cannot tell whether it still
    // belongs to the same tween.
    const uint32_t generation = r.generation;
    if constexpr (K == TweenKind::Float) {
        m_Extras[slot].floatSetter(Mix(r.from.x, r.to.x, progress));
        if (!Alive(r, generation)) return Playback::Dead;
    } else if constexpr (K == TweenKind::Value) {
        m_Extras[slot].setter(Mix(r.from, r.to, progress));
        if (!Alive(r, generation)) return Playback::Dead;
    } else if constexpr (K != TweenKind::Sequence) {
        if (!WriteTransform<K, A>(r, progress)) return Playback::Dead;
    }
    if constexpr (CheckUpdate) {
        // A nested tween keeps its OnUpdate to itself while a sequence above it is being completed
        // quietly.
        if (r.hasOnUpdate && (r.parent == kNoSlot || !Quiet(r.parent))) {
            m_Extras[slot].onUpdate();
            if (!Alive(r, generation)) return Playback::Dead;
        }
    }
    return Playback::Running;
}

// Picks the RenderAs made for the record's kind at run time, for steps that do not come down a
// lane. The axis is passed as -1, so SetAxis goes by the record.
TweenManager::Playback TweenManager::Render(TweenRecord& r, uint32_t slot, float progress) {
    switch (r.kind) {
        case TweenKind::Value:
            return RenderAs<TweenKind::Value, -1, true>(r, slot, progress);
        case TweenKind::Float:
            return RenderAs<TweenKind::Float, -1, true>(r, slot, progress);
        case TweenKind::Position:
            return RenderAs<TweenKind::Position, -1, true>(r, slot, progress);
        case TweenKind::LocalPosition:
            return RenderAs<TweenKind::LocalPosition, -1, true>(r, slot, progress);
        case TweenKind::PositionAxis:
            return RenderAs<TweenKind::PositionAxis, -1, true>(r, slot, progress);
        case TweenKind::LocalPositionAxis:
            return RenderAs<TweenKind::LocalPositionAxis, -1, true>(r, slot, progress);
        case TweenKind::Rotation:
            return RenderAs<TweenKind::Rotation, -1, true>(r, slot, progress);
        case TweenKind::LocalRotation:
            return RenderAs<TweenKind::LocalRotation, -1, true>(r, slot, progress);
        case TweenKind::Scale:
            return RenderAs<TweenKind::Scale, -1, true>(r, slot, progress);
        case TweenKind::Sequence:
            break;
    }
    return RenderAs<TweenKind::Sequence, -1, true>(r, slot, progress);
}

// The full step for a tween that is not a sequence: it covers the delay, the start, the end and
// being played back to the start. `finish` forces the end whatever the time. The quick paths in
// Advance and PlayLane hand over to it whenever one of these cases comes up.
TweenManager::Playback TweenManager::GotoTween(TweenRecord& r, uint32_t slot, double time, bool finish) {
    const uint32_t generation = r.generation;
    float progress = 0.0f;
    bool final = false;
    // Still in its delay, or played back to its start by a sequence.
    if (!finish && time <= r.delay && (r.started || time < r.delay - kEpsilon)) {
        r.time = time;
        // Nothing is written during the delay, so the target remains free for other code until the
        // start value is read.
        if (!r.started) return Playback::Running;
    } else {
        if (!r.started) {
            if (!Capture(r, slot) || !Alive(r, generation)) return Playback::Dead;
            r.started = true;
            r.Relane();
        }
        const double elapsed = std::max(0.0, time - r.delay);
        const double cycle = r.duration;
        // With duration 2 and 3 loops, the end is reached at 6 less the slack.
        final = finish || (r.loops >= 0 && elapsed >= cycle * r.loops - kEpsilon);
        if (final) {
            // The last loop decides where the tween comes to rest: a yoyo of 2 loops ends in loop
            // 1, which is odd, so progress is 0 and it is back at its start. An endless tween that
            // is told to finish ends the loop it is in.
            int64_t loop = r.loops - 1;
            if (r.loops < 0) loop = cycle > 0.0 ? int64_t(elapsed / cycle) : 0;
            // The time is set to the exact end, so a long last frame does not leave it beyond the
            // full length.
            r.time = r.loops >= 0 ? r.delay + cycle * r.loops : time;
            // The ease is left out here, so the last value written is exactly `to` or `from`.
            progress = r.loopType == LoopType::Yoyo && (loop & 1) ? 0.0f : 1.0f;
        } else {
            r.time = time;
            progress = LoopProgress(r, elapsed, m_Eases);
        }
    }
    const Playback p = Render(r, slot, progress);
    // A callback may have killed the tween in its last step; Dead then has to win, or OnComplete
    // would still fire.
    return final && p != Playback::Dead ? Playback::Completed : p;
}

// Goto(r, slot, time, false) on the tween's lane: kind K (single-axis moves: axis A), started, with
// a length. The common case, past its delay and short of its end, is inline; everything else
// takes the full path, whose checks come in the same order. On a steady lane nothing but the
// target can stop it. The frame loop's own tweens (Promote) move to their steady lane once it fits.
template <TweenKind K, int A, bool Steady, bool Promote>
[[gnu::always_inline]] inline TweenManager::Playback TweenManager::PlayLane(TweenRecord& r, uint32_t slot,
                                                                            double time) {
    // Tested before anything else, so no setter or callback runs on behalf of a destroyed target.
    if (TargetGone(r)) return Playback::Dead;
    if constexpr (K == TweenKind::Sequence) {
        // The usual frame of a playing sequence: no delay, turn of loop, end or OnUpdate to see to,
        // and a linear timeline. GotoSequence's steps, with the branches it would take there.
        if (r.started && time > r.delay && r.ease == Ease::Linear && !r.hasOnUpdate) {
            const double elapsed = time - r.delay;
            const double length = r.duration;
            if (length > 0.0 && !(r.loops >= 0 && elapsed >= r.endElapsed)) {
                const int64_t loop = int64_t(elapsed / length);
                // Entering another loop means finishing the old one and rewinding the items first,
                // which is left to GotoSequence.
                if (loop == r.seqLoop) {
                    const double local = std::clamp(elapsed - double(loop) * length, 0.0, length);
                    const bool backwards = r.loopType == LoopType::Yoyo && (loop & 1);
                    r.time = time;
                    // MoveTo takes a place on the timeline, so an odd yoyo loop is measured from
                    // the end: length 4 and local 1 give 3.
                    return MoveTo(r, slot, backwards ? length - local : local) ? Playback::Running
                                                                               : Playback::Dead;
                }
            }
        }
        return GotoSequence(r, slot, time, false);
    } else if constexpr (Steady) {
        // No delay or end is tested on this lane; the record has to be moved off it before either
        // can matter again.
        r.time = time;
        // A setter runs game code, which may give the tween an OnUpdate to run this very frame.
        constexpr bool kRunsGameCode = K == TweenKind::Float || K == TweenKind::Value;
        return RenderAs<K, A, kRunsGameCode>(r, slot, CycleProgress(r, time - r.delay, m_Eases));
    } else {
        // Waiting, starting and going back to the start all happen at or before the delay, and
        // GotoTween handles them.
        if (!(time > r.delay)) return GotoTween(r, slot, time, false);
        const double elapsed = time - r.delay;  // > 0: the difference of doubles keeps their order
        if (r.loops >= 0 && elapsed >= r.endElapsed) return GotoTween(r, slot, time, false);
        r.time = time;
        const Playback p = RenderAs<K, A, true>(r, slot, CycleProgress(r, elapsed, m_Eases));
        if constexpr (Promote) {
            // Running: still alive; the lane is checked, for a callback may have moved it.
            if (r.loops < 0 && p == Playback::Running) [[unlikely]]
                r.PromoteIfSteady();
        }
        return p;
    }
}

// Goto(r, slot, time, false) for a tween its sequence drives, down its kind's path.
TweenManager::Playback TweenManager::PlayDriven(TweenRecord& r, uint32_t slot, double time) {
    // Goes by `play`, where Update goes by `lane`: Update must pass over a nested tween, while its
    // sequence still needs to know its path. The steady lanes are not used here and nothing is
    // promoted, since a sequence may send any time, an earlier one included.
    switch (r.play) {
        case TweenLane::Value:
            return PlayLane<TweenKind::Value, 0, false, false>(r, slot, time);
        case TweenLane::Float:
            return PlayLane<TweenKind::Float, 0, false, false>(r, slot, time);
        case TweenLane::Position:
            return PlayLane<TweenKind::Position, 0, false, false>(r, slot, time);
        case TweenLane::LocalPosition:
            return PlayLane<TweenKind::LocalPosition, 0, false, false>(r, slot, time);
        case TweenLane::PositionX:
            return PlayLane<TweenKind::PositionAxis, 0, false, false>(r, slot, time);
        case TweenLane::PositionY:
            return PlayLane<TweenKind::PositionAxis, 1, false, false>(r, slot, time);
        case TweenLane::PositionZ:
            return PlayLane<TweenKind::PositionAxis, 2, false, false>(r, slot, time);
        case TweenLane::LocalPositionX:
            return PlayLane<TweenKind::LocalPositionAxis, 0, false, false>(r, slot, time);
        case TweenLane::LocalPositionY:
            return PlayLane<TweenKind::LocalPositionAxis, 1, false, false>(r, slot, time);
        case TweenLane::LocalPositionZ:
            return PlayLane<TweenKind::LocalPositionAxis, 2, false, false>(r, slot, time);
        case TweenLane::Rotation:
            return PlayLane<TweenKind::Rotation, 0, false, false>(r, slot, time);
        case TweenLane::LocalRotation:
            return PlayLane<TweenKind::LocalRotation, 0, false, false>(r, slot, time);
        case TweenLane::Scale:
            return PlayLane<TweenKind::Scale, 0, false, false>(r, slot, time);
        case TweenLane::Sequence:
            return PlayLane<TweenKind::Sequence, 0, false, false>(r, slot, time);
        default:
            break;
    }
    return Advance(r, slot, time);
}

// Goto(r, slot, time, false) for any tween, the common case inline.
[[gnu::always_inline]] inline TweenManager::Playback TweenManager::Advance(TweenRecord& r, uint32_t slot,
                                                                           double time) {
    if (TargetGone(r)) return Playback::Dead;
    if (r.kind == TweenKind::Sequence) return GotoSequence(r, slot, time, false);
    // Same tests as in GotoTween, in short form: past the delay and before the end there is only a
    // time to store and a value to write.
    if (!r.started || !(time > r.delay)) return GotoTween(r, slot, time, false);
    const double elapsed = time - r.delay;
    if (r.loops >= 0 && elapsed >= double(r.duration) * r.loops - kEpsilon)
        return GotoTween(r, slot, time, false);
    r.time = time;
    return Render(r, slot, LoopProgress(r, elapsed, m_Eases));
}

// A top-level tween's step ended it: it dies, and OnComplete fires if it completed.
void TweenManager::Settle(TweenId id, Playback p) {
    // A callback in the step may have killed the tween already. Its slot has then been dealt with,
    // and no OnComplete is due.
    if (!Alive(m_Records[id.slot], id.generation)) return;
    // Dying first makes the handle inactive inside OnComplete, the same order as in CompleteTween.
    Die(id.slot);
    if (p == Playback::Completed) FireComplete(id.slot);
}

TweenManager::Playback TweenManager::Goto(TweenRecord& r, uint32_t slot, double time, bool finish) {
    // A normal step takes the quick path. A forced finish goes straight to the full functions,
    // since the quick one has no notion of it.
    if (!finish) return Advance(r, slot, time);
    if (TargetGone(r)) return Playback::Dead;
    return r.kind == TweenKind::Sequence ? GotoSequence(r, slot, time, true) : GotoTween(r, slot, time, true);
}

// ---- the frame -----------------------------------------------------------------------------

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A callback calling Update would advance tweens in the middle of their own step and compact
    // the list that the outer loop is walking.
    if (m_Updating) {
        Debug::LogError("Tweens: Update called while tweens are updating");
        return;
    }
    Scope scope(*this);
    m_Updating = true;
    // A negative step counts as 0, so the frame loop does not run tweens backwards; only sequences
    // do that to their children.
    const double scaledStep = std::max(0.0f, deltaTime);
    const double unscaledStep = std::max(0.0f, unscaledDeltaTime);
    // Tweens created from here on (by callbacks) first advance next frame.
    const size_t count = m_Active.size();
    for (size_t i = 0; i < count; ++i) {
        const ActiveEntry e = m_Active[i];  // a copy: callbacks may grow m_Active
        // The reference outlives the callbacks below, because the pool adds new chunks and leaves
        // the old ones where they are.
        TweenRecord& r = *e.record;
        // Alive(r, generation): a death always moves the generation on, so it alone tells.
        if (r.generation != e.id.generation) continue;
        const uint32_t slot = e.id.slot;
        Playback p = Playback::Running;
        // The lane was chosen when the record last changed, so pausing, nesting and the choice of
        // clock need no test of their own here. Code that changes one of them has to call Relane.
        switch (r.lane) {
            case TweenLane::Skip:
                continue;
            case TweenLane::General:
                // Only this lane asks which clock the tween follows; all those below take the
                // scaled step.
                p = Advance(r, slot, r.time + (r.ignoreTimeScale ? unscaledStep : scaledStep));
                break;
            case TweenLane::Value:
                p = PlayLane<TweenKind::Value, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::Float:
                p = PlayLane<TweenKind::Float, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::Position:
                p = PlayLane<TweenKind::Position, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::LocalPosition:
                p = PlayLane<TweenKind::LocalPosition, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::PositionX:
                // The axis is a template argument from here on, so these lanes do not read it from
                // the record.
                p = PlayLane<TweenKind::PositionAxis, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::PositionY:
                p = PlayLane<TweenKind::PositionAxis, 1, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::PositionZ:
                p = PlayLane<TweenKind::PositionAxis, 2, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::LocalPositionX:
                p = PlayLane<TweenKind::LocalPositionAxis, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::LocalPositionY:
                p = PlayLane<TweenKind::LocalPositionAxis, 1, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::LocalPositionZ:
                p = PlayLane<TweenKind::LocalPositionAxis, 2, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::Rotation:
                p = PlayLane<TweenKind::Rotation, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::LocalRotation:
                p = PlayLane<TweenKind::LocalRotation, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::Scale:
                p = PlayLane<TweenKind::Scale, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::Sequence:
                p = PlayLane<TweenKind::Sequence, 0, false, true>(r, slot, r.time + scaledStep);
                break;
            // The steady lanes skip the tests for delay and end. They do not ask for promotion, as
            // there is nowhere further to go.
            case TweenLane::SteadyValue:
                p = PlayLane<TweenKind::Value, 0, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyFloat:
                p = PlayLane<TweenKind::Float, 0, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyPosition:
                p = PlayLane<TweenKind::Position, 0, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyLocalPosition:
                p = PlayLane<TweenKind::LocalPosition, 0, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyPositionX:
                p = PlayLane<TweenKind::PositionAxis, 0, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyPositionY:
                p = PlayLane<TweenKind::PositionAxis, 1, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyPositionZ:
                p = PlayLane<TweenKind::PositionAxis, 2, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyLocalPositionX:
                p = PlayLane<TweenKind::LocalPositionAxis, 0, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyLocalPositionY:
                p = PlayLane<TweenKind::LocalPositionAxis, 1, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyLocalPositionZ:
                p = PlayLane<TweenKind::LocalPositionAxis, 2, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyRotation:
                p = PlayLane<TweenKind::Rotation, 0, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyLocalRotation:
                p = PlayLane<TweenKind::LocalRotation, 0, true, false>(r, slot, r.time + scaledStep);
                break;
            case TweenLane::SteadyScale:
                p = PlayLane<TweenKind::Scale, 0, true, false>(r, slot, r.time + scaledStep);
                break;
        }
        // Dead and Completed are both settled here, while this call still holds the slots back
        // from reuse.
        if (p != Playback::Running) [[unlikely]]
            Settle(e.id, p);
    }
    // A stale entry costs the loop little, a pass over the list more: a few are let gather first.
    if (m_StaleEntries >= kStaleEntriesKept) CompactActive();
    m_Updating = false;
}

// ---- sequences -----------------------------------------------------------------------------

TweenManager::Playback TweenManager::GotoSequence(TweenRecord& r, uint32_t slot, double time, bool finish) {
    const uint32_t generation = r.generation;
    if (!finish && time <= r.delay && (r.started || time < r.delay - kEpsilon)) {
        r.time = time;
        if (r.started) {
            // Played back to before its start by a parent: the loop count begins again and the
            // children are rewound to their start values.
            r.seqLoop = 0;
            if (!MoveTo(r, slot, 0.0)) return Playback::Dead;
        }
        return Playback::Running;
    }
    if (!r.started) {
        // `started` is set before the first MoveTo, so a callback on the timeline finds the
        // sequence closed to new items.
        r.started = true;
        r.Relane();
        r.seqPos = 0.0;
        r.seqLoop = 0;
    }
    const double elapsed = std::max(0.0, time - r.delay);
    const double length = r.duration;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    const bool final = finish || (r.loops >= 0 && elapsed >= length * r.loops - kEpsilon);
    int64_t loop;
    if (final)
        loop = r.loops >= 0 ? r.loops - 1 : r.seqLoop;
    else
        loop = length > 0.0 ? int64_t(elapsed / length) : 0;
    // Where the playhead stands when a loop is over: at the full length, or at 0 after an odd yoyo
    // loop, which ran backwards.
    auto loopEnd = [&](int64_t l) { return yoyo && (l & 1) ? 0.0 : length; };

    if (loop > r.seqLoop) {
        // Finish the loop in progress, then each one this frame reaches (a long hitch skips the
        // middle ones). Restart loops rewind every item to its start first.
        if (!MoveTo(r, slot, loopEnd(r.seqLoop))) return Playback::Dead;
        // Restart loops of length 2 going from loop 0 to elapsed 9 reach loop 4: loop 0 is
        // finished, loops 1 and 2 are skipped, loop 3 is played whole, and loop 4 is rewound and
        // left at 0 for the final move to 1. However long the hitch, at most two loops are visited
        // here.
        for (int64_t l = std::max(r.seqLoop + 1, loop - 1); l <= loop; ++l) {
            r.seqLoop = l;
            // A yoyo needs no rewind, for its next loop sets out from where the last one ended.
            if (!yoyo && !MoveTo(r, slot, 0.0)) return Playback::Dead;
            if (l < loop && !MoveTo(r, slot, loopEnd(l))) return Playback::Dead;
        }
    } else if (loop < r.seqLoop) {
        r.seqLoop = loop;  // a parent sequence played backwards over it
    }

    // Stands when the sequence ends or has no length; otherwise a place within the loop replaces
    // it below.
    double pos = loopEnd(loop);
    if (!final && length > 0.0) {
        const double local = std::clamp(elapsed - double(loop) * length, 0.0, length);
        const bool backwards = yoyo && (loop & 1);
        if (r.ease == Ease::Linear)
            pos = backwards ? length - local : local;
        else
            pos = length * EvaluateEase(r.ease, float((backwards ? length - local : local) / length));
    }
    // A finite sequence is set to its exact end, while an endless one keeps the time it was given.
    r.time = final && r.loops >= 0 ? r.delay + length * r.loops : time;
    if (!MoveTo(r, slot, pos)) return Playback::Dead;
    // Fires after the children have been moved, so the callback sees this step's values.
    if (r.hasOnUpdate && (r.parent == kNoSlot || !Quiet(r.parent))) {
        m_Extras[slot].onUpdate();
        if (!Alive(r, generation)) return Playback::Dead;
    }
    return final ? Playback::Completed : Playback::Running;
}

// Moves the playhead: forwards, items start in time order and callbacks fire as they are passed;
// backwards, items are played back in reverse order down to their start values.
bool TweenManager::MoveTo(TweenRecord& s, uint32_t slot, double pos) {
    const uint32_t generation = s.generation;
    // Fixed once playback has begun, and its memory kept until no callback runs (Reclaim), so it is
    // read once even though callbacks run in between; each step after one checks `s` is alive.
    SequenceItem* const items = m_Extras[slot].items.data();
    const size_t count = m_Extras[slot].items.size();
    // An unchanged position counts as forwards. The first move of a new sequence goes from 0 to 0
    // and has to start the items placed at 0.
    const bool forward = pos >= s.seqPos;
    s.seqPos = pos;
    // When quiet, items still move and change phase as usual; only their callbacks are held back.
    const bool quiet = s.quiet || (s.parent != kNoSlot && Quiet(s.parent));
    if (forward) {
        for (size_t i = 0; i < count; ++i) {
            SequenceItem& it = items[i];
            if (it.phase == ItemPhase::Dead || it.phase == ItemPhase::After) continue;
            if (it.phase == ItemPhase::Before) {
                // An item not yet reached is left alone, so its tween reads its start value only
                // when the playhead arrives.
                if (pos < it.at - kEpsilon) continue;
                if (it.callback) {
                    // The phase changes before the call, so the callback counts as passed whatever
                    // it does, and even when it is held back.
                    it.phase = ItemPhase::After;
                    if (!quiet) {
                        it.callback();
                        if (!Alive(s, generation)) return false;
                    }
                    continue;
                }
                // No `continue` here: one long step may start an item and finish it in the same
                // pass below.
                it.phase = ItemPhase::Inside;
            }
            TweenRecord* child = Child(it);
            if (!child) {
                it.phase = ItemPhase::Dead;
                continue;
            }
            const double local = pos - it.at;
            // For an item at 1 of length 2, position 2.5 gives local 1.5 and it plays on; position
            // 3.2 gives 2.2, so it is finished at exactly 2.
            const bool ends = local >= it.length - kEpsilon;
            const Playback p = ends ? Goto(*child, it.child.slot, it.length, true)
                                    : PlayDriven(*child, it.child.slot, std::max(0.0, local));
            // The sequence is checked before the child's result is used, because its death takes
            // all the children with it.
            if (!Alive(s, generation)) return false;
            if (p == Playback::Dead) {
                // The child alone ends, for instance because its object is gone, and the rest of
                // the timeline plays on. Child tells whether it has died already.
                if (Child(it)) Die(it.child.slot);
                it.phase = ItemPhase::Dead;
                continue;
            }
            if (ends) {
                it.phase = ItemPhase::After;
                if (!quiet) {
                    // The child's OnComplete fires, but unlike a top-level tween it stays alive,
                    // since another loop or a backward move may need it again.
                    FireComplete(it.child.slot);
                    if (!Alive(s, generation)) return false;
                }
            }
        }
        return true;
    }
    // Reverse order matters where items share a target: with x going 0 to 5 and then 5 to 10, the
    // second writes 5 first and the first then writes 0. The other way round, x would be left at
    // 5.
    for (size_t i = count; i-- > 0;) {
        SequenceItem& it = items[i];
        if (it.phase == ItemPhase::Dead || it.phase == ItemPhase::Before) continue;
        if (it.callback) {
            // Going back does not fire a callback, it only arms it again. The slack lets one
            // placed at 0 be armed by a rewind to exactly 0.
            if (pos < it.at + kEpsilon) it.phase = ItemPhase::Before;
            continue;
        }
        if (it.phase == ItemPhase::After) {
            // Still beyond the item's end, so it keeps its final value and is not written.
            if (pos >= it.at + it.length - kEpsilon) continue;
            it.phase = ItemPhase::Inside;
        }
        TweenRecord* child = Child(it);
        if (!child) {
            it.phase = ItemPhase::Dead;
            continue;
        }
        const double local = pos - it.at;
        const bool atStart = local <= kEpsilon;
        // Anything at or before the item's start is sent as 0, so the child writes its start
        // value. For an item at 1, position 0.4 gives local -0.6 and so 0.
        const Playback p = PlayDriven(*child, it.child.slot, atStart ? 0.0 : local);
        if (!Alive(s, generation)) return false;
        if (p == Playback::Dead) {
            if (Child(it)) Die(it.child.slot);
            it.phase = ItemPhase::Dead;
            continue;
        }
        // Back in Before, the item can start again on the next move forwards. Its tween stays
        // started, so it keeps the start value it read the first time.
        if (atStart) it.phase = ItemPhase::Before;
    }
    return true;
}

bool TweenManager::CanAddTo(const TweenRecord& sequence) const {
    // This also rules out cycles: a sequence that is already inside another cannot take that other
    // one in.
    if (sequence.parent != kNoSlot) {
        Debug::LogError("Sequence: cannot add to a sequence nested in another one");
        return false;
    }
    // The time is tested as well, since a sequence in its delay has begun to count without having
    // started.
    if (sequence.started || sequence.time > 0.0) {
        Debug::LogError("Sequence: cannot add to a sequence that has started");
        return false;
    }
    return true;
}

bool TweenManager::AddItem(TweenId sequence, float at, TweenId child, std::function<void()> callback) {
    TweenRecord* s = Find(sequence);
    if (!s || s->kind != TweenKind::Sequence) {
        Debug::LogError("Sequence: adding to a sequence that is no longer active");
        return false;
    }
    if (!CanAddTo(*s)) return false;
    // Negated so that NaN is caught too. It would break the ordering that upper_bound below
    // depends on.
    if (!(at >= 0.0f)) {
        Debug::LogError("Sequence: insert time must be >= 0, using 0");
        at = 0.0f;
    }
    SequenceItem item;
    item.at = at;
    if (callback) {
        item.callback = std::move(callback);
    } else {
        TweenRecord* c = Find(child);
        if (!c) {
            Debug::LogError("Sequence: the tween to add is no longer active");
            return false;
        }
        if (child == sequence) {
            Debug::LogError("Sequence: a sequence cannot contain itself");
            return false;
        }
        if (c->parent != kNoSlot) {
            Debug::LogError("Sequence: the tween is already in a sequence");
            return false;
        }
        // A tween that has begun already holds a start value, and its time would not match its
        // place on the timeline.
        if (c->started || c->time > 0.0) {
            Debug::LogError("Sequence: the tween has already started");
            return false;
        }
        // An endless item would have no length, and nothing could be placed after it.
        if (c->loops < 0) {
            Debug::LogWarning("Sequence: an endless tween plays once inside a sequence");
            c->loops = 1;
        }
        // From here on the tween is closed to changes of delay, loops and pause, so the length
        // worked out below stays right. A slot number is enough for the parent, because children
        // die with it.
        c->parent = sequence.slot;
        c->paused = false;
        c->Relane();
        // Its entry in m_Active is of no more use. It is counted here, and Die therefore does not
        // count it again.
        ++m_StaleEntries;
        item.child = child;
        item.record = c;
        item.length = c->delay + c->duration * float(c->loops);
    }
    // A delay of 0.5 and 2 loops of 1 s make a length of 2.5; placed at 1, the item ends at 3.5,
    // so a timeline of 3 grows to 3.5. An item that fits inside leaves the length as it is.
    s->duration = std::max(s->duration, at + item.length);
    s->seqLastStart = at;
    auto& items = m_Extras[sequence.slot].items;
    // MoveTo needs the items in order of time. upper_bound places a new one after those with the
    // same time, so they start in the order in which they were added: with items at 0, 1, 1 and 2,
    // another at 1 goes in before the 2.
    auto place = std::upper_bound(items.begin(), items.end(), at,
                                  [](float t, const SequenceItem& i) { return t < i.at; });
    items.insert(place, std::move(item));
    return true;
}

}  // namespace engine
