#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint64_t PairKey(uint32_t p, uint32_t q) {
    const uint32_t lo = std::min(p, q);
    const uint32_t hi = std::max(p, q);
    return (uint64_t{lo} << 32) | hi;
}

uint32_t LowSlot(uint64_t key) {
    return static_cast<uint32_t>(key >> 32);
}
uint32_t HighSlot(uint64_t key) {
    return static_cast<uint32_t>(key);
}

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
    for (auto* v : {&m_DynamicPairs, &m_StaticPairs, &m_FreshDynamic, &m_FreshStatic, &m_MergedDynamic,
                    &m_MergedStatic, &m_BeganDynamic, &m_BeganStatic, &m_SortScratch}) {
        v->reserve(pairs);
    }
}

bool SweepAndPrune::IsValid(ProxyId id) const {
    uint32_t slot;
    return SlotOf(id, slot);
}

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
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        if (m_State.size() >= kMaxProxies) {
            Debug::LogError("SweepAndPrune: Add refused, already " + std::to_string(kMaxProxies) +
                            " proxies");
            return kNullProxy;
        }
        slot = static_cast<uint32_t>(m_State.size());
        m_EntryOf.push_back(0);
        m_UserData.push_back(0);
        m_Generation.push_back(0);
        m_State.push_back(0);
    }
    m_UserData[slot] = userData;
    m_State[slot] = kAlive | (isStatic ? kStatic : 0) | (IsLong(bounds) ? kLong : 0);
    MarkChanged(slot);
    if (isStatic) m_StaticChanged = true;
    if (IsLong(bounds)) m_LongSlots.push_back(slot);
    m_EntryOf[slot] = static_cast<uint32_t>(m_Entries.size());
    Entry& e = m_Entries.emplace_back();
    e.slot = slot;
    e.flags = isStatic ? kEntryStatic : 0;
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
    if ((m_State[slot] & kStatic) != 0) m_StaticChanged = true;
    if ((m_State[slot] & kLong) != 0) DropLong(slot);
    MarkChanged(slot);
    m_State[slot] = static_cast<uint8_t>((m_State[slot] & ~kAlive) | kRemoved);
    m_Entries[m_EntryOf[slot]].flags |= kEntryRemoved;
    m_Generation[slot] = static_cast<uint16_t>((m_Generation[slot] + 1) & kGenerationMask);
    m_PendingFree.push_back(slot);
    return true;
}

void SweepAndPrune::DropLong(uint32_t slot) {
    m_LongSlots.erase(std::find(m_LongSlots.begin(), m_LongSlots.end(), slot));
    m_State[slot] &= static_cast<uint8_t>(~kLong);
}

void SweepAndPrune::Settle(uint32_t slot) {
    Entry* const v = m_Entries.data();
    std::size_t i = m_EntryOf[slot];
    if (i < m_Sorted) {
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

void SweepAndPrune::Step(std::vector<Pair>& began) {
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: Step refused during Step (from the pair filter)");
        return;
    }
    if (m_ChangedSlots.empty()) return;  // nothing moved: every pair keeps its state
    m_InStep = true;

    if (m_Sorted != m_Entries.size() || !m_PendingFree.empty()) SortEntries();
    Sweep();
    MergePairs(m_DynamicPairs, m_FreshDynamic, m_MergedDynamic, m_BeganDynamic);
    m_BeganStatic.clear();
    if (m_StaticChanged) MergePairs(m_StaticPairs, m_FreshStatic, m_MergedStatic, m_BeganStatic);
    AppendBegan(began);

    for (uint32_t slot : m_ChangedSlots) m_State[slot] &= static_cast<uint8_t>(~kChanged);
    m_ChangedSlots.clear();
    for (uint32_t slot : m_PendingFree) {
        m_State[slot] = 0;
        m_FreeSlots.push_back(slot);
    }
    m_PendingFree.clear();
    m_StaticChanged = false;
    m_InStep = false;
}

// Sorts in what was added and drops what was removed. Insertion sort exploits the order kept so
// far: one pass that only reads while things are in order. A big reshuffle (a level loaded) exceeds
// the shift budget and ends in a full sort; (minZ, slot) is a total order, so both agree.

void SweepAndPrune::SortEntries() {
    const auto less = EntryBefore;
    Entry* const v = m_Entries.data();
    const std::size_t n = m_Entries.size();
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
            v[j] = e;
            m_EntryOf[e.slot] = static_cast<uint32_t>(j);
            if (fullSort) break;
            before = v[r].minZ;  // the largest so far, shifted up to here
        }
        if (fullSort) SortFully();
        m_Sorted = n;
        return;
    }
    std::size_t kept = 0;
    for (std::size_t r = 0; r < n; ++r) {
        if ((v[r].flags & kEntryRemoved) != 0) continue;
        const std::size_t last = kept++;
        if (last == r && (r == 0 || !less(v[r], v[r - 1]))) continue;  // already in place
        const Entry e = v[r];
        std::size_t j = last;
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
    m_Entries.resize(kept);
    if (fullSort) SortFully();
    m_Sorted = kept;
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
    m_FreshDynamic.clear();
    m_FreshStatic.clear();
    const std::size_t count = m_Entries.size();
    const Entry* const entries = m_Entries.data();
    const uint8_t* const state = m_State.data();
    const auto meet = [&](const Entry& e, const Entry& other) {
        if (other.minX > e.maxX || e.minX > other.maxX || other.minY > e.maxY || e.minY > other.maxY) return;
        const uint32_t lo = std::min(other.slot, e.slot);
        const uint32_t hi = std::max(other.slot, e.slot);
        if (!Accepts(lo, hi)) return;
        ((other.flags & e.flags & kEntryStatic) != 0 ? m_FreshStatic : m_FreshDynamic)
            .push_back((uint64_t{lo} << 32) | hi);
    };
    for (const uint32_t slot : m_ChangedSlots) {
        if ((state[slot] & kRemoved) != 0) continue;
        const std::size_t i = m_EntryOf[slot];
        const Entry& e = entries[i];
        for (std::size_t j = i + 1; j < count && entries[j].minZ <= e.maxZ; ++j) meet(e, entries[j]);
        // A short entry's length rounds to kLongZ at most, so it is below kBackZ, and the bound,
        // rounded, stays at or below the lower z of every short entry that reaches e.
        const float back = e.minZ - kBackZ;
        for (std::size_t j = i; j-- > 0 && entries[j].minZ >= back;) {
            const Entry& other = entries[j];
            if ((state[other.slot] & (kChanged | kLong)) == 0 && other.maxZ >= e.minZ) meet(e, other);
        }
    }
    for (const uint32_t slot : m_LongSlots) {
        if ((state[slot] & kChanged) != 0) continue;
        const std::size_t i = m_EntryOf[slot];
        const Entry& e = entries[i];
        for (std::size_t j = i + 1; j < count && entries[j].minZ <= e.maxZ; ++j) {
            if ((state[entries[j].slot] & kChanged) != 0) meet(e, entries[j]);
        }
    }
}

// LSD radix sort on the bytes that differ; small inputs go to std::sort.
void SweepAndPrune::SortKeys(std::vector<uint64_t>& keys) {
    const std::size_t n = keys.size();
    if (n < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    uint32_t counts[8][256] = {};
    for (const uint64_t key : keys) {
        for (int d = 0; d < 8; ++d) ++counts[d][(key >> (8 * d)) & 0xFF];
    }
    m_SortScratch.resize(n);
    uint64_t* from = keys.data();
    uint64_t* to = m_SortScratch.data();
    for (int d = 0; d < 8; ++d) {
        uint32_t* count = counts[d];
        if (count[(from[0] >> (8 * d)) & 0xFF] == n) continue;  // every key has this byte
        uint32_t offset = 0;
        for (int b = 0; b < 256; ++b) {
            const uint32_t c = count[b];
            count[b] = offset;
            offset += c;
        }
        for (std::size_t i = 0; i < n; ++i) to[count[(from[i] >> (8 * d)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + n, keys.data());
}

// pairs := (old pairs where neither side changed) + fresh; began := fresh - old pairs.
void SweepAndPrune::MergePairs(std::vector<uint64_t>& pairs, std::vector<uint64_t>& fresh,
                               std::vector<uint64_t>& merged, std::vector<uint64_t>& began) {
    SortKeys(fresh);
    merged.resize(pairs.size() + fresh.size());
    began.resize(fresh.size());
    const uint64_t* p = pairs.data();
    const uint64_t* const pairsEnd = p + pairs.size();
    const uint64_t* f = fresh.data();
    const uint64_t* const freshEnd = f + fresh.size();
    uint64_t* const mergedBegin = merged.data();
    uint64_t* const beganBegin = began.data();
    uint64_t* out = mergedBegin;
    uint64_t* fresher = beganBegin;
    const uint8_t* const state = m_State.data();
    const auto keep = [&](uint64_t key) {
        if (((state[LowSlot(key)] | state[HighSlot(key)]) & kChanged) == 0) *out++ = key;
    };
    while (p != pairsEnd && f != freshEnd) {
        if (*p < *f) {
            keep(*p++);
        } else {
            if (*f < *p)
                *fresher++ = *f;
            else
                ++p;
            *out++ = *f++;
        }
    }
    while (p != pairsEnd) keep(*p++);
    while (f != freshEnd) {
        *fresher++ = *f;
        *out++ = *f++;
    }
    merged.resize(static_cast<std::size_t>(out - mergedBegin));
    began.resize(static_cast<std::size_t>(fresher - beganBegin));
    pairs.swap(merged);
}

void SweepAndPrune::AppendBegan(std::vector<Pair>& out) {
    const auto emit = [&](uint64_t key) {
        const uint32_t lo = LowSlot(key);
        const uint32_t hi = HighSlot(key);
        out.push_back(Pair{MakeId(lo), MakeId(hi), m_UserData[lo], m_UserData[hi]});
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < m_BeganDynamic.size() || j < m_BeganStatic.size()) {
        if (j == m_BeganStatic.size() ||
            (i < m_BeganDynamic.size() && m_BeganDynamic[i] < m_BeganStatic[j])) {
            emit(m_BeganDynamic[i++]);
        } else {
            emit(m_BeganStatic[j++]);
        }
    }
}

void SweepAndPrune::Clear() {
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: Clear refused during Step (from the pair filter)");
        return;
    }
    m_FreeSlots.clear();
    for (std::size_t slot = m_State.size(); slot-- > 0;) {
        if ((m_State[slot] & kAlive) != 0) {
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
    m_DynamicPairs.clear();
    m_StaticPairs.clear();
    m_StaticChanged = false;
}

bool SweepAndPrune::AreOverlapping(ProxyId a, ProxyId b) const {
    uint32_t p;
    uint32_t q;
    if (!SlotOf(a, p) || !SlotOf(b, q) || p == q) return false;
    const uint64_t key = PairKey(p, q);
    return std::binary_search(m_DynamicPairs.begin(), m_DynamicPairs.end(), key) ||
           std::binary_search(m_StaticPairs.begin(), m_StaticPairs.end(), key);
}

}  // namespace engine
