#include "tools/autoplay/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/autoplay/EntrySearch.h"

namespace autoplay {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Stack entries touch along the track; the first rides half a footprint ahead of the runner.
constexpr float kSpacing = 0.8f;
constexpr float kRunnerHalfZ = 0.3f;
constexpr int kDoorLatchFrames = 30;
constexpr int kMaxTracked = 128;
// The hand's near band and sweep, as the thief's own rule has them.
constexpr float kHandNear = 3.0f;
constexpr float kHandLeg = 5.0f;
constexpr float kHandFollow = 0.1f;
constexpr float kHandSweepEnd = 1.0f;

// Runs part no earlier than this many model steps in: a shorter shared start does not pay for its copy.
constexpr int kLeastShared = 2;
// Whole worths summed in float one by one are exact while every partial sum stays within 2^24.
constexpr int64_t kExactSum = int64_t(1) << 24;

// An entry's worth and its size, as the run's totals count them.
int64_t WorthOf(const ItemState& item) {
    return int64_t(item.Value());
}
int64_t SizeOf(const ItemState& item) {
    const int64_t v = item.Value();
    return v < 0 ? -v : v;
}

bool Overlap(float aMin, float aMax, float bMin, float bMax) {
    return aMin <= bMax && bMin <= aMax;
}

// The runner's x after one model step toward `target`.
float Steer(float rx, float target, float lateral, float clampX) {
    return std::clamp(rx + std::clamp(target - rx, -lateral, lateral), -clampX, clampX);
}

float RightSidedX(float current, float target, float u, float clampX, int frames) {
    float x;
    if (u > -kHandNear && u < kHandNear) {
        x = current + (target - current) * (1.0f - std::pow(1.0f - kHandFollow, float(frames)));
    } else {
        const float legs = std::trunc(u / kHandLeg);
        const float rest = std::fmod(u, kHandLeg);
        const bool even = std::fmod(legs, 2.0f) == 0.0f;
        const float phase = even ? rest / kHandLeg : 1.0f - rest / kHandLeg;
        x = -clampX + (kHandSweepEnd + clampX) * std::clamp(phase, 0.0f, 1.0f);
    }
    return std::max(x, -clampX);
}

// What taking door `d` changes the item's worth by; a sale counts at the sale's weight.
float DoorWorth(const ItemState& item, const Feature& d, const TierPrices& prices, float sellWeight) {
    const float value = float(item.Value());
    if (d.effect.kind == Effect::Sell) return (value > 0.0f ? sellWeight * value : value) - value;
    ItemState copy = item;
    Apply(copy, d.effect, prices);
    return float(copy.Value()) - value;
}

size_t RoomFor(size_t needed, size_t room) {
    while (room < needed) room = room ? room * 2 : 16;
    return room;
}

// A stable insertion sort: the lists are short, and std::stable_sort takes a buffer from the heap.
template <class T, class Less>
void StableSort(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T item = v[i];
        size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = item;
    }
}

}  // namespace

bool LanePlanner::AnythingAhead(const TrackMap& track, const Snapshot& now) const {
    const float front = now.runnerZ + kSpacing * float(now.items.size() + 1);
    const float reach = front + now.maxSpeed * 1.5f * float(m_Options.horizonFrames) * kFrame;
    for (const Feature& f : track.Features()) {
        if (f.zMin > reach) break;
        if (f.zMax >= now.runnerZ - 1.0f && !f.spent) return true;
    }
    for (const LooseItem& loose : track.Loose())
        if (loose.z >= now.runnerZ - 1.0f && loose.z <= reach) return true;
    for (const Feature& v : track.Voids())
        if (Overlap(v.zMin, v.zMax, now.runnerZ, reach) && v.xMin < now.clampX + kItemHalf &&
            v.xMax > -now.clampX - kItemHalf) {
            // A void reaching in over the track: a narrow piece to steer through.
            if (v.xMin > -2.4f && v.xMax > 0.0f) return true;
            if (v.xMax < 2.4f && v.xMin < 0.0f) return true;
        }
    return false;
}

void LanePlanner::Prepare(const TrackMap& track, const Snapshot& now) {
    const std::vector<Feature>& features = track.Features();
    m_BaseStack.clear();
    int nextId = 0;
    for (const StackItem& item : now.items)
        m_BaseStack.push_back({item.x, item.z - now.runnerZ, item.state, item.doorLatch, nextId++, item.x});
    // Entries keep increasing offsets along the track, so pieces find their entries by search.
    for (size_t i = 1; i < m_BaseStack.size(); ++i)
        m_BaseStack[i].dz = std::max(m_BaseStack[i].dz, m_BaseStack[i - 1].dz + 0.05f);
    m_NextId = nextId;
    m_BaseKept = m_BaseKeptSize = 0;
    for (const Live& s : m_BaseStack) {
        m_BaseKept += WorthOf(s.state);
        m_BaseKeptSize += SizeOf(s.state);
    }

    const float reachZ = now.runnerZ + kSpacing * float(now.items.size() + 2) +
                         now.maxSpeed * 1.5f * float(m_Options.horizonFrames) * kFrame;
    m_LastZ = now.runnerZ;
    m_BaseLoose.clear();
    for (const LooseItem& loose : track.Loose())
        if (loose.z >= now.runnerZ - 1.0f && loose.z <= reachZ) {
            m_BaseLoose.push_back({loose.x, loose.z, loose.state, false});
            m_LastZ = std::max(m_LastZ, loose.z + 1.0f);
        }
    std::sort(m_BaseLoose.begin(), m_BaseLoose.end(),
              [](const Loose& a, const Loose& b) { return a.z < b.z; });

    m_First = 0;
    while (m_First < features.size() && features[m_First].zMax < now.runnerZ - 2.0f &&
           features[m_First].zMin < now.runnerZ - 8.0f)
        ++m_First;
    m_Last = m_First;
    m_Hands.clear();
    m_Window.clear();
    while (m_Last < features.size() && features[m_Last].zMin <= reachZ) {
        const Feature& f = features[m_Last];
        m_LastZ = std::max(m_LastZ, std::min(f.zMax, reachZ) + 1.0f);
        if (f.hand) m_Hands.push_back(static_cast<uint32_t>(m_Last));
        const float half = Removes(f.effect.kind) && f.effect.kind != Effect::Sell ? kHarmHalf : kItemHalf;
        m_Window.push_back({f.zMin, f.zMax, f.xMin, f.xMax, f.halfWidth, half, f.door, f.hand});
        ++m_Last;
    }
    for (const Feature& v : track.Voids())
        if (Overlap(v.zMin, v.zMax, now.runnerZ, reachZ))
            m_LastZ = std::max(m_LastZ, std::min(v.zMax, reachZ) + 1.0f);
    // The stack's front never reaches further than every entry and every item it could take.
    const float frontMost = (m_BaseStack.empty() ? 0.0f : m_BaseStack.back().dz) +
                            kSpacing * float(m_BaseStack.size() + m_BaseLoose.size() + 1) + kItemHalf;
    // Items only move between the stack and the track; a run lists each one it drops again.
    const size_t items = m_BaseStack.size() + m_BaseLoose.size();
    const size_t rooms = m_StackRoom + m_LooseRoom + m_WindowRoom;
    m_StackRoom = RoomFor(items, m_StackRoom);
    m_LooseRoom = RoomFor(4 * items, m_LooseRoom);
    m_WindowRoom = RoomFor(m_Last - m_First, m_WindowRoom);
    if (m_StackRoom + m_LooseRoom + m_WindowRoom != rooms) ++m_Rooms;
    m_MergeScratch.reserve(m_LooseRoom);
    Fit(m_Run);
    m_Voids.clear();
    const std::vector<Feature>& voids = track.Voids();
    for (size_t i = 0; i < voids.size(); ++i)
        if (voids[i].zMax >= now.runnerZ && voids[i].zMin <= m_LastZ + frontMost)
            m_Voids.push_back(static_cast<uint32_t>(i));
}

void LanePlanner::Fit(Run& run) const {
    run.stack.reserve(m_StackRoom);
    run.loose.reserve(m_LooseRoom);
    run.pieces.reserve(m_WindowRoom);
}

void LanePlanner::Fit(Forecast& forecast) const {
    const size_t steps = size_t(m_Options.horizonFrames / std::max(1, m_Options.stepFrames)) + 1;
    forecast.stackSize.reserve(steps);
    forecast.worth.reserve(steps);
}

void LanePlanner::Begin(const TrackMap& track, const Snapshot& now, Run& run) const {
    run.stack.assign(m_BaseStack.begin(), m_BaseStack.end());
    run.loose.assign(m_BaseLoose.begin(), m_BaseLoose.end());
    const size_t window = m_Last - m_First;
    static_assert(sizeof(PieceState::taken) * 8 == kMaxTracked, "a bit for every id tracked");
    run.pieces.resize(window);
    const std::vector<Feature>& features = track.Features();
    for (size_t i = m_First; i < m_Last; ++i) {
        run.pieces[i - m_First] = {{0, 0}, features[i].handX, features[i].spent};
    }
    run.rx = now.runnerX;
    run.rz = now.runnerZ;
    run.sold = run.penalties = 0.0f;
    run.nextId = m_NextId;
    run.frame = 0;
    run.clock = 0;
    run.settled = 0;
    run.still = 0;
    run.passed = 0;
    run.looseFrom = 0;
    run.looseSorted = true;
    run.ended = false;
    run.ordered = true;
    run.kept = m_BaseKept;
    run.keptSize = m_BaseKeptSize;
    run.steps = 0;
    run.biggest = 0.0f;
    run.decisive = nullptr;
}

float LanePlanner::Worth(const Run& run) const {
    // The entries' worths summed front last; the running total is that very sum while it is exact.
    float kept = 0.0f;
    if (run.keptSize <= kExactSum)
        kept = float(run.kept);
    else
        for (const Live& s : run.stack) kept += float(s.state.Value());
    return kept + run.sold - run.penalties;
}

bool LanePlanner::Quiet(const TrackMap& track, const Snapshot& now, const Plan& plan, const Run& run,
                        int frame, float lowX, float highX, float reachZ, bool forward,
                        float& recheckZ) const {
    // Margins well over any rounding of the model's own sums.
    constexpr float kSlack = 0.01f;
    // The runner goes from where it is toward its targets and no further; each entry goes toward
    // the one before it. So every entry stays within where they and the runner are and the targets.
    float lo = std::min(lowX, run.rx), hi = std::max(highX, run.rx);
    auto widen = [&](float target) {
        target = std::clamp(target, -now.clampX, now.clampX);
        lo = std::min(lo, target);
        hi = std::max(hi, target);
    };
    if (plan.switchFrame <= 0 || frame < plan.switchFrame) widen(plan.firstX);
    if (plan.switchFrame > 0) widen(plan.secondX);
    lo -= kSlack;
    hi += kSlack;
    const float rz = run.rz;
    const float front = reachZ + (run.stack.empty() ? 0.0f : run.stack.back().dz);

    // Items below the walk's start lie behind the runner's reach, as in the step.
    for (size_t n = run.looseSorted && forward ? run.looseFrom : 0; n < run.loose.size(); ++n) {
        const Loose& loose = run.loose[n];
        if (loose.z > front + 2.0f * kItemHalf + kSlack) {
            if (run.looseSorted) break;
            continue;
        }
        if (loose.taken || loose.z < rz - 1.0f - kSlack) continue;
        if (loose.x > lo - 2.0f * kItemHalf && loose.x < hi + 2.0f * kItemHalf) {
            recheckZ = loose.z + 1.0f + kSlack;
            return false;
        }
    }
    const std::vector<Feature>& features = track.Features();
    for (size_t i = m_First + run.passed; i < m_Last; ++i) {
        const Piece& p = m_Window[i - m_First];
        if (p.zMin > front + kItemHalf + kSlack) break;
        if (run.pieces[i - m_First].spent || p.zMax < rz - kItemHalf - kSlack) continue;
        // A hand goes where the stack does.
        if (p.hand || (p.xMax + p.half >= lo && p.xMin - p.half <= hi)) {
            recheckZ = features[i].zMax + kItemHalf + kSlack;
            return false;
        }
    }
    for (const uint32_t index : m_Voids) {
        const Feature& v = track.Voids()[index];
        if (v.zMax < rz - kSlack || v.zMin > front + kSlack) continue;
        if (v.xMax + kHarmHalf >= lo && v.xMin - kHarmHalf <= hi) {
            recheckZ = v.zMax + kSlack;
            return false;
        }
    }
    return true;
}

// Entries from `from` on leave the stack and lie on the track where they were; in stack order
// they are mostly in order along the track too, so they merge into the rest.
void LanePlanner::Scatter(Run& run, size_t from) {
    std::vector<Live>& stack = run.stack;
    if (from >= stack.size()) return;
    const size_t count = stack.size() - from;
    bool inOrder = true;
    for (size_t k = from; k < stack.size(); ++k) {
        run.kept -= WorthOf(stack[k].state);
        run.keptSize -= SizeOf(stack[k].state);
        if (k > from && run.rz + stack[k].dz + 0.4f < run.rz + stack[k - 1].dz + 0.4f) inOrder = false;
    }
    std::vector<Loose>& loose = run.loose;
    // Both in order along the track: the merge can go from the back.
    if (inOrder && run.looseSorted) {
        const size_t at = MergeInOrder(loose, count, [&](size_t k) {
            const Live& s = stack[from + k];
            return Loose{s.x, run.rz + s.dz + 0.4f, s.state, false};
        });
        run.looseFrom = std::min(run.looseFrom, at);
    } else {
        m_MergeScratch.clear();
        size_t i = 0;
        for (size_t k = from; k < stack.size(); ++k) {
            const Loose fallen{stack[k].x, run.rz + stack[k].dz + 0.4f, stack[k].state, false};
            while (i < loose.size() && !(fallen.z < loose[i].z)) m_MergeScratch.push_back(loose[i++]);
            // Out of order, the merge leaves the items out of order too: the walk gives way to a search.
            if (k > from && fallen.z < m_MergeScratch.back().z) run.looseSorted = false;
            if (k == from) run.looseFrom = std::min(run.looseFrom, m_MergeScratch.size());
            m_MergeScratch.push_back(fallen);
        }
        m_MergeScratch.insert(m_MergeScratch.end(), loose.begin() + std::ptrdiff_t(i), loose.end());
        // Copied back rather than swapped: each buffer stays with its owner and keeps its size.
        loose.assign(m_MergeScratch.begin(), m_MergeScratch.end());
    }
    stack.resize(from);
    run.settled = std::min(run.settled, from);
    run.still = std::min(run.still, from);
}

float LanePlanner::Score(const TrackMap& track, const Snapshot& now, const Plan& plan,
                         std::string_view* reason) {
    Prepare(track, now);
    return Evaluate(track, now, plan, reason);
}

float LanePlanner::LastRunSummed() const {
    float kept = 0.0f;
    for (const Live& s : m_Run.stack) kept += float(s.state.Value());
    return kept + m_Run.sold - m_Run.penalties;
}

float LanePlanner::Evaluate(const TrackMap& track, const Snapshot& now, const Plan& plan,
                            std::string_view* reason, Forecast* forecast) {
    Begin(track, now, m_Run);
    if (forecast) {
        forecast->stackSize.clear();
        forecast->worth.clear();
    }
    Advance(track, now, plan, m_Run, reason, nullptr, nullptr, 0, forecast);
    return Worth(m_Run);
}

void LanePlanner::Advance(const TrackMap& track, const Snapshot& now, const Plan& plan, Run& run,
                          std::string_view* reason, Run* const* saves, const int* saveAt, size_t saveCount,
                          Forecast* forecast) {
    const std::vector<Feature>& features = track.Features();
    const std::vector<Feature>& voids = track.Voids();
    const PlannerOptions& o = m_Options;
    const size_t first = m_First;
    const size_t last = m_Last;
    std::vector<Live>& stack = run.stack;

    auto note = [&](const Feature* f, float delta) {
        if (std::fabs(delta) > run.biggest) {
            run.biggest = std::fabs(delta);
            run.decisive = f;
        }
    };
    auto taken = [&](size_t feature, int id) {
        if (id >= kMaxTracked) return true;
        uint64_t& word = run.pieces[feature - first].taken[id / 64];
        const uint64_t bit = uint64_t(1) << (id % 64);
        if (word & bit) return true;
        word |= bit;
        return false;
    };
    auto erase = [&](size_t k) {
        run.kept -= WorthOf(stack[k].state);
        run.keptSize -= SizeOf(stack[k].state);
        stack.erase(stack.begin() + std::ptrdiff_t(k));
        if (k < run.settled) --run.settled;
        if (k < run.still) --run.still;
    };
    auto lose = [&](size_t k, const Feature* f) {
        note(f, float(std::abs(stack[k].state.Value())) + 1.0f);
        Scatter(run, k + 1);
        erase(k);
    };

    const int step = std::max(1, o.stepFrames);
    const float decay = std::pow(0.5f, float(step));
    const float lateral = o.lateralPerFrame * float(step);
    const float settle = o.settleDistance;
    // How far the runner goes in a step, bare and carrying a stack.
    const float emptyAdvance = 1.5f * now.maxSpeed * float(step) * kFrame;
    const float stackedAdvance = now.maxSpeed * float(step) * kFrame;
    // Only while the runner goes forward does what is behind its reach stay behind it.
    const bool forward = emptyAdvance > 0.0f && stackedAdvance > 0.0f;
    if (forecast) forecast->stepFrames = step;
    size_t nextSave = 0;
    // Resumed where it had already stopped: every branch ends as it did.
    if (run.ended) {
        while (nextSave < saveCount) *saves[nextSave++] = run;
        if (reason) *reason = run.decisive ? std::string_view(run.decisive->name) : std::string_view();
        return;
    }
    int frame = run.frame;
    // Where the runner must be before the run is next looked at for an early end.
    float recheckZ = -std::numeric_limits<float>::infinity();
    const bool mayEnd = o.endWhenQuiet && forward;
    // What the loop reads every step, read once.
    const int horizon = o.horizonFrames;
    const float clampX = now.clampX, finishZ = track.FinishZ(), lastZ = m_LastZ;
    const float firstTarget = std::clamp(plan.firstX, -clampX, clampX);
    const float secondTarget = std::clamp(plan.secondX, -clampX, clampX);
    const int switchAt = plan.switchFrame > 0 ? plan.switchFrame : std::numeric_limits<int>::max();
    int saveFrame = saveCount > 0 ? saveAt[0] : std::numeric_limits<int>::max();
    for (; frame < horizon; frame += step) {
        if (frame >= saveFrame) {
            while (nextSave < saveCount && frame >= saveAt[nextSave]) {
                run.frame = frame;
                *saves[nextSave++] = run;
            }
            saveFrame = nextSave < saveCount ? saveAt[nextSave] : std::numeric_limits<int>::max();
        }
        const float target = frame >= switchAt ? secondTarget : firstTarget;
        const float before = run.rx;
        const float rx = Steer(run.rx, target, lateral, clampX);
        run.rx = rx;
        // Contacts are looked for over the whole way a step goes along the track, so a long step
        // passes nothing by.
        const float fromZ = run.rz;
        run.rz += stack.empty() ? emptyAdvance : stackedAdvance;
        const float rz = run.rz;
        run.clock += step;
        // Past the line, or past everything that could still change the stack.
        if (rz >= finishZ || fromZ > lastZ) {
            run.ended = true;
            break;
        }

        // Each entry closes in on the one before it; those already where the runner holds stay.
        // Every entry's x lies in [lowX, highX] for the rest of the step: an entry joining widens it,
        // and a piece, item or void beside all of it can touch none of them.
        float lowX = std::numeric_limits<float>::infinity();
        float highX = -lowX;
        {
            Live* const entries = stack.data();
            const size_t count = stack.size();
            // The settled ones stay, and stayed over the last step too: their fromX is their x.
            size_t k = rx == before ? run.settled : 0;
            if (k == 0) run.still = 0;
            float prev = rx;
            if (count > 0) lowX = highX = rx;
            if (k == 0 && count > 0) {
                entries[0].fromX = entries[0].x;
                entries[0].x = rx;
                lowX = std::min(lowX, entries[0].fromX);
                highX = std::max(highX, entries[0].fromX);
                k = 1;
            }
            for (Live *e = entries + k, *const end = entries + count; e < end; ++e) {
                e->fromX = e->x;
                const float x = prev + (e->x - prev) * decay;
                if (!(std::fabs(x - prev) < settle)) prev = x;
                e->x = prev;
                lowX = std::min(std::min(prev, e->fromX), lowX);
                highX = std::max(std::max(prev, e->fromX), highX);
            }
            size_t settled = rx != before ? 0 : run.settled;
            while (settled < count && entries[settled].x == rx) ++settled;
            run.settled = settled;
        }

        const float frontDz = stack.empty() ? 0.0f : stack.back().dz;
        const float frontX = stack.empty() ? rx : stack.back().x;
        const float frontZ = rz + frontDz;

        // Loose items join when the runner or an entry touches them; they go to the front.
        const float looseBehind = fromZ - 1.0f;
        auto looseFrom = run.loose.begin();
        if (run.looseSorted && forward) {
            size_t n = run.looseFrom;
            while (n < run.loose.size() && run.loose[n].z < looseBehind) ++n;
            run.looseFrom = n;
            looseFrom += std::ptrdiff_t(n);
        } else {
            looseFrom = std::lower_bound(run.loose.begin(), run.loose.end(), looseBehind,
                                         [](const Loose& l, float z) { return l.z < z; });
        }
        size_t nearHint = 0;
        for (auto it = looseFrom; it != run.loose.end(); ++it) {
            Loose& loose = *it;
            if (loose.z > frontZ + 2.0f * kItemHalf) break;
            if (loose.taken) continue;
            bool touched = std::fabs(loose.x - rx) < 2.0f * kItemHalf &&
                           loose.z - rz < kItemHalf + kRunnerHalfZ &&
                           fromZ - loose.z < kItemHalf + kRunnerHalfZ;
            if (!touched) {
                // Beside the whole stack, no entry touches it. While the items lie in order along the
                // track, the walk's start below stays right however many items skip it.
                if (o.skipBeside && (run.looseSorted || !run.ordered) &&
                    (loose.x - highX >= 2.0f * kItemHalf || lowX - loose.x >= 2.0f * kItemHalf))
                    continue;
                const float near = loose.z - rz - 2.0f * kItemHalf;
                // The items lie in order along the track and the stack only grows at its front, so
                // in order the first entry not behind an item is never behind the one before it.
                size_t e;
                if (run.ordered) {
                    e = FirstNotBelow(stack.data(), std::min(nearHint, stack.size()), stack.size(), near,
                                      kSpacing);
                    nearHint = e;
                } else {
                    e = size_t(std::lower_bound(stack.begin(), stack.end(), near,
                                                [](const Live& entry, float dz) { return entry.dz < dz; }) -
                               stack.begin());
                }
                for (; e < stack.size() && !touched && stack[e].dz < near + 4.0f * kItemHalf + (rz - fromZ);
                     ++e)
                    touched = std::fabs(stack[e].x - loose.x) < 2.0f * kItemHalf;
            }
            if (!touched) continue;
            loose.taken = true;
            const float dz = stack.empty() ? kItemHalf : stack.back().dz + kSpacing;
            stack.push_back({loose.x, dz, loose.state, run.clock, run.nextId++, loose.x});
            lowX = std::min(lowX, loose.x);
            highX = std::max(highX, loose.x);
            run.kept += WorthOf(loose.state);
            run.keptSize += SizeOf(loose.state);
        }

        // Pieces wholly behind the runner stay behind it.
        while (first + run.passed < last && features[first + run.passed].zMax < fromZ - kItemHalf)
            ++run.passed;
        const size_t from = first + run.passed;

        // Hands follow the stack's front by their own rule.
        for (const uint32_t i : m_Hands) {
            if (i < from) continue;
            const Feature& f = features[i];
            // In order along the track: past the first piece out of reach every piece is.
            if (f.zMin > frontZ + 6.0f) break;
            if (run.pieces[i - first].spent) continue;
            const float handZ = 0.5f * (f.zMin + f.zMax);
            float& handX = run.pieces[i - first].handX;
            handX = f.rightSided ? RightSidedX(handX, frontX, handZ - frontZ, f.clampX, step)
                                 : std::min(frontX, f.clampX);
        }

        // In order, every entry below this lies behind every piece still to come: the pieces'
        // near ends only grow, and a piece changes only entries at or past it.
        size_t lowHint = 0;
        const Piece* const window = m_Window.data();
        const float behind = fromZ - kItemHalf;
        for (size_t i = from; i < last && !stack.empty(); ++i) {
            const Piece& p = window[i - first];
            if (p.zMin > rz + stack.back().dz + kItemHalf) break;
            if (p.zMax < behind) continue;
            const PieceState& state = run.pieces[i - first];
            if (state.spent) continue;
            const float xMin = p.hand ? state.handX - p.halfWidth : p.xMin;
            const float xMax = p.hand ? state.handX + p.halfWidth : p.xMax;
            const float half = p.half;
            // Beside the whole stack. The pieces' near ends only grow, so the walk's start below
            // stays right however many pieces skip it.
            if (o.skipBeside && !Overlap(lowX - half, highX + half, xMin, xMax)) continue;
            // The entries whose span along the track meets the piece, front first.
            const float lo = p.zMin - rz - kItemHalf, hi = p.zMax - fromZ + kItemHalf;
            ptrdiff_t low, high;
            if (run.ordered) {
                const Live* const entries = stack.data();
                const size_t count = stack.size();
                size_t n = FirstNotBelow(entries, std::min(lowHint, count), count, lo, kSpacing);
                lowHint = n;
                low = ptrdiff_t(n);
                // In order along the track, nothing past the first entry beyond the piece meets it.
                while (n < count && !(hi < entries[n].dz)) ++n;
                high = ptrdiff_t(n);
            } else {
                low = std::lower_bound(stack.begin(), stack.end(), lo,
                                       [](const Live& e, float v) { return e.dz < v; }) -
                      stack.begin();
                high = ptrdiff_t(stack.size());
            }
            for (ptrdiff_t e = high - 1; e >= low; --e) {
                if (size_t(e) >= stack.size()) continue;
                Live& s = stack[size_t(e)];
                if (s.dz > hi) continue;
                // Harm is looked for all the way an entry went across in the step, the rest where it is.
                const bool harm = half != kItemHalf;
                const float sMin = harm ? std::min(s.x, s.fromX) : s.x,
                            sMax = harm ? std::max(s.x, s.fromX) : s.x;
                if (!Overlap(sMin - half, sMax + half, xMin, xMax)) continue;
                if (taken(i, s.id)) continue;
                const Feature& f = features[i];
                const Feature* piece = &f;
                if (p.door) {
                    if (s.latchEnd > run.clock) continue;
                    s.latchEnd = run.clock + kDoorLatchFrames;
                    // Brushing two doors, the item takes whichever it meets first: count on the worse.
                    const float z = rz + s.dz;
                    // The pieces the runner is wholly past lie behind an entry not behind it.
                    for (size_t j = forward && s.dz >= 0.0f ? from : first; j < last; ++j) {
                        const Piece& other = window[j - first];
                        if (other.zMin > z + kItemHalf) break;
                        if (j == i || !other.door || other.zMax < z - kItemHalf) continue;
                        if (!Overlap(s.x - kItemHalf, s.x + kItemHalf, other.xMin, other.xMax)) continue;
                        if (taken(j, s.id)) continue;
                        if (DoorWorth(s.state, features[j], track.Prices(), o.sellWeight) <
                            DoorWorth(s.state, *piece, track.Prices(), o.sellWeight))
                            piece = &features[j];
                    }
                }
                const Effect kind = piece->effect.kind;
                if (kind == Effect::Sell) {
                    const float v = float(s.state.Value());
                    run.sold += v > 0.0f ? o.sellWeight * v : v;
                    note(piece, (1.0f - o.sellWeight) * std::fabs(v));
                    for (size_t j = size_t(e) + 1; j < stack.size(); ++j) stack[j].dz -= kSpacing;
                    // Entries closer than a spacing can fall out of order here.
                    if (size_t(e) > 0 && size_t(e) + 1 < stack.size() &&
                        stack[size_t(e) + 1].dz < stack[size_t(e) - 1].dz)
                        run.ordered = false;
                    erase(size_t(e));
                } else if (kind == Effect::Kill) {
                    run.penalties += o.setBackPenalty;
                    lose(size_t(e), &f);
                } else if (kind == Effect::Steal || kind == Effect::Catch) {
                    if (kind == Effect::Catch && s.state.food == Food::Pizza) continue;
                    run.pieces[i - first].spent = true;
                    run.penalties += kind == Effect::Steal ? o.slowDownPenalty : 0.0f;
                    lose(size_t(e), &f);
                    break;
                } else {
                    const int32_t was = s.state.Value();
                    const int64_t wasSize = SizeOf(s.state);
                    Apply(s.state, piece->effect, track.Prices());
                    run.kept += WorthOf(s.state) - int64_t(was);
                    run.keptSize += SizeOf(s.state) - wasSize;
                    note(piece, float(s.state.Value() - was));
                }
            }
        }

        for (const uint32_t index : m_Voids) {
            const Feature& v = voids[index];
            if (!Overlap(v.zMin, v.zMax, rz, rz + (stack.empty() ? 0.0f : stack.back().dz))) continue;
            if (o.skipBeside && !Overlap(lowX - kHarmHalf, highX + kHarmHalf, v.xMin, v.xMax)) continue;
            // In order, the entries meeting the void along the track are a run of them: start at
            // the first that reaches it, stop at the first beyond it.
            size_t e = 0;
            if (run.ordered)
                e = size_t(
                    std::partition_point(stack.begin(), stack.end(),
                                         [&](const Live& s) { return !(v.zMin <= rz + s.dz + kItemHalf); }) -
                    stack.begin());
            for (; e < stack.size(); ++e) {
                const float z = rz + stack[e].dz;
                if (!Overlap(z - kItemHalf, z + kItemHalf, v.zMin, v.zMax)) {
                    if (run.ordered && !(z - kItemHalf <= v.zMax)) break;
                    continue;
                }
                if (!Overlap(std::min(stack[e].x, stack[e].fromX) - kHarmHalf,
                             std::max(stack[e].x, stack[e].fromX) + kHarmHalf, v.xMin, v.xMax))
                    continue;
                lose(e, &v);
                break;
            }
        }
        // The entries that have settled stay where they are from here on.
        for (size_t k = run.still; k < run.settled; ++k) stack[k].fromX = stack[k].x;
        run.still = run.settled;
        if (forecast) {
            forecast->stackSize.push_back(static_cast<int16_t>(stack.size()));
            forecast->worth.push_back(Worth(run));
        }
        ++run.steps;
        // Past its last save, a run that nothing can touch any more only moves on: it ends as it
        // stands, each step left foreseen as this one, up to where it would have stopped.
        if (rz >= recheckZ && mayEnd && nextSave >= saveCount && frame + step < horizon) {
            const float advance = stack.empty() ? emptyAdvance : stackedAdvance;
            float reachZ = rz;
            int left = 0;
            for (int f = frame + step; f < horizon; f += step) {
                const float next = reachZ + advance;
                if (next >= finishZ || reachZ > lastZ) break;
                reachZ = next;
                ++left;
            }
            if (Quiet(track, now, plan, run, frame + step, lowX, highX, reachZ, forward, recheckZ)) {
                if (forecast) {
                    const int16_t size = static_cast<int16_t>(stack.size());
                    const float worth = Worth(run);
                    forecast->stackSize.insert(forecast->stackSize.end(), size_t(left), size);
                    forecast->worth.insert(forecast->worth.end(), size_t(left), worth);
                }
                run.steps += left;
                frame = o.horizonFrames;
                break;
            }
        }
    }
    if (frame >= o.horizonFrames) run.ended = true;
    run.frame = frame;
    // Branches past where this run stopped end as it did.
    while (nextSave < saveCount) *saves[nextSave++] = run;
    if (reason) *reason = run.decisive ? std::string_view(run.decisive->name) : std::string_view();
}

Plan LanePlanner::Choose(const TrackMap& track, const Snapshot& now, float currentAim, const Plan* following,
                         int elapsed) {
    Plan hold;
    hold.firstX = hold.secondX = currentAim;
    m_Forecast.stackSize.clear();
    m_Forecast.worth.clear();
    m_Tried.clear();
    if (!AnythingAhead(track, now)) return hold;

    std::vector<float>& lanes = m_Lanes;
    lanes.clear();
    auto addLane = [&](float lane) {
        lane = std::clamp(lane, -now.clampX, now.clampX);
        for (float known : lanes)
            if (std::fabs(known - lane) < 0.12f) return;
        lanes.push_back(lane);
    };
    for (float lane : m_Options.lanes)
        if (std::fabs(lane) <= now.clampX + 1e-3f) addLane(lane);
    // Just clear of each harm ahead, and through the middle of each piece worth taking: gaps the
    // fixed lanes may miss, such as between a void and an obstacle.
    const float reach = now.runnerZ + kSpacing * float(now.items.size() + 2) +
                        now.maxSpeed * 1.5f * float(m_Options.horizonFrames) * kFrame;
    auto aroundHarm = [&](const Feature& f) {
        if (f.zMax < now.runnerZ - 1.0f || f.zMin > reach) return;
        if (f.xMax < now.clampX + kHarmHalf) addLane(f.xMax + kHarmHalf + 0.05f);
        if (f.xMin > -now.clampX - kHarmHalf) addLane(f.xMin - kHarmHalf - 0.05f);
    };
    for (const Feature& f : track.Features()) {
        if (f.zMin > reach) break;
        if (f.hand || f.spent) continue;
        if (Removes(f.effect.kind) && f.effect.kind != Effect::Sell)
            aroundHarm(f);
        else if (f.zMax >= now.runnerZ - 1.0f)
            addLane(0.5f * (f.xMin + f.xMax));
    }
    for (const Feature& v : track.Voids()) aroundHarm(v);
    // Nearest the current aim first: of equal plans the first found is kept.
    StableSort(lanes, [currentAim](float a, float b) {
        return std::fabs(a - currentAim) < std::fabs(b - currentAim);
    });

    Prepare(track, now);
    m_Best = hold;
    m_Best.score = -std::numeric_limits<float>::infinity();
    m_Aim = currentAim;
    m_BestForeseen = false;
    Fit(m_Forecast);
    Fit(m_Trial);
    const bool follow = following && following->switchFrame > elapsed;
    const Plan going{follow ? following->firstX : 0.0f,
                     follow ? following->secondX : 0.0f,
                     follow ? following->switchFrame - elapsed : 0,
                     0.0f,
                     {}};
    const float goingMoved = follow ? std::fabs(following->firstX - currentAim) : 0.0f;
    m_SaveAt.assign(m_Options.switchFrames.begin(), m_Options.switchFrames.end());
    std::sort(m_SaveAt.begin(), m_SaveAt.end());
    if (m_Options.movesTried > 0) {
        TryLikeliestMoves(track, now, follow ? &going : nullptr, goingMoved);
    } else {
        if (follow) {
            const float worth = Evaluate(track, now, going, nullptr, &m_Trial);
            Keep(going, worth, goingMoved, &m_Trial, m_Run.decisive);
        }
        TryEveryMove(track, now);
    }
    // The model is deterministic: the best plan's run, where it was kept, is the one a fresh run of
    // it would give.
    if (!m_BestForeseen) Evaluate(track, now, m_Best, &m_Best.reason, &m_Forecast);
    return m_Best;
}

float LanePlanner::Keep(const Plan& plan, float worth, float moved, const Forecast* forecast,
                        const Feature* decisive) {
    const float score = worth - m_Options.movePenalty * moved;
    m_Tried.push_back({plan.firstX, plan.secondX, plan.switchFrame, worth, {}});
    if (score > m_Best.score + 1e-3f) {
        m_Best.firstX = plan.firstX;
        m_Best.secondX = plan.secondX;
        m_Best.switchFrame = plan.switchFrame;
        m_Best.score = score;
        m_BestForeseen = forecast != nullptr;
        if (m_BestForeseen) {
            m_Best.reason = decisive ? std::string_view(decisive->name) : std::string_view();
            m_Forecast.stepFrames = forecast->stepFrames;
            m_Forecast.stackSize.assign(forecast->stackSize.begin(), forecast->stackSize.end());
            m_Forecast.worth.assign(forecast->worth.begin(), forecast->worth.end());
        }
    }
    return score;
}

float LanePlanner::Moved(float from, float to) const {
    return std::fabs(from - m_Aim) + 0.5f * std::fabs(to - from);
}

size_t LanePlanner::SaveIndex(int switchFrame) const {
    return size_t(std::lower_bound(m_SaveAt.begin(), m_SaveAt.end(), switchFrame) - m_SaveAt.begin());
}

void LanePlanner::Path(const Snapshot& now, const Plan& plan, float* path) const {
    const int step = std::max(1, m_Options.stepFrames);
    const float lateral = m_Options.lateralPerFrame * float(step);
    float rx = now.runnerX;
    for (int frame = 0; frame < m_Options.horizonFrames; frame += step) {
        rx = Steer(rx, std::clamp(plan.TargetAt(frame), -now.clampX, now.clampX), lateral, now.clampX);
        *path++ = rx;
    }
}

// The model's run depends on the plan only through where the runner goes, so two plans whose
// runner goes the same way for its first steps have the same run so far: a lane farther the same
// way as a nearer one goes its first steps too. Each lane resumes from the copy of an earlier one
// where they part, saved as that one passes; the plan being followed likewise.
void LanePlanner::RunLanes(const TrackMap& track, const Snapshot& now, const Plan* going) {
    const std::vector<float>& lanes = m_Lanes;
    const size_t count = lanes.size();
    const int step = std::max(1, m_Options.stepFrames);
    const size_t steps =
        m_Options.horizonFrames > 0 ? size_t((m_Options.horizonFrames + step - 1) / step) : 0;
    const size_t plans = count + (going ? 1 : 0);
    m_Paths.resize(plans * steps);
    m_From.assign(plans, -1);
    m_Shared.assign(plans, 0);
    if (m_Branches.size() < plans) m_Branches.resize(plans);
    m_BranchRooms.resize(m_Branches.size(), 0);
    for (size_t i = 0; i < plans; ++i)
        if (m_BranchRooms[i] != m_Rooms) {
            Fit(m_Branches[i]);
            m_BranchRooms[i] = m_Rooms;
        }
    m_LaneEnd.resize(count);
    m_LaneDecisive.resize(count);
    if (m_Options.shareSteps) {
        for (size_t i = 0; i < count; ++i)
            Path(now, Plan{lanes[i], lanes[i], 0, 0.0f, {}}, m_Paths.data() + i * steps);
        if (going) Path(now, *going, m_Paths.data() + count * steps);
    }
    m_LaneOrder.resize(count);
    for (size_t i = 0; i < count; ++i) m_LaneOrder[i] = uint32_t(i);
    StableSort(m_LaneOrder, [&](uint32_t a, uint32_t b) {
        return std::fabs(lanes[a] - now.runnerX) < std::fabs(lanes[b] - now.runnerX);
    });
    // From the earlier lane it shares most steps with, of those that pass there on their own.
    auto branch = [&](size_t plan, size_t earlier) {
        if (!m_Options.shareSteps) return;
        const float* path = m_Paths.data() + plan * steps;
        int best = kLeastShared - 1;
        for (size_t q = 0; q < earlier; ++q) {
            const uint32_t j = m_LaneOrder[q];
            const float* other = m_Paths.data() + j * steps;
            int n = 0;
            while (size_t(n) < steps && path[n] == other[n]) ++n;
            if (n > best && m_Shared[j] <= n) {
                best = n;
                m_From[plan] = int(j);
                m_Shared[plan] = n;
            }
        }
    };
    for (size_t q = 0; q < count; ++q) branch(m_LaneOrder[q], q);
    if (going) branch(count, count);

    for (const uint32_t i : m_LaneOrder) {
        const Plan held{lanes[i], lanes[i], 0, 0.0f, {}};
        std::vector<Run>& saves = m_LaneSaves[i];
        Forecast& foreseen = m_LaneWorth[i];
        const int from = m_From[i];
        const int resumeFrame = m_Shared[i] * step;
        Run* run = &m_Run;
        if (from < 0) {
            Begin(track, now, m_Run);
            foreseen.stackSize.clear();
            foreseen.worth.clear();
        } else {
            run = &m_Branches[i];
            const Forecast& before = m_LaneWorth[size_t(from)];
            const auto prefix = std::ptrdiff_t(run->steps);
            foreseen.stepFrames = before.stepFrames;
            foreseen.stackSize.assign(before.stackSize.begin(), before.stackSize.begin() + prefix);
            foreseen.worth.assign(before.worth.begin(), before.worth.begin() + prefix);
        }
        // Saves up to where this run resumes are the earlier one's: the two runs were one so far.
        m_SavePoints.clear();
        for (size_t k = 0; k < m_SaveAt.size(); ++k) {
            if (from >= 0 && m_SaveAt[k] <= resumeFrame)
                saves[k] = m_LaneSaves[size_t(from)][k];
            else
                m_SavePoints.emplace_back(m_SaveAt[k], &saves[k]);
        }
        for (size_t c = 0; c < plans; ++c)
            if (m_From[c] == int(i)) m_SavePoints.emplace_back(m_Shared[c] * step, &m_Branches[c]);
        StableSort(m_SavePoints, [](const auto& a, const auto& b) { return a.first < b.first; });
        m_SaveFrames.clear();
        m_SaveRuns.clear();
        for (const auto& point : m_SavePoints) {
            m_SaveFrames.push_back(point.first);
            m_SaveRuns.push_back(point.second);
        }
        Advance(track, now, held, *run, nullptr, m_SaveRuns.data(), m_SaveFrames.data(), m_SaveRuns.size(),
                &foreseen);
        m_LaneEnd[i] = Worth(*run);
        m_LaneDecisive[i] = run->decisive;
    }
}

// Every lane held, saved where moves branch off; then each move from any lane to any other guessed
// from how the two lanes fare held, and the likeliest tried from where its first leg left the stack.
void LanePlanner::TryLikeliestMoves(const TrackMap& track, const Snapshot& now, const Plan* going,
                                    float goingMoved) {
    const std::vector<float>& lanes = m_Lanes;
    const std::vector<int>& switches = m_Options.switchFrames;
    if (m_LaneSaves.size() < lanes.size()) m_LaneSaves.resize(lanes.size());
    if (m_LaneWorth.size() < lanes.size()) m_LaneWorth.resize(lanes.size());
    if (m_LaneRooms.size() < lanes.size()) m_LaneRooms.resize(lanes.size(), 0);
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (m_LaneSaves[i].size() != m_SaveAt.size()) {
            m_LaneSaves[i].resize(m_SaveAt.size());
            m_LaneRooms[i] = 0;
        }
        if (m_LaneRooms[i] == m_Rooms) continue;
        for (Run& save : m_LaneSaves[i]) Fit(save);
        Fit(m_LaneWorth[i]);
        m_LaneRooms[i] = m_Rooms;
    }
    RunLanes(track, now, going);
    // Tried in the order they always were: the plan being followed first, then the lanes.
    if (going) {
        if (m_From[lanes.size()] >= 0) {
            Run& run = m_Branches[lanes.size()];
            const Forecast& before = m_LaneWorth[size_t(m_From[lanes.size()])];
            const auto prefix = std::ptrdiff_t(run.steps);
            m_Trial.stepFrames = before.stepFrames;
            m_Trial.stackSize.assign(before.stackSize.begin(), before.stackSize.begin() + prefix);
            m_Trial.worth.assign(before.worth.begin(), before.worth.begin() + prefix);
            Advance(track, now, *going, run, nullptr, nullptr, nullptr, 0, &m_Trial);
            Keep(*going, Worth(run), goingMoved, &m_Trial, run.decisive);
        } else {
            const float worth = Evaluate(track, now, *going, nullptr, &m_Trial);
            Keep(*going, worth, goingMoved, &m_Trial, m_Run.decisive);
        }
    }
    for (size_t i = 0; i < lanes.size(); ++i)
        Keep(Plan{lanes[i], lanes[i], 0, 0.0f, {}}, m_LaneEnd[i], std::fabs(lanes[i] - m_Aim),
             &m_LaneWorth[i], m_LaneDecisive[i]);
    // The first lane's worth up to the switch, and what the second adds once the stack is there.
    const int step = std::max(1, m_Options.stepFrames);
    auto worthAt = [&](size_t lane, int frame) {
        const std::vector<float>& w = m_LaneWorth[lane].worth;
        if (w.empty()) return 0.0f;
        return w[size_t(std::clamp(frame / step, 0, int(w.size()) - 1))];
    };
    m_Guesses.clear();
    const int horizon = m_Options.horizonFrames;
    const size_t count = lanes.size(), turns = switches.size();
    // What every guess below reads of a lane, looked up once.
    m_AtSwitch.resize(count * turns);
    m_AtEnd.resize(count);
    for (size_t a = 0; a < count; ++a) {
        for (size_t t = 0; t < turns; ++t) m_AtSwitch[a * turns + t] = worthAt(a, switches[t]);
        m_AtEnd[a] = worthAt(a, horizon);
    }
    const float perFrame = std::max(m_Options.lateralPerFrame, 1e-3f);
    for (size_t a = 0; a < count; ++a)
        for (size_t b = 0; b < count; ++b) {
            if (a == b) continue;
            const int transit = int(std::ceil(std::fabs(lanes[b] - lanes[a]) / perFrame));
            const float moved = m_Options.movePenalty * Moved(lanes[a], lanes[b]);
            for (size_t t = 0; t < turns; ++t) {
                const float guess = m_AtSwitch[a * turns + t] + m_AtEnd[b] -
                                    worthAt(b, std::min(horizon, switches[t] + transit)) - moved;
                m_Guesses.push_back({guess, uint16_t(a), uint16_t(b), uint16_t(t)});
            }
        }
    const auto inOrder = [](const Guess& x, const Guess& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        return x.t < y.t;
    };
    const size_t tried = std::min(m_Guesses.size(), size_t(m_Options.movesTried));
    const auto end = m_Guesses.begin() + std::ptrdiff_t(tried);
    std::partial_sort(m_Guesses.begin(), end, m_Guesses.end(), [&](const Guess& x, const Guess& y) {
        return x.score != y.score ? x.score > y.score : inOrder(x, y);
    });
    // In the order every move would be tried in, so equal plans resolve as they always do.
    std::sort(m_Guesses.begin(), end, inOrder);
    // Moves from one lane at one switch go the same way until the runner reaches the nearer of
    // their second lanes: a move resumes from the copy of an earlier one saved where they part.
    const float lateral = m_Options.lateralPerFrame * float(step);
    const float clampX = now.clampX;
    m_MoveFrom.assign(tried, -1);
    m_MoveParts.assign(tried, 0);
    if (m_MoveBranches.size() < tried) m_MoveBranches.resize(tried);
    if (m_MoveTrials.size() < tried) m_MoveTrials.resize(tried);
    m_MoveRooms.resize(m_MoveBranches.size(), 0);
    for (size_t g = 0; g < tried; ++g) {
        if (m_MoveRooms[g] != m_Rooms) {
            Fit(m_MoveBranches[g]);
            m_MoveRooms[g] = m_Rooms;
        }
        Fit(m_MoveTrials[g]);
        const Guess& x = m_Guesses[g];
        const size_t at = SaveIndex(switches[x.t]);
        const Run& save = m_LaneSaves[x.a][at];
        m_MoveParts[g] = save.frame;
        if (!m_Options.shareSteps || save.ended) continue;
        const float to = std::clamp(lanes[x.b], -clampX, clampX);
        for (size_t h = 0; h < g; ++h) {
            const Guess& y = m_Guesses[h];
            if (y.a != x.a || y.t != x.t) continue;
            // Both resume from the same save, steering to their second lanes from there.
            const float other = std::clamp(lanes[y.b], -clampX, clampX);
            float rx = save.rx;
            int frame = save.frame;
            for (; frame < horizon; frame += step) {
                const float next = Steer(rx, to, lateral, clampX);
                if (next != Steer(rx, other, lateral, clampX)) break;
                rx = next;
            }
            if (frame > m_MoveParts[g] && frame >= m_MoveParts[h]) {
                m_MoveFrom[g] = int(h);
                m_MoveParts[g] = frame;
            }
        }
    }
    for (size_t g = 0; g < tried; ++g) {
        const Guess& guess = m_Guesses[g];
        const Plan move{lanes[guess.a], lanes[guess.b], switches[guess.t], 0.0f, {}};
        const size_t at = SaveIndex(move.switchFrame);
        Run& save = m_LaneSaves[guess.a][at];
        Forecast& trial = m_MoveTrials[g];
        const int from = m_MoveFrom[g];
        Run* run = &save;
        // The first leg foresaw what the lane held, or the move it parts from, did up to the branch.
        const Forecast* before = &m_LaneWorth[guess.a];
        if (from >= 0) {
            run = &m_MoveBranches[g];
            before = &m_MoveTrials[size_t(from)];
        } else {
            // The last move to start from a save, or one that has ended there, runs on the save itself.
            bool again = false;
            for (size_t h = g + 1; h < tried && !again; ++h)
                again = m_MoveFrom[h] < 0 && m_Guesses[h].a == guess.a &&
                        SaveIndex(switches[m_Guesses[h].t]) == at;
            if (again && !save.ended) {
                m_Run = save;
                run = &m_Run;
            }
        }
        const auto prefix = std::ptrdiff_t(run->steps);
        trial.stepFrames = before->stepFrames;
        trial.stackSize.assign(before->stackSize.begin(), before->stackSize.begin() + prefix);
        trial.worth.assign(before->worth.begin(), before->worth.begin() + prefix);
        m_SavePoints.clear();
        for (size_t c = g + 1; c < tried; ++c)
            if (m_MoveFrom[c] == int(g)) m_SavePoints.emplace_back(m_MoveParts[c], &m_MoveBranches[c]);
        StableSort(m_SavePoints, [](const auto& x, const auto& y) { return x.first < y.first; });
        m_SaveFrames.clear();
        m_SaveRuns.clear();
        for (const auto& point : m_SavePoints) {
            m_SaveFrames.push_back(point.first);
            m_SaveRuns.push_back(point.second);
        }
        if (!run->ended || !m_SaveRuns.empty())
            Advance(track, now, move, *run, nullptr, m_SaveRuns.data(), m_SaveFrames.data(),
                    m_SaveRuns.size(), &trial);
        Keep(move, Worth(*run), Moved(move.firstX, move.secondX), &trial, run->decisive);
    }
}

// Every lane held; then, from the few best of those and the one nearest the current aim, a move
// on to any other. A move shares its first leg with the lane it starts from: that run is saved
// where each move branches off and every move resumes from there.
void LanePlanner::TryEveryMove(const TrackMap& track, const Snapshot& now) {
    const std::vector<float>& lanes = m_Lanes;
    m_Held.clear();
    for (float a : lanes) {
        const Plan held{a, a, 0, 0.0f, {}};
        m_Held.emplace_back(Keep(held, Evaluate(track, now, held, nullptr), std::fabs(a - m_Aim)), a);
    }
    StableSort(m_Held, [](const auto& x, const auto& y) { return x.first > y.first; });
    m_Starts.assign(1, lanes.front());
    const size_t starts = 1 + size_t(std::max(0, m_Options.moveStarts));
    for (size_t i = 0; i < m_Held.size() && m_Starts.size() < starts; ++i)
        if (std::find(m_Starts.begin(), m_Starts.end(), m_Held[i].second) == m_Starts.end())
            m_Starts.push_back(m_Held[i].second);

    m_Saves.resize(m_SaveAt.size());
    m_SwitchRuns.clear();
    for (Run& save : m_Saves) {
        Fit(save);
        m_SwitchRuns.push_back(&save);
    }
    for (float a : m_Starts) {
        Begin(track, now, m_Run);
        Advance(track, now, Plan{a, a, 0, 0.0f, {}}, m_Run, nullptr, m_SwitchRuns.data(), m_SaveAt.data(),
                m_SaveAt.size(), nullptr);
        for (float b : lanes) {
            if (a == b) continue;
            for (int t : m_Options.switchFrames) {
                const Plan move{a, b, t, 0.0f, {}};
                m_Run = m_Saves[SaveIndex(t)];
                if (!m_Run.ended) Advance(track, now, move, m_Run, nullptr, nullptr, nullptr, 0, nullptr);
                Keep(move, Worth(m_Run), Moved(a, b));
            }
        }
    }
}

}  // namespace autoplay
