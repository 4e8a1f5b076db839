#include "tools/autoplay/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
// Held lanes that are tried as the first leg of a move to another lane.
constexpr size_t kTwoPhaseStarts = 5;

bool Overlap(float aMin, float aMax, float bMin, float bMax) {
    return aMin <= bMax && bMin <= aMax;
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
        m_BaseStack.push_back({item.x, item.z - now.runnerZ, item.state, item.doorLatch, nextId++});
    // Entries keep increasing offsets along the track, so pieces find their entries by search.
    for (size_t i = 1; i < m_BaseStack.size(); ++i)
        m_BaseStack[i].dz = std::max(m_BaseStack[i].dz, m_BaseStack[i - 1].dz + 0.05f);
    m_NextId = nextId;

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
    while (m_Last < features.size() && features[m_Last].zMin <= reachZ) {
        m_LastZ = std::max(m_LastZ, std::min(features[m_Last].zMax, reachZ) + 1.0f);
        ++m_Last;
    }
    for (const Feature& v : track.Voids())
        if (Overlap(v.zMin, v.zMax, now.runnerZ, reachZ))
            m_LastZ = std::max(m_LastZ, std::min(v.zMax, reachZ) + 1.0f);
}

float LanePlanner::Score(const TrackMap& track, const Snapshot& now, const Plan& plan, std::string* reason) {
    Prepare(track, now);
    return Evaluate(track, now, plan, reason);
}

float LanePlanner::Evaluate(const TrackMap& track, const Snapshot& now, const Plan& plan,
                            std::string* reason) {
    const std::vector<Feature>& features = track.Features();
    const std::vector<Feature>& voids = track.Voids();
    const PlannerOptions& o = m_Options;
    const size_t first = m_First;
    const size_t last = m_Last;

    std::vector<Live>& stack = m_Stack;
    stack.assign(m_BaseStack.begin(), m_BaseStack.end());
    int nextId = m_NextId;
    m_Loose.assign(m_BaseLoose.begin(), m_BaseLoose.end());
    const size_t window = last - first;
    m_Taken.assign(window * (kMaxTracked / 64), 0);
    m_HandX.resize(window);
    m_Spent.resize(window);
    for (size_t i = first; i < last; ++i) {
        m_HandX[i - first] = features[i].handX;
        m_Spent[i - first] = features[i].spent ? 1 : 0;
    }

    float sold = 0.0f, penalties = 0.0f;
    float biggest = 0.0f;
    const Feature* decisive = nullptr;
    auto note = [&](const Feature* f, float delta) {
        if (reason && std::fabs(delta) > biggest) {
            biggest = std::fabs(delta);
            decisive = f;
        }
    };
    auto taken = [&](size_t feature, int id) {
        if (id >= kMaxTracked) return true;
        uint64_t& word = m_Taken[(feature - first) * (kMaxTracked / 64) + size_t(id / 64)];
        const uint64_t bit = uint64_t(1) << (id % 64);
        if (word & bit) return true;
        word |= bit;
        return false;
    };

    float rx = now.runnerX, rz = now.runnerZ;
    // Entries from `from` on leave the stack and lie on the track where they were.
    auto scatter = [&](size_t from) {
        const auto sorted = std::ptrdiff_t(m_Loose.size());
        // In stack order, so already in order along the track: merged into the sorted rest.
        for (size_t k = from; k < stack.size(); ++k)
            m_Loose.push_back({stack[k].x, rz + stack[k].dz + 0.4f, stack[k].state, false});
        stack.resize(std::min(from, stack.size()));
        std::inplace_merge(m_Loose.begin(), m_Loose.begin() + sorted, m_Loose.end(),
                           [](const Loose& a, const Loose& b) { return a.z < b.z; });
    };
    auto lose = [&](size_t k, const Feature* f) {
        note(f, float(std::abs(stack[k].state.Value())) + 1.0f);
        scatter(k + 1);
        stack.erase(stack.begin() + std::ptrdiff_t(k));
    };

    const int step = std::max(1, o.stepFrames);
    const float decay = std::pow(0.5f, float(step));
    const float lateral = o.lateralPerFrame * float(step);
    for (int frame = 0; frame < o.horizonFrames; frame += step) {
        const float target = std::clamp(plan.TargetAt(frame), -now.clampX, now.clampX);
        rx = std::clamp(rx + std::clamp(target - rx, -lateral, lateral), -now.clampX, now.clampX);
        const float speed = stack.empty() ? 1.5f * now.maxSpeed : now.maxSpeed;
        rz += speed * float(step) * kFrame;
        // Past the line, or past everything that could still change the stack.
        if (rz >= track.FinishZ() || rz > m_LastZ) break;

        float prev = rx;
        for (size_t k = 0; k < stack.size(); ++k) {
            Live& s = stack[k];
            s.x = k == 0 ? rx : prev + (s.x - prev) * decay;
            prev = s.x;
            s.latch -= step;
        }
        const float frontDz = stack.empty() ? 0.0f : stack.back().dz;
        const float frontX = stack.empty() ? rx : stack.back().x;
        const float frontZ = rz + frontDz;

        // Loose items join when the runner or an entry touches them; they go to the front.
        auto looseFrom = std::lower_bound(m_Loose.begin(), m_Loose.end(), rz - 1.0f,
                                          [](const Loose& l, float z) { return l.z < z; });
        for (auto it = looseFrom; it != m_Loose.end(); ++it) {
            Loose& loose = *it;
            if (loose.z > frontZ + 2.0f * kItemHalf) break;
            if (loose.taken) continue;
            bool touched = std::fabs(loose.x - rx) < 2.0f * kItemHalf &&
                           std::fabs(loose.z - rz) < kItemHalf + kRunnerHalfZ;
            const float near = loose.z - rz - 2.0f * kItemHalf;
            for (auto k = std::lower_bound(stack.begin(), stack.end(), near,
                                           [](const Live&e, float dz) { return e.dz < dz; });
                 k != stack.end() && !touched && k->dz < near + 4.0f * kItemHalf; ++k)
                touched = std::fabs(k->x - loose.x) < 2.0f * kItemHalf;
            if (!touched) continue;
            loose.taken = true;
            const float dz = stack.empty() ? kItemHalf : stack.back().dz + kSpacing;
            stack.push_back({loose.x, dz, loose.state, 0, nextId++});
        }

        // Hands follow the stack's front by their own rule.
        for (size_t i = first; i < last; ++i) {
            const Feature& f = features[i];
            if (f.zMin > frontZ + 6.0f) break;
            if (!f.hand || m_Spent[i - first]) continue;
            const float handZ = 0.5f * (f.zMin + f.zMax);
            float& handX = m_HandX[i - first];
            handX = f.rightSided ? RightSidedX(handX, frontX, handZ - frontZ, f.clampX, step)
                                 : std::min(frontX, f.clampX);
        }

        for (size_t i = first; i < last && !stack.empty(); ++i) {
            const Feature& f = features[i];
            if (f.zMin > rz + stack.back().dz + kItemHalf) break;
            if (f.zMax < rz - kItemHalf) continue;
            if (m_Spent[i - first]) continue;
            const float xMin = f.hand ? m_HandX[i - first] - f.halfWidth : f.xMin;
            const float xMax = f.hand ? m_HandX[i - first] + f.halfWidth : f.xMax;
            // The entries whose span along the track meets the piece, front first.
            const float lo = f.zMin - rz - kItemHalf, hi = f.zMax - rz + kItemHalf;
            const ptrdiff_t low = std::lower_bound(stack.begin(), stack.end(), lo,
                                                   [](const Live& s, float v) { return s.dz < v; }) -
                                  stack.begin();
            for (ptrdiff_t k = ptrdiff_t(stack.size()) - 1; k >= low; --k) {
                if (size_t(k) >= stack.size()) continue;
                Live& s = stack[size_t(k)];
                if (s.dz > hi) continue;
                const float half =
                    Removes(f.effect.kind) && f.effect.kind != Effect::Sell ? kHarmHalf : kItemHalf;
                if (!Overlap(s.x - half, s.x + half, xMin, xMax)) continue;
                if (taken(i, s.id)) continue;
                const Feature* piece = &f;
                if (f.door) {
                    if (s.latch > 0) continue;
                    s.latch = kDoorLatchFrames;
                    // Brushing two doors, the item takes whichever it meets first: count on the worse.
                    const float z = rz + s.dz;
                    for (size_t j = first; j < last; ++j) {
                        const Feature& other = features[j];
                        if (other.zMin > z + kItemHalf) break;
                        if (j == i || !other.door || other.zMax < z - kItemHalf) continue;
                        if (!Overlap(s.x - kItemHalf, s.x + kItemHalf, other.xMin, other.xMax)) continue;
                        if (taken(j, s.id)) continue;
                        if (DoorWorth(s.state, other, track.Prices(), o.sellWeight) <
                            DoorWorth(s.state, *piece, track.Prices(), o.sellWeight))
                            piece = &other;
                    }
                }
                const Effect kind = piece->effect.kind;
                if (kind == Effect::Sell) {
                    const float v = float(s.state.Value());
                    sold += v > 0.0f ? o.sellWeight * v : v;
                    note(piece, (1.0f - o.sellWeight) * std::fabs(v));
                    for (size_t j = size_t(k) + 1; j < stack.size(); ++j) stack[j].dz -= kSpacing;
                    stack.erase(stack.begin() + k);
                } else if (kind == Effect::Kill) {
                    penalties += o.setBackPenalty;
                    lose(size_t(k), &f);
                } else if (kind == Effect::Steal || kind == Effect::Catch) {
                    if (kind == Effect::Catch && s.state.food == Food::Pizza) continue;
                    m_Spent[i - first] = 1;
                    penalties += kind == Effect::Steal ? o.slowDownPenalty : 0.0f;
                    lose(size_t(k), &f);
                    break;
                } else {
                    const int32_t before = s.state.Value();
                    Apply(s.state, piece->effect, track.Prices());
                    note(piece, float(s.state.Value() - before));
                }
            }
        }

        for (const Feature& v : voids) {
            if (!Overlap(v.zMin, v.zMax, rz, rz + (stack.empty() ? 0.0f : stack.back().dz))) continue;
            for (size_t k = 0; k < stack.size(); ++k) {
                const float z = rz + stack[k].dz;
                if (!Overlap(z - kItemHalf, z + kItemHalf, v.zMin, v.zMax)) continue;
                if (!Overlap(stack[k].x - kHarmHalf, stack[k].x + kHarmHalf, v.xMin, v.xMax)) continue;
                lose(k, &v);
                break;
            }
        }
    }

    float kept = 0.0f;
    for (const Live& s : stack) kept += float(s.state.Value());
    if (reason) *reason = decisive ? decisive->name : std::string();
    return kept + sold - penalties;
}

Plan LanePlanner::Choose(const TrackMap& track, const Snapshot& now, float currentAim, const Plan* following,
                         int elapsed) {
    Plan hold;
    hold.firstX = hold.secondX = currentAim;
    if (!AnythingAhead(track, now)) return hold;

    std::vector<float> lanes;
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
    std::stable_sort(lanes.begin(), lanes.end(), [currentAim](float a, float b) {
        return std::fabs(a - currentAim) < std::fabs(b - currentAim);
    });

    Prepare(track, now);
    Plan best = hold;
    best.score = -std::numeric_limits<float>::infinity();
    auto consider = [&](Plan plan, float moved) {
        plan.score = Evaluate(track, now, plan, nullptr) - m_Options.movePenalty * moved;
        if (plan.score > best.score + 1e-3f) best = plan;
        return plan.score;
    };
    if (following && following->switchFrame > elapsed)
        consider(Plan{following->firstX, following->secondX, following->switchFrame - elapsed, 0.0f, {}},
                 std::fabs(following->firstX - currentAim));
    // Every lane held; then, from the few best of those and the current aim, a move on to any other.
    std::vector<std::pair<float, float>> held;
    for (float a : lanes) held.emplace_back(consider(Plan{a, a, 0, 0.0f, {}}, std::fabs(a - currentAim)), a);
    std::stable_sort(held.begin(), held.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<float> starts{lanes.front()};
    for (size_t i = 0; i < held.size() && starts.size() < 1 + kTwoPhaseStarts; ++i)
        if (std::find(starts.begin(), starts.end(), held[i].second) == starts.end())
            starts.push_back(held[i].second);
    for (float a : starts)
        for (float b : lanes) {
            if (a == b) continue;
            for (int t : m_Options.switchFrames)
                consider(Plan{a, b, t, 0.0f, {}}, std::fabs(a - currentAim) + 0.5f * std::fabs(b - a));
        }
    Evaluate(track, now, best, &best.reason);
    return best;
}

}  // namespace autoplay
