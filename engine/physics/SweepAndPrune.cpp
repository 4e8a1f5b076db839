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
    m_ActiveChanged.reserve(proxies);
    m_ActiveStill.reserve(proxies);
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
    m_State[slot] = kAlive | (isStatic ? kStatic : 0);
    MarkChanged(slot);
    if (isStatic) m_StaticChanged = true;
    m_EntryOf[slot] = static_cast<uint32_t>(m_Entries.size());
    Entry& e = m_Entries.emplace_back();
    e.slot = slot;
    e.flags = kEntryChanged | (isStatic ? kEntryStatic : 0);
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
    MarkChanged(slot);
    m_State[slot] = static_cast<uint8_t>((m_State[slot] & ~kAlive) | kRemoved);
    m_Entries[m_EntryOf[slot]].flags |= kEntryRemoved;
    m_Generation[slot] = static_cast<uint16_t>((m_Generation[slot] + 1) & kGenerationMask);
    m_PendingFree.push_back(slot);
    return true;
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
}

void SweepAndPrune::Step(std::vector<Pair>& began) {
    if (m_InStep) {
        Debug::LogError("SweepAndPrune: Step refused during Step (from the pair filter)");
        return;
    }
    if (m_ChangedSlots.empty()) return;  // nothing moved: every pair keeps its state
    m_InStep = true;

    m_ChangedEntries = m_ChangedSlots.size() - m_PendingFree.size();
    SortEntries();
    Sweep();
    MergePairs(m_DynamicPairs, m_FreshDynamic, m_MergedDynamic, m_BeganDynamic);
    m_BeganStatic.clear();
    if (m_StaticChanged) MergePairs(m_StaticPairs, m_FreshStatic, m_MergedStatic, m_BeganStatic);
    AppendBegan(began);

    for (uint32_t slot : m_ChangedSlots) {
        if ((m_State[slot] & kRemoved) == 0) m_Entries[m_EntryOf[slot]].flags &= ~kEntryChanged;
        m_State[slot] &= static_cast<uint8_t>(~kChanged);
    }
    m_ChangedSlots.clear();
    for (uint32_t slot : m_PendingFree) {
        m_State[slot] = 0;
        m_FreeSlots.push_back(slot);
    }
    m_PendingFree.clear();
    m_StaticChanged = false;
    m_InStep = false;
}

// Insertion sort exploits the order kept from the last step: one pass that only reads while
// things are in order. A removal step also compacts in that pass. A big reshuffle (a level loaded,
// many teleports) exceeds the shift budget and ends in a full sort; (minZ, slot) is a total order,
// so both agree.
void SweepAndPrune::SortEntries() {
    const auto less = [](const Entry& a, const Entry& b) {
        return a.minZ < b.minZ || (a.minZ == b.minZ && a.slot < b.slot);
    };
    Entry* const v = m_Entries.data();
    const std::size_t n = m_Entries.size();
    const std::size_t budget = 8 * n + 64;
    const bool compact = !m_PendingFree.empty();
    std::size_t shifts = 0;
    std::size_t kept = 0;
    bool fullSort = false;
    for (std::size_t r = 0; r < n; ++r) {
        if (compact && (v[r].flags & kEntryRemoved) != 0) continue;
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
    if (fullSort) {
        std::sort(m_Entries.begin(), m_Entries.end(), less);
        for (std::size_t i = 0; i < kept; ++i) m_EntryOf[v[i].slot] = static_cast<uint32_t>(i);
    }
}

// One pass in z order. Active lists hold the entries already passed whose z range still reaches
// the current one, split into changed and unchanged; an unchanged entry only meets the changed
// list, so pairs of two unchanged proxies are never visited.
void SweepAndPrune::Sweep() {
    m_ActiveChanged.clear();
    m_ActiveStill.clear();
    m_FreshDynamic.clear();
    m_FreshStatic.clear();
    std::size_t changedAhead = m_ChangedEntries;
    const auto count = static_cast<uint32_t>(m_Entries.size());
    for (uint32_t i = 0; i < count; ++i) {
        const Entry& e = m_Entries[i];
        if ((e.flags & kEntryChanged) != 0) {
            TestAgainst(m_ActiveChanged, e);
            TestAgainst(m_ActiveStill, e);
            m_ActiveChanged.push_back(i);
            --changedAhead;
        } else {
            if (!m_ActiveChanged.empty()) TestAgainst(m_ActiveChanged, e);
            if (changedAhead != 0) {
                m_ActiveStill.push_back(i);
            } else if (m_ActiveChanged.empty()) {
                break;  // nothing changed is left to meet
            }
        }
    }
}

void SweepAndPrune::TestAgainst(std::vector<uint32_t>& active, const Entry& e) {
    uint32_t* const begin = active.data();
    uint32_t* const end = begin + active.size();
    uint32_t* kept = begin;
    for (const uint32_t* a = begin; a != end; ++a) {
        const Entry& other = m_Entries[*a];
        if (other.maxZ < e.minZ) continue;  // ends before this one starts, and before every later one
        *kept++ = *a;
        if (other.minX > e.maxX || e.minX > other.maxX || other.minY > e.maxY || e.minY > other.maxY)
            continue;
        const uint64_t key = PairKey(other.slot, e.slot);
        if (m_Filter && !m_Filter(MakeId(LowSlot(key)), MakeId(HighSlot(key)))) continue;
        ((other.flags & e.flags & kEntryStatic) != 0 ? m_FreshStatic : m_FreshDynamic).push_back(key);
    }
    active.resize(static_cast<std::size_t>(kept - begin));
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
    merged.clear();
    began.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs.size() || j < fresh.size()) {
        if (j == fresh.size() || (i < pairs.size() && pairs[i] < fresh[j])) {
            const uint64_t key = pairs[i++];
            if (((m_State[LowSlot(key)] | m_State[HighSlot(key)]) & kChanged) == 0) merged.push_back(key);
        } else if (i == pairs.size() || fresh[j] < pairs[i]) {
            merged.push_back(fresh[j]);
            began.push_back(fresh[j++]);
        } else {
            merged.push_back(fresh[j++]);
            ++i;
        }
    }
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
