/*
 * Finds pairs of boxes that overlap by keeping entries sorted by lower z and sweeping only around
 * those that changed. Add and Remove merely record work; Step sorts it in, sweeps, drops pairs
 * that ended and appends those that began. Each proxy owns a slot that indexes the parallel
 * per-slot arrays, while m_EntryOf follows its entry as sorting moves it. Each pair is one record
 * threaded through the lists of both its slots. Calls that would alter this state are refused
 * while Step runs, since the pair filter could otherwise change it mid-sweep.
 */
#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string IdText(SweepAndPrune::ProxyId id) {
    return std::to_string(id);
}

}  // namespace

void SweepAndPrune::Reserve(std::size_t proxies, std::size_t pairs) {
    m_EntryOf.reserve(proxies);
    m_UserData.reserve(proxies);
    m_Generation.reserve(proxies);
    m_State.reserve(proxies);
    m_FreeSlots.reserve(proxies);
    m_PendingFree.reserve(proxies);
    m_ChangedSlots.reserve(proxies);
    m_Entries.reserve(proxies);
    // Two more than the proxies, for the infinite keys that FindKeys puts at either end.
    m_Keys.reserve(proxies + 2);
    m_FirstPair.reserve(proxies);
    m_PairCount.reserve(proxies);
    m_SeenCount.reserve(proxies);
    m_Pairs.reserve(pairs);
    m_FreePairs.reserve(pairs);
    m_Began.reserve(pairs);
}

bool SweepAndPrune::IsValid(ProxyId id) const {
    uint32_t slot;
    return SlotOf(id, slot);
}

// The 0 returned here can also be a live proxy's user data, so only the log tells the two apart.
uint32_t SweepAndPrune::UnknownUserData(ProxyId id) const {
    Debug::LogError("SweepAndPrune: GetUserData of unknown or stale proxy " + IdText(id));
    return 0;
}

SweepAndPrune::ProxyId SweepAndPrune::Add(const Aabb& bounds, uint32_t userData, bool isStatic) {
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: Add refused during Step (from the pair filter)");
        return kNullProxy;
    }
    if (!bounds.IsValid()) {
        Debug::LogError("SweepAndPrune: Add refused, bounds are not finite or are inside out (user data " +
                        std::to_string(userData) + ")");
        return kNullProxy;
    }
    uint32_t slot;
    if (!m_FreeSlots.empty()) {
        // A reused slot has no pairs left, since Step emptied its list before freeing it, and it
        // keeps its generation so that ids of its former owner stay stale.
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        if (m_State.size() >= kMaxProxies) {
            Debug::LogError("SweepAndPrune: Add refused, already " + std::to_string(kMaxProxies) +
                            " proxies");
            return kNullProxy;
        }
        slot = static_cast<uint32_t>(m_State.size());
        // The per-slot arrays grow together, so one slot number is valid in all of them.
        m_EntryOf.push_back(0);
        m_FirstPair.push_back(kNoPair);
        m_PairCount.push_back(0);
        m_SeenCount.push_back(0);
        m_UserData.push_back(0);
        m_Generation.push_back(0);
        m_State.push_back(0);
    }
    m_UserData[slot] = userData;
    // This overwrites all flags of the slot, so it has to come before MarkChanged.
    m_State[slot] = kAlive | (isStatic ? kStatic : 0) | (IsLong(bounds) ? kLong : 0);
    MarkChanged(slot);
    if (IsLong(bounds)) m_LongSlots.push_back(slot);
    // The entry goes behind the sorted part. m_Sorted then differs from the entry count, which
    // makes the next Step sort it in.
    m_EntryOf[slot] = static_cast<uint32_t>(m_Entries.size());
    Entry& e = m_Entries.emplace_back();
    e.slot = slot;
    e.flags = 0;
    SetBounds(e, bounds);
    return MakeId(slot);
}

bool SweepAndPrune::Remove(ProxyId id) {
    uint32_t slot;
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: Remove refused during Step (from the pair filter)");
        return false;
    }
    if (!SlotOf(id, slot)) {
        Debug::LogError("SweepAndPrune: Remove of unknown or stale proxy " + IdText(id));
        return false;
    }
    // The long list must lose the slot now, as Sweep looks up the entry of each slot in that list
    // and this one's will be gone.
    if ((m_State[slot] & kLong) != 0) DropLong(slot);
    MarkChanged(slot);
    m_State[slot] = static_cast<uint8_t>((m_State[slot] & ~kAlive) | kRemoved);
    // The entry is only flagged, so the others keep their places until SortEntries packs them.
    m_Entries[m_EntryOf[slot]].flags |= kEntryRemoved;
    // Advancing the generation sets the slot's next id apart from the one just removed; the mask
    // makes it wrap round to 0.
    m_Generation[slot] = static_cast<uint16_t>((m_Generation[slot] + 1) & kGenerationMask);
    // The slot is not free yet: pair records still name it until the next Step, and a proxy added
    // before then would inherit them.
    m_PendingFree.push_back(slot);
    return true;
}

void SweepAndPrune::DropLong(uint32_t slot) {
    // The slot must be in the list, since erasing the end iterator is undefined; callers check
    // kLong first.
    m_LongSlots.erase(std::find(m_LongSlots.begin(), m_LongSlots.end(), slot));
    m_State[slot] &= static_cast<uint8_t>(~kLong);
}

// Puts one entry back in order after its bounds changed in place, then brings its long flag and
// m_LongSlots into line with its new length.
void SweepAndPrune::Settle(uint32_t slot) {
    Entry* const v = m_Entries.data();
    std::size_t i = m_EntryOf[slot];
    // Entries past m_Sorted have no ordered place yet and are left to SortEntries.
    if (i < m_Sorted) {
        const std::size_t first = i;
        // A copy, because the shifting overwrites the entry's old place. With lower z values 1, 4,
        // 6, 9, when the 9 becomes 3, the 6 and the 4 move up and the entry lands at index 1. At
        // most one of the two loops moves anything.
        const Entry e = v[i];
        for (; i > 0 && EntryBefore(e, v[i - 1]); --i) {
            v[i] = v[i - 1];
            m_EntryOf[v[i].slot] = static_cast<uint32_t>(i);
        }
        for (; i + 1 < m_Sorted && EntryBefore(v[i + 1], e); ++i) {
            v[i] = v[i + 1];
            m_EntryOf[v[i].slot] = static_cast<uint32_t>(i);
        }
        v[i] = e;
        m_EntryOf[slot] = static_cast<uint32_t>(i);
        // Only places between the old and the new index changed. Keys sit one higher than entries
        // because of the leading sentinel.
        for (std::size_t k = std::min(i, first); k <= std::max(i, first); ++k) m_Keys[k + 1] = v[k].minZ;
    }
    const Entry& e = v[i];
    const bool isLong = IsLong(Aabb{{e.minX, e.minY, e.minZ}, {e.maxX, e.maxY, e.maxZ}});
    if (isLong == ((m_State[slot] & kLong) != 0)) return;
    if (isLong) {
        m_LongSlots.push_back(slot);
        m_State[slot] |= kLong;
    } else {
        DropLong(slot);
    }
}

// Works out why a move was refused and logs it. Bad bounds are what remains once the other two
// causes are ruled out. The result is false in each case, so a caller can return it directly.
bool SweepAndPrune::RefuseMove(ProxyId id) const {
    uint32_t slot;
    if (m_InStep)
        Debug::LogError("SweepAndPrune: Move refused during Step (from the pair filter)");
    else if (!SlotOf(id, slot))
        Debug::LogError("SweepAndPrune: Move of unknown or stale proxy " + IdText(id));
    else
        Debug::LogError("SweepAndPrune: Move of proxy " + IdText(id) +
                        " refused, bounds are not finite or are inside out; it keeps its old bounds");
    return false;
}

void SweepAndPrune::SetPairFilter(PairFilter filter) {
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: SetPairFilter refused during Step (from the pair filter)");
        return;
    }
    // A filter and a test exclude each other, so setting one clears the other. Pairs already known
    // are not asked about again until one of their proxies changes.
    m_Filter = std::move(filter);
    m_Test = nullptr;
    m_TestContext = nullptr;
}

void SweepAndPrune::SetPairTest(PairTest test, void* context) {
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: SetPairTest refused during Step (from the pair filter)");
        return;
    }
    m_Filter = nullptr;
    m_Test = test;
    m_TestContext = test != nullptr ? context : nullptr;
}

// Appends to began without clearing it. Pairs that end are dropped silently.
void SweepAndPrune::Step(std::vector<Pair>& began) {
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: Step refused during Step (from the pair filter)");
        return;
    }
    if (m_ChangedSlots.empty()) return;  // nothing moved: every pair keeps its state
    m_InStep = true;

    // A new stamp makes every existing pair count as unseen without touching the records.
    ++m_Stamp;
    if (m_Sorted != m_Entries.size() || !m_PendingFree.empty()) SortEntries();
    // This comes before the sweep, so that no record names a removed slot when the counts are
    // compared below.
    for (uint32_t slot : m_PendingFree) DropPairs(slot, false);
    m_Began.clear();
    Sweep();
    // A pair of a changed proxy that the sweep did not see again has ended.
    for (uint32_t slot : m_ChangedSlots) {
        // Equal counts mean that each pair was met again, and the list need not be walked. With 3
        // pairs and 2 seen, the walk drops the third. Removed slots lost their pairs above.
        if (m_SeenCount[slot] != m_PairCount[slot] && (m_State[slot] & kRemoved) == 0) DropPairs(slot, true);
        m_SeenCount[slot] = 0;
        m_State[slot] &= static_cast<uint8_t>(~kChanged);
    }
    AppendBegan(began);

    m_ChangedSlots.clear();
    // Only now does no entry or pair refer to these slots, so Add may hand them out again.
    for (uint32_t slot : m_PendingFree) {
        m_State[slot] = 0;
        m_FreeSlots.push_back(slot);
    }
    m_PendingFree.clear();
    m_InStep = false;
}

// Sorts in what was added and drops what was removed. Insertion sort exploits the order kept so
// far: one pass that only reads while things are in order. A big reshuffle (a level loaded) exceeds
// the shift budget and ends in a full sort; (minZ, slot) is a total order, so both agree.

void SweepAndPrune::SortEntries() {
    const auto less = EntryBefore;
    Entry* const v = m_Entries.data();
    const std::size_t n = m_Entries.size();
    // The budget grows in proportion to the entries: 100 of them allow 864 shifts, enough for
    // several insertions across the whole array but not for a reshuffle.
    const std::size_t budget = 8 * n + 64;
    const bool compact = !m_PendingFree.empty();
    std::size_t shifts = 0;
    bool fullSort = false;
    if (!compact) {
        // The usual step: nothing to drop, and an entry in order costs one comparison against the
        // lower z of the one before it, kept at hand.
        float before = n != 0 ? v[0].minZ : 0.0f;
        for (std::size_t r = 1; r < n; ++r) {
            const float z = v[r].minZ;
            // A strictly greater z settles the order without reading the previous entry; equal
            // values need the full comparison, which falls back on the slot.
            if (before < z || !less(v[r], v[r - 1])) {
                before = z;
                continue;
            }
            const Entry e = v[r];
            std::size_t j = r;
            do {
                v[j] = v[j - 1];
                m_EntryOf[v[j].slot] = static_cast<uint32_t>(j);
                --j;
                if (++shifts > budget) {
                    fullSort = true;
                    break;
                }
            } while (j > 0 && less(e, v[j - 1]));
            // Even when the budget ran out, the held entry fills the gap, so none is lost or
            // doubled before the full sort.
            v[j] = e;
            m_EntryOf[e.slot] = static_cast<uint32_t>(j);
            if (fullSort) break;
            before = v[r].minZ;  // the largest so far, shifted up to here
        }
        if (fullSort) SortFully();
        m_Sorted = n;
        FindKeys();
        return;
    }
    // Packs and sorts in one pass, with kept as the write position. For z values 1, 2 (removed),
    // 5, 3, the 5 moves to index 1, then the 3 pushes it to index 2, leaving 1, 3, 5.
    std::size_t kept = 0;
    for (std::size_t r = 0; r < n; ++r) {
        if ((v[r].flags & kEntryRemoved) != 0) continue;
        const std::size_t last = kept++;
        if (last == r && (r == 0 || !less(v[r], v[r - 1]))) continue;  // already in place
        const Entry e = v[r];
        std::size_t j = last;
        // Once a full sort is due, the remaining entries are only packed.
        if (!fullSort) {
            while (j > 0 && less(e, v[j - 1])) {
                v[j] = v[j - 1];
                m_EntryOf[v[j].slot] = static_cast<uint32_t>(j);
                --j;
                if (++shifts > budget) {
                    fullSort = true;
                    break;
                }
            }
        }
        v[j] = e;
        m_EntryOf[e.slot] = static_cast<uint32_t>(j);
    }
    // Cutting the tail comes before the full sort, which would otherwise mix leftover copies into
    // the result.
    m_Entries.resize(kept);
    if (fullSort) SortFully();
    m_Sorted = kept;
    FindKeys();
}

// Copies the lower z values between two infinities. Entry i has its key at i + 1, so even the
// first and last entries have a key on both sides.
void SweepAndPrune::FindKeys() {
    m_Keys.resize(m_Sorted + 2);
    m_Keys[0] = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < m_Sorted; ++i) m_Keys[i + 1] = m_Entries[i].minZ;
    m_Keys[m_Sorted + 1] = std::numeric_limits<float>::infinity();
}

void SweepAndPrune::SortFully() {
    std::sort(m_Entries.begin(), m_Entries.end(), EntryBefore);
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        m_EntryOf[m_Entries[i].slot] = static_cast<uint32_t>(i);
}

// Every pair with a changed side is met once: forwards from its first entry when that one
// changed, over the entries that start within its z range; else backwards from the second, over
// the entries that start at most kBackZ before it (a short entry further back ends before it);
// or, when the first is a long one, forwards from it to the changed entries in its range. Pairs of
// two unchanged proxies are never visited.
void SweepAndPrune::Sweep() {
    const std::size_t count = m_Entries.size();
    const Entry* const entries = m_Entries.data();
    const uint8_t* const state = m_State.data();
    const auto meet = [&](const Entry& changed, const Entry& other) {
        // Checks x and y only; the loops below have already established the overlap in z. Touching
        // faces count.
        if (other.minX > changed.maxX || changed.minX > other.maxX || other.minY > changed.maxY ||
            changed.minY > other.maxY)
            return;
        // The lower slot goes first, so the answer does not depend on which of the two changed.
        if (Accepts(std::min(other.slot, changed.slot), std::max(other.slot, changed.slot)))
            Link(changed.slot, other.slot);
    };
    for (const uint32_t slot : m_ChangedSlots) {
        // A removed slot has no entry any more, and its m_EntryOf value is out of date.
        if ((state[slot] & kRemoved) != 0) continue;
        const std::size_t i = m_EntryOf[slot];
        const Entry& e = entries[i];
        // Later entries start at or after e does, so starting no later than e ends is enough to
        // overlap in z.
        for (std::size_t j = i + 1; j < count && entries[j].minZ <= e.maxZ; ++j) meet(e, entries[j]);
        // A short entry's length rounds to kLongZ at most, so it is below kBackZ, and the bound,
        // rounded, stays at or below the lower z of every short entry that reaches e.
        const float back = e.minZ - kBackZ;
        for (std::size_t j = i; j-- > 0 && entries[j].minZ >= back;) {
            const Entry& other = entries[j];
            // Changed entries further back met e in their own forward loop, and unchanged long
            // ones do so in the loop below; taking either here would count the pair twice.
            if ((state[other.slot] & (kChanged | kLong)) == 0 && other.maxZ >= e.minZ) meet(e, other);
        }
    }
    for (const uint32_t slot : m_LongSlots) {
        if ((state[slot] & kChanged) != 0) continue;
        const std::size_t i = m_EntryOf[slot];
        const Entry& e = entries[i];
        for (std::size_t j = i + 1; j < count && entries[j].minZ <= e.maxZ; ++j) {
            // The changed entry is passed first because Link walks and counts from the changed
            // side.
            if ((state[entries[j].slot] & kChanged) != 0) meet(entries[j], e);
        }
    }
}

// Marks a known pair as seen, or begins a new one. The search walks all pairs of the changed slot,
// so its cost grows with their number.
void SweepAndPrune::Link(uint32_t changed, uint32_t other) {
    for (uint32_t p = m_FirstPair[changed]; p != kNoPair;) {
        PairRecord& known = m_Pairs[p];
        if (known.low == other || known.high == other) {
            known.seen = m_Stamp;
            ++m_SeenCount[changed];
            // Only changed slots have their count compared and reset in Step; counting for an
            // unchanged one would leave a remainder for later steps.
            if ((m_State[other] & kChanged) != 0) ++m_SeenCount[other];
            return;
        }
        p = known.NextOf(changed);
    }
    Begin(changed, other);
}

void SweepAndPrune::Begin(uint32_t changed, uint32_t other) {
    ++m_SeenCount[changed];
    if ((m_State[other] & kChanged) != 0) ++m_SeenCount[other];
    const uint32_t low = std::min(changed, other);
    const uint32_t high = std::max(changed, other);
    uint32_t p;
    if (!m_FreePairs.empty()) {
        p = m_FreePairs.back();
        m_FreePairs.pop_back();
    } else {
        p = static_cast<uint32_t>(m_Pairs.size());
        m_Pairs.emplace_back();
    }
    // The record takes both old list heads as its successors, so it has to be filled before the
    // heads are pointed at it.
    m_Pairs[p] = PairRecord{low, high, m_Stamp, m_FirstPair[low], m_FirstPair[high]};
    m_FirstPair[low] = p;
    m_FirstPair[high] = p;
    ++m_PairCount[low];
    ++m_PairCount[high];
    // With the low slot in the upper 32 bits, plain integer order sorts by low slot and then by
    // high: (1, 9) comes before (2, 5).
    m_Began.push_back((uint64_t{low} << 32) | high);
}

void SweepAndPrune::DropPairs(uint32_t slot, bool keepSeen) {
    // link points at the index that leads to the current record, be it the list head or a field of
    // the previous record, so both are unlinked alike.
    for (uint32_t* link = &m_FirstPair[slot]; *link != kNoPair;) {
        const uint32_t p = *link;
        PairRecord& pair = m_Pairs[p];
        uint32_t& next = pair.NextOf(slot);
        if (keepSeen && pair.seen == m_Stamp) {
            link = &next;
            continue;
        }
        *link = next;
        const uint32_t other = pair.low == slot ? pair.high : pair.low;
        // The other slot's list has to let go of the record before it is put up for reuse.
        Unlist(other, p);
        --m_PairCount[slot];
        --m_PairCount[other];
        m_FreePairs.push_back(p);
    }
}

// The pair must be in this slot's list: the search has no end test and would index with kNoPair.
void SweepAndPrune::Unlist(uint32_t slot, uint32_t pair) {
    uint32_t* link = &m_FirstPair[slot];
    while (*link != pair) link = &m_Pairs[*link].NextOf(slot);
    *link = m_Pairs[pair].NextOf(slot);
}

void SweepAndPrune::AppendBegan(std::vector<Pair>& out) {
    // Sorting makes the reported order independent of the order in which the sweep met the pairs.
    std::sort(m_Began.begin(), m_Began.end());
    for (const uint64_t key : m_Began) {
        const auto low = static_cast<uint32_t>(key >> 32);
        const auto high = static_cast<uint32_t>(key);
        out.push_back(Pair{MakeId(low), MakeId(high), m_UserData[low], m_UserData[high]});
    }
}

void SweepAndPrune::Clear() {
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: Clear refused during Step (from the pair filter)");
        return;
    }
    m_FreeSlots.clear();
    // Counting down leaves slot 0 on top of the free list, so slots are handed out from 0 upwards
    // again.
    for (std::size_t slot = m_State.size(); slot-- > 0;) {
        if ((m_State[slot] & kAlive) != 0) {
            // Ids of live proxies become stale here; those removed earlier had their generation
            // advanced by Remove.
            m_Generation[slot] = static_cast<uint16_t>((m_Generation[slot] + 1) & kGenerationMask);
        }
        m_State[slot] = 0;
        m_FreeSlots.push_back(static_cast<uint32_t>(slot));
    }
    m_PendingFree.clear();
    m_ChangedSlots.clear();
    m_Entries.clear();
    m_Sorted = 0;
    m_LongSlots.clear();
    std::fill(m_FirstPair.begin(), m_FirstPair.end(), kNoPair);
    std::fill(m_PairCount.begin(), m_PairCount.end(), 0);
    std::fill(m_SeenCount.begin(), m_SeenCount.end(), 0);
    m_Pairs.clear();
    m_FreePairs.clear();
}

// Answers from the pair records and not from the boxes, so it reflects the last Step. A proxy
// never overlaps itself, and an unknown id gives false without a log entry.
bool SweepAndPrune::AreOverlapping(ProxyId a, ProxyId b) const {
    uint32_t p;
    uint32_t q;
    if (!SlotOf(a, p) || !SlotOf(b, q) || p == q) return false;
    for (uint32_t pair = m_FirstPair[p]; pair != kNoPair;) {
        const PairRecord& record = m_Pairs[pair];
        if (record.low == q || record.high == q) return true;
        // The record holds one successor for each side, and the walk has to follow the one that
        // belongs to p.
        pair = record.low == p ? record.nextLow : record.nextHigh;
    }
    return false;
}

}  // namespace engine
