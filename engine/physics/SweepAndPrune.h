#pragma once
// Trigger broadphase: owns its proxies (a slot plus a generation each). An id stays valid until
// Remove; its slot is reused only after the next Step has forgotten the old proxy's pairs.
//
// Sort-and-sweep along z, the long axis of the track. Proxies stay sorted by their lower z: a move
// that breaks the order moves the proxy to its place at once, which costs little while things
// move a bit; added ones are sorted in at the next Step. Step re-tests only pairs where at least
// one side was added or moved since the last Step, from the changed proxies' own neighbourhoods;
// every other pair keeps its state and costs nothing, so static-with-static overlaps cost nothing
// on a step where neither static proxy changed. Call Move only when a proxy's shape changed: an
// unchanged pair is not re-tested, and neither is its filter.
//
// Bounds are inclusive (touching faces overlap). Output is deterministic: the same calls give the
// same pairs in the same order. Once the buffers have grown to the scene, Step allocates nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

class SweepAndPrune {
public:
    // Slot in the high bits, so ordering ids orders slots; a stale id fails its generation check
    // (12 bits: it wraps after 4,096 reuses of one slot).
    using ProxyId = uint32_t;
    static constexpr ProxyId kNullProxy = 0xFFFFFFFFu;
    static constexpr uint32_t kMaxProxies = (1u << 20) - 1;

    // A pair that began to overlap; a < b.
    struct Pair {
        ProxyId a;
        ProxyId b;
        uint32_t userDataA;
        uint32_t userDataB;
        bool operator==(const Pair&) const = default;
    };

    // Narrowphase: called with (a < b) for pairs whose boxes overlap and at least one of which
    // changed; false means "not overlapping". It must not call back into this broadphase.
    using PairFilter = std::function<bool(ProxyId, ProxyId)>;
    // The same narrowphase for callers that keep their shapes by user data: called with the user
    // data of (a, b) and `context`, through a plain pointer, for the same pairs as a PairFilter.
    using PairTest = bool (*)(void* context, uint32_t userDataA, uint32_t userDataB);

    void Reserve(std::size_t proxies, std::size_t pairs);

    // kNullProxy (and an error in the log) for invalid bounds or when full. `isStatic` says the
    // proxy is expected to stay; pairs cost the same either way.
    ProxyId Add(const Aabb& bounds, uint32_t userData, bool isStatic);
    // False (and an error in the log) for an unknown or stale id.
    bool Remove(ProxyId id);
    // False (and an error in the log) for an unknown id or invalid bounds; the old bounds stay.
    // Static proxies may move too.
    bool Move(ProxyId id, const Aabb& bounds) {
        uint32_t slot;
        if (m_InStep || !SlotOf(id, slot) || !bounds.IsValid()) [[unlikely]]
            return RefuseMove(id);
        MoveSlot(slot, bounds);
        return true;
    }
    // Move for an owner that hands over only ids it got from Add and has not removed, and never
    // from inside Step (the trigger world, on its own proxies): the bounds are still checked, and
    // refused as by Move.
    bool MoveOwned(ProxyId id, const Aabb& bounds) {
        if (!bounds.IsValid()) [[unlikely]]
            return RefuseMove(id);
        MoveSlot(id >> kGenerationBits, bounds);
        return true;
    }

    // Either narrowphase replaces the other; none means every box overlap is a pair.
    void SetPairFilter(PairFilter filter);
    void SetPairTest(PairTest test, void* context);

    // Appends the pairs that overlap now and did not at the previous Step, sorted by (a, b).
    // A pair that separates and meets again begins again; pairs of a removed proxy are forgotten.
    void Step(std::vector<Pair>& began);

    // Drops every proxy and pair. Old ids stay invalid.
    void Clear();

    bool IsValid(ProxyId id) const;
    // The user data given to Add; 0 and an error in the log for an unknown or stale id. Ids handed
    // to the pair filter are always valid.
    uint32_t GetUserData(ProxyId id) const {
        uint32_t slot;
        if (SlotOf(id, slot)) [[likely]]
            return m_UserData[slot];
        return UnknownUserData(id);
    }
    // As of the last Step.
    bool AreOverlapping(ProxyId a, ProxyId b) const;
    std::size_t ProxyCount() const { return m_Entries.size() - m_PendingFree.size(); }
    // Overlapping pairs as of the last Step.
    std::size_t OverlapCount() const { return m_Pairs.size() - m_FreePairs.size(); }

private:
    // kLong: longer in z than kLongZ, so the changed proxies after it need not look back that far.
    enum : uint8_t { kAlive = 1, kStatic = 2, kChanged = 4, kRemoved = 8, kLong = 16 };
    static constexpr float kLongZ = 1.0f;
    static constexpr float kBackZ = kLongZ + kLongZ / 1024;  // more than any length that rounds to kLongZ
    static constexpr uint32_t kGenerationBits = 12;
    static constexpr uint32_t kGenerationMask = (1u << kGenerationBits) - 1;

    static constexpr uint32_t kEntryRemoved = 4;

    // A proxy's bounds where the sweep reads them, in z order.
    struct Entry {
        float minZ;
        float maxZ;
        float minX;
        float maxX;
        float minY;
        float maxY;
        uint32_t slot;
        uint32_t flags;
    };

    ProxyId MakeId(uint32_t slot) const {
        return (slot << kGenerationBits) | (m_Generation[slot] & kGenerationMask);
    }
    // Inline with the checks that run for every moved proxy; the refusals are logged out of line.
    bool SlotOf(ProxyId id, uint32_t& slot) const {
        slot = id >> kGenerationBits;
        return id != kNullProxy && slot < m_State.size() && (m_State[slot] & kAlive) != 0 &&
               (m_Generation[slot] & kGenerationMask) == (id & kGenerationMask);
    }
    void MarkChanged(uint32_t slot) {
        if ((m_State[slot] & kChanged) != 0) return;
        m_State[slot] |= kChanged;
        m_ChangedSlots.push_back(slot);
    }
    // A live proxy's new, valid bounds.
    void MoveSlot(uint32_t slot, const Aabb& bounds) {
        // Read before anything is written: the compiler need not load them again after the bytes.
        const uint8_t state = m_State[slot];
        const uint32_t index = m_EntryOf[slot];
        SetBounds(m_Entries[index], bounds);
        // Between its neighbours' keys (past the ends are infinities, so a tie has a neighbour) it
        // is in place. Entries added since the last Step, which sorts them in, take the slow path.
        bool inPlace = false;
        if (index < m_Sorted) {
            const float z = bounds.min.z;
            float* const key = m_Keys.data() + index + 1;
            const Entry* const v = m_Entries.data();
            inPlace = (key[-1] < z || (key[-1] == z && v[index - 1].slot < slot)) &&
                      (z < key[1] || (z == key[1] && slot < v[index + 1].slot));
            if (inPlace) *key = z;
        }
        const bool settle = !inPlace || IsLong(bounds) != ((state & kLong) != 0);
        if ((state & kChanged) == 0) {
            m_State[slot] = static_cast<uint8_t>(state | kChanged);
            m_ChangedSlots.push_back(slot);
        }
        if (settle) [[unlikely]]
            Settle(slot);
    }
    bool RefuseMove(ProxyId id) const;
    uint32_t UnknownUserData(ProxyId id) const;
    void SortEntries();
    void SortFully();  // after a reshuffle too big for the insertion pass
    // (minZ, slot): a total order.
    static bool EntryBefore(const Entry& a, const Entry& b) {
        return a.minZ < b.minZ || (a.minZ == b.minZ && a.slot < b.slot);
    }
    // A box as long as its z extent rounds to more than kLongZ (or a non-finite one).
    static bool IsLong(const Aabb& bounds) { return !(bounds.max.z - bounds.min.z <= kLongZ); }
    // After a move: back to its place in the order, and in or out of the long ones.
    void Settle(uint32_t slot);
    void FindKeys();  // after a sort
    void DropLong(uint32_t slot);
    void Sweep();
    static void SetBounds(Entry& e, const Aabb& bounds) {
        e.minZ = bounds.min.z;
        e.maxZ = bounds.max.z;
        e.minX = bounds.min.x;
        e.maxX = bounds.max.x;
        e.minY = bounds.min.y;
        e.maxY = bounds.max.y;
    }
    // Ids handed out by the broadphase itself: the narrowphase gets them unchecked.
    bool Accepts(uint32_t lowSlot, uint32_t highSlot) {
        if (m_Test != nullptr) return m_Test(m_TestContext, m_UserData[lowSlot], m_UserData[highSlot]);
        return !m_Filter || m_Filter(MakeId(lowSlot), MakeId(highSlot));
    }
    // An overlapping pair, listed under both its proxies.
    struct PairRecord {
        uint32_t low;
        uint32_t high;
        uint64_t seen;      // the Step that last found it
        uint32_t nextLow;   // the low proxy's next pair
        uint32_t nextHigh;  // the high proxy's next pair
        uint32_t& NextOf(uint32_t slot) { return slot == low ? nextLow : nextHigh; }
    };
    static constexpr uint32_t kNoPair = UINT32_MAX;
    // The sweep found them overlapping: a new pair begins, a known one is seen again.
    void Link(uint32_t changed, uint32_t other);
    // The new pair, out of line: the walk that finds a known one stays lean.
    [[gnu::noinline]] void Begin(uint32_t changed, uint32_t other);
    // Forgets the slot's pairs (only those this Step has not seen, when asked).
    void DropPairs(uint32_t slot, bool keepSeen);
    void Unlist(uint32_t slot, uint32_t pair);  // from the slot's chain
    void AppendBegan(std::vector<Pair>& out);

    // Per slot.
    std::vector<uint32_t> m_EntryOf;  // index in m_Entries
    std::vector<uint32_t> m_UserData;
    std::vector<uint16_t> m_Generation;
    std::vector<uint8_t> m_State;
    std::vector<uint32_t> m_FreeSlots;    // reusable now
    std::vector<uint32_t> m_PendingFree;  // removed, their pairs forgotten at the next Step
    std::vector<uint32_t> m_ChangedSlots;

    // Every live or just-removed proxy, sorted by (minZ, slot) but for those added since the last
    // Step, which follow the first m_Sorted.
    std::vector<Entry> m_Entries;
    std::size_t m_Sorted = 0;
    // The first m_Sorted entries' lower z, between -infinity and +infinity.
    std::vector<float> m_Keys;
    std::vector<uint32_t> m_LongSlots;  // live proxies with kLong

    // Overlapping pairs by index, with the free ones; each proxy chains its own through them, so
    // the records are all the memory they take.
    std::vector<PairRecord> m_Pairs;
    std::vector<uint32_t> m_FreePairs;
    std::vector<uint32_t> m_FirstPair;  // per slot
    // Per slot: how many pairs it has, and, for a changed one, how many this Step has seen (when
    // all, none has ended).
    std::vector<uint32_t> m_PairCount;
    std::vector<uint32_t> m_SeenCount;
    uint64_t m_Stamp = 0;  // Steps so far

    std::vector<uint64_t> m_Began;  // Step scratch: low slot << 32 | high slot

    PairFilter m_Filter;
    PairTest m_Test = nullptr;
    void* m_TestContext = nullptr;
    bool m_InStep = false;
};

}  // namespace engine
