#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

using ProxyId = SweepAndPrune::ProxyId;
using Pair = SweepAndPrune::Pair;

constexpr uint32_t kSlotShift = 12;

// A cube of half size 0.5 on the track centre line.
Aabb Cube(float z, float x = 0.0f, float half = 0.5f) {
    return Aabb::FromCenterExtents(glm::vec3(x, 0.5f, z), glm::vec3(half));
}

std::vector<Pair> StepOnce(SweepAndPrune& sap) {
    std::vector<Pair> began;
    sap.Step(began);
    return began;
}

std::vector<std::pair<ProxyId, ProxyId>> Ids(const std::vector<Pair>& pairs) {
    std::vector<std::pair<ProxyId, ProxyId>> out;
    for (const Pair& p : pairs) out.emplace_back(p.a, p.b);
    return out;
}

std::pair<ProxyId, ProxyId> Ordered(ProxyId a, ProxyId b) {
    return {std::min(a, b), std::max(a, b)};
}

class SweepAndPruneTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::Reset(); }
    void TearDown() override { Debug::Reset(); }
    SweepAndPrune sap;
};

TEST_F(SweepAndPruneTest, PairBeginsOnceWhileOverlappingAndAgainAfterMeetingAgain) {
    const ProxyId a = sap.Add(Cube(0), 10, false);
    const ProxyId b = sap.Add(Cube(0.5f), 20, false);
    const std::vector<Pair> first = StepOnce(sap);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (Pair{std::min(a, b), std::max(a, b), a < b ? 10u : 20u, a < b ? 20u : 10u}));
    EXPECT_TRUE(sap.AreOverlapping(a, b));

    // Still overlapping, moved or not: no new event.
    sap.Move(b, Cube(0.7f));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_TRUE(StepOnce(sap).empty());

    sap.Move(b, Cube(3));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_FALSE(sap.AreOverlapping(a, b));

    // Meeting again from the other side, with faces just touching.
    sap.Move(b, Cube(-1));
    EXPECT_EQ(Ids(StepOnce(sap)), (std::vector{Ordered(a, b)}));
    EXPECT_EQ(sap.OverlapCount(), 1u);
}

TEST_F(SweepAndPruneTest, SeparationOnAnyAxisEndsThePair) {
    const ProxyId a = sap.Add(Cube(0), 0, false);
    const ProxyId b = sap.Add(Cube(0), 0, true);
    ASSERT_EQ(StepOnce(sap).size(), 1u);
    // Same z range throughout: the sweep axis alone cannot tell them apart.
    struct Case {
        const char* name;
        Aabb away;
    };
    const Case cases[] = {
        {"x", Cube(0, 1.01f)},
        {"y", Aabb{{-0.5f, 1.01f, -0.5f}, {0.5f, 2.0f, 0.5f}}},
        {"z", Cube(1.01f)},
    };
    for (const Case& c : cases) {
        sap.Move(a, c.away);
        EXPECT_TRUE(StepOnce(sap).empty()) << c.name;
        EXPECT_FALSE(sap.AreOverlapping(a, b)) << c.name;
        sap.Move(a, Cube(0));
        EXPECT_EQ(Ids(StepOnce(sap)), (std::vector{Ordered(a, b)})) << c.name;
    }
}

TEST_F(SweepAndPruneTest, RemovedProxyPairsAreForgotten) {
    const ProxyId a = sap.Add(Cube(0), 1, false);
    ProxyId b = sap.Add(Cube(0.5f), 2, false);
    ASSERT_EQ(StepOnce(sap).size(), 1u);

    EXPECT_TRUE(sap.Remove(b));
    EXPECT_FALSE(sap.IsValid(b));
    EXPECT_FALSE(sap.AreOverlapping(a, b));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_EQ(sap.OverlapCount(), 0u);
    EXPECT_EQ(sap.ProxyCount(), 1u);

    // Removed and added again before the next step, at the same place: a new enter.
    b = sap.Add(Cube(0.5f), 3, false);
    ASSERT_EQ(StepOnce(sap).size(), 1u);
    EXPECT_TRUE(sap.Remove(b));
    const ProxyId c = sap.Add(Cube(0.5f), 4, false);
    EXPECT_NE(c, b);
    const std::vector<Pair> began = StepOnce(sap);
    EXPECT_EQ(Ids(began), (std::vector{Ordered(a, c)}));
    EXPECT_EQ(sap.OverlapCount(), 1u);

    // A proxy removed before it was ever stepped leaves nothing behind.
    const ProxyId ghost = sap.Add(Cube(0), 5, true);
    EXPECT_TRUE(sap.Remove(ghost));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_EQ(sap.OverlapCount(), 1u);
    EXPECT_EQ(sap.ProxyCount(), 2u);
}

TEST_F(SweepAndPruneTest, ReusedSlotDoesNotInheritPairState) {
    const ProxyId a = sap.Add(Cube(0), 1, false);
    const ProxyId b = sap.Add(Cube(0.5f), 2, true);
    ASSERT_EQ(StepOnce(sap).size(), 1u);
    ASSERT_TRUE(sap.Remove(b));
    EXPECT_TRUE(StepOnce(sap).empty());

    // Same slot, same place, new proxy: it has never overlapped a, so it must begin.
    const ProxyId c = sap.Add(Cube(0.5f), 3, true);
    EXPECT_EQ(c >> kSlotShift, b >> kSlotShift);
    EXPECT_NE(c, b);
    const std::vector<Pair> began = StepOnce(sap);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(Ids(began)[0], Ordered(a, c));
    EXPECT_EQ(a < c ? began[0].userDataB : began[0].userDataA, 3u);

    // The stale id is refused, and does not reach the new proxy.
    EXPECT_FALSE(sap.IsValid(b));
    EXPECT_FALSE(sap.Move(b, Cube(50)));
    EXPECT_FALSE(sap.Remove(b));
    EXPECT_EQ(sap.GetUserData(b), 0u);
    EXPECT_EQ(sap.GetUserData(c), 3u);
    EXPECT_TRUE(Debug::Contains("stale proxy"));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_TRUE(sap.AreOverlapping(a, c));
}

TEST_F(SweepAndPruneTest, StaticPairsReportOnceAndAreNotRetested) {
    std::map<std::pair<ProxyId, ProxyId>, int> filterCalls;
    sap.SetPairFilter([&](ProxyId p, ProxyId q) {
        EXPECT_LT(p, q);
        ++filterCalls[{p, q}];
        return true;
    });
    const ProxyId s1 = sap.Add(Cube(10), 1, true);
    const ProxyId s2 = sap.Add(Cube(10.5f), 2, true);
    const ProxyId s3 = sap.Add(Cube(11), 3, true);
    const ProxyId runner = sap.Add(Cube(0), 9, false);
    const std::vector<Pair> first = StepOnce(sap);
    EXPECT_EQ(Ids(first), (std::vector{Ordered(s1, s2), Ordered(s1, s3), Ordered(s2, s3)}));

    // The runner passes through them: only its own pairs are reported and filtered.
    std::vector<std::pair<ProxyId, ProxyId>> seen;
    filterCalls.clear();
    for (int step = 1; step <= 100; ++step) {
        sap.Move(runner, Cube(0.2f * step));
        for (const auto& p : Ids(StepOnce(sap))) seen.push_back(p);
    }
    EXPECT_EQ(seen, (std::vector{Ordered(s1, runner), Ordered(s2, runner), Ordered(s3, runner)}));
    for (const auto& [pair, calls] : filterCalls) {
        EXPECT_TRUE(pair.first == runner || pair.second == runner) << "static pair re-tested";
    }
    EXPECT_TRUE(sap.AreOverlapping(s1, s3));

    // A static that moves is re-tested like anything else.
    sap.Move(s3, Cube(30));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_FALSE(sap.AreOverlapping(s1, s3));
    EXPECT_TRUE(sap.AreOverlapping(s1, s2));
    sap.Move(s3, Cube(11));
    EXPECT_EQ(Ids(StepOnce(sap)), (std::vector{Ordered(s1, s3), Ordered(s2, s3)}));
}

TEST_F(SweepAndPruneTest, FilterDecidesOverlapForChangedPairs) {
    bool accept = false;
    sap.SetPairFilter([&](ProxyId, ProxyId) { return accept; });
    const ProxyId a = sap.Add(Cube(0), 0, false);
    const ProxyId b = sap.Add(Cube(0), 0, true);
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_FALSE(sap.AreOverlapping(a, b));

    // The verdict of an unchanged pair is kept: a new verdict needs a Move.
    accept = true;
    EXPECT_TRUE(StepOnce(sap).empty());
    sap.Move(a, Cube(0.1f));
    EXPECT_EQ(Ids(StepOnce(sap)), (std::vector{Ordered(a, b)}));

    accept = false;
    sap.Move(a, Cube(0.2f));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_FALSE(sap.AreOverlapping(a, b));
    accept = true;
    sap.Move(a, Cube(0.3f));
    EXPECT_EQ(StepOnce(sap).size(), 1u);  // rejected, then accepted again: a new enter
}

// Whichever narrowphase was set last decides; clearing it leaves the boxes alone to decide.
TEST_F(SweepAndPruneTest, EitherNarrowphaseReplacesTheOther) {
    const auto no = [](void*, uint32_t, uint32_t) { return false; };
    const auto yes = [](void*, uint32_t, uint32_t) { return true; };
    struct Case {
        const char* name;
        std::function<void(SweepAndPrune&)> set;
        bool pairs;
    };
    const Case cases[] = {
        {"filter after test",
         [&](SweepAndPrune& s) {
             s.SetPairTest(no, nullptr);
             s.SetPairFilter([](ProxyId, ProxyId) { return true; });
         },
         true},
        {"test after filter",
         [&](SweepAndPrune& s) {
             s.SetPairFilter([](ProxyId, ProxyId) { return true; });
             s.SetPairTest(no, nullptr);
         },
         false},
        {"test after test",
         [&](SweepAndPrune& s) {
             s.SetPairTest(no, nullptr);
             s.SetPairTest(yes, nullptr);
         },
         true},
        {"test cleared",
         [&](SweepAndPrune& s) {
             s.SetPairTest(no, nullptr);
             s.SetPairTest(nullptr, nullptr);
         },
         true},
        {"filter cleared",
         [&](SweepAndPrune& s) {
             s.SetPairTest(no, nullptr);
             s.SetPairFilter(nullptr);
         },
         true},
    };
    for (const Case& c : cases) {
        SweepAndPrune s;
        c.set(s);
        s.Add(Cube(0), 1, false);
        s.Add(Cube(0.5f), 2, true);
        EXPECT_EQ(StepOnce(s).size(), c.pairs ? 1u : 0u) << c.name;
    }
}

TEST_F(SweepAndPruneTest, FilterCannotChangeTheBroadphase) {
    const ProxyId a = sap.Add(Cube(0), 0, false);
    const ProxyId b = sap.Add(Cube(0), 0, false);
    ProxyId added = 0;
    sap.SetPairFilter([&](ProxyId p, ProxyId) {
        added = sap.Add(Cube(5), 0, false);
        EXPECT_FALSE(sap.Remove(p));
        EXPECT_FALSE(sap.Move(p, Cube(9)));
        return true;
    });
    EXPECT_EQ(StepOnce(sap).size(), 1u);
    EXPECT_EQ(added, SweepAndPrune::kNullProxy);
    EXPECT_TRUE(Debug::Contains("refused during Step"));
    EXPECT_TRUE(sap.IsValid(a));
    EXPECT_TRUE(sap.IsValid(b));
    EXPECT_EQ(sap.ProxyCount(), 2u);
}

TEST_F(SweepAndPruneTest, RefusesBadInputAndKeepsState) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(sap.Add(Aabb{{0, 0, 0}, {nan, 1, 1}}, 7, false), SweepAndPrune::kNullProxy);
    EXPECT_EQ(sap.Add(Aabb{{0, 0, 2}, {1, 1, 1}}, 7, false), SweepAndPrune::kNullProxy);
    EXPECT_TRUE(Debug::Contains("SweepAndPrune: Add refused"));
    EXPECT_EQ(sap.ProxyCount(), 0u);

    const ProxyId a = sap.Add(Cube(0), 0, false);
    const ProxyId b = sap.Add(Cube(0.5f), 0, false);
    ASSERT_EQ(StepOnce(sap).size(), 1u);
    Debug::ClearLines();
    EXPECT_FALSE(sap.Move(a, Aabb{{0, 0, 0}, {-1, 1, 1}}));
    EXPECT_TRUE(Debug::Contains("keeps its old bounds"));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_TRUE(sap.AreOverlapping(a, b));

    EXPECT_FALSE(sap.Move(SweepAndPrune::kNullProxy, Cube(0)));
    EXPECT_FALSE(sap.Remove(SweepAndPrune::kNullProxy));
    EXPECT_FALSE(sap.Remove(12345u << kSlotShift));
    EXPECT_TRUE(sap.Remove(a));
    EXPECT_FALSE(sap.Remove(a));
    EXPECT_TRUE(Debug::Contains("Remove of unknown or stale proxy"));
}

TEST_F(SweepAndPruneTest, ClearForgetsEverything) {
    const ProxyId a = sap.Add(Cube(0), 0, true);
    const ProxyId b = sap.Add(Cube(0), 0, false);
    ASSERT_EQ(StepOnce(sap).size(), 1u);
    sap.Clear();
    EXPECT_FALSE(sap.IsValid(a));
    EXPECT_FALSE(sap.IsValid(b));
    EXPECT_EQ(sap.ProxyCount(), 0u);
    EXPECT_EQ(sap.OverlapCount(), 0u);
    EXPECT_TRUE(StepOnce(sap).empty());
    const ProxyId c = sap.Add(Cube(0), 0, true);
    const ProxyId d = sap.Add(Cube(0), 0, false);
    EXPECT_FALSE(sap.IsValid(a));
    EXPECT_EQ(Ids(StepOnce(sap)), (std::vector{Ordered(c, d)}));
}

// A scripted scene: a cluster added in scrambled order, then everything moves a little each step.
// Still proxies that start before every moved one meet it only when their z range reaches it;
// a long one that starts far behind must be met, down to touching its far end.
TEST_F(SweepAndPruneTest, AMovedProxyMeetsStillOnesThatStartFarBehindIt) {
    struct Case {
        const char* where;
        float z;
        bool meetsLong;
        bool meetsShort;
    };
    const Case cases[] = {
        {"well inside the long one's reach", 15.0f, true, false},
        {"touching the long one's far end", 20.5f, true, false},
        {"just past the long one", 20.75f, false, false},
        {"over the short one too", 6.25f, true, true},
        {"touching the short one's far end", 6.5f, true, true},
        {"just past the short one", 6.75f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SweepAndPrune s;
        const ProxyId longOne = s.Add(Aabb{{-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 20.0f}}, 1, false);
        const ProxyId behind = s.Add(Aabb{{-1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 2.0f}}, 2, true);
        const ProxyId shortOne = s.Add(Aabb{{-1.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 6.0f}}, 3, false);
        const ProxyId ahead = s.Add(Cube(60.0f), 4, false);
        const ProxyId mover = s.Add(Cube(40.0f), 5, false);
        StepOnce(s);
        ASSERT_TRUE(s.Move(mover, Cube(c.z)));
        std::vector<std::pair<ProxyId, ProxyId>> expected;
        if (c.meetsLong) expected.push_back(Ordered(longOne, mover));
        if (c.meetsShort) expected.push_back(Ordered(shortOne, mover));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Ids(StepOnce(s)), expected);
        EXPECT_FALSE(s.AreOverlapping(behind, mover));
        EXPECT_FALSE(s.AreOverlapping(ahead, mover));
    }
}

std::vector<Pair> RunScript(uint32_t seed) {
    SweepAndPrune sap;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::vector<ProxyId> ids;
    std::vector<float> z;
    for (int i = 0; i < 40; ++i) {
        z.push_back(static_cast<float>((i * 17) % 40) * 0.25f);
        ids.push_back(sap.Add(Cube(z.back(), jitter(rng)), static_cast<uint32_t>(i), i % 3 == 0));
    }
    std::vector<Pair> all;
    for (int step = 0; step < 30; ++step) {
        std::vector<Pair> began;
        sap.Step(began);
        for (std::size_t k = 1; k < began.size(); ++k) {
            EXPECT_LT(Ordered(began[k - 1].a, began[k - 1].b), Ordered(began[k].a, began[k].b));
        }
        for (const Pair& p : began) EXPECT_LT(p.a, p.b);
        all.insert(all.end(), began.begin(), began.end());
        all.push_back(Pair{0, 0, 0, 0});  // step boundary
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (i % 3 == 0) continue;
            z[i] += jitter(rng);
            sap.Move(ids[i], Cube(z[i], jitter(rng)));
        }
    }
    return all;
}

TEST_F(SweepAndPruneTest, OutputIsSortedAndRepeatable) {
    const std::vector<Pair> first = RunScript(7);
    const std::vector<Pair> second = RunScript(7);
    EXPECT_GT(first.size(), 60u);  // the script must produce real traffic
    EXPECT_EQ(first, second);
}

enum class Narrowphase { Filter, PairTest };

// Grid: boxes up to 1.5 long in z near the origin. Spread: lengths in z from flat to 40, with some
// just either side of 1 and 4, far from the origin (where the grid is coarser than 0.25 and lower
// faces tie often), so a neighbour that starts far behind a moved box still has to be met.
enum class Layout { Grid, Spread };
// Moves through Move only, or through Move and the owner's MoveOwned picked at random.
enum class MovePath { Checked, Mixed };

// Brute force over all pairs against the broadphase, with adds, removes, small moves, teleports,
// moving statics, whole-scene reshuffles and a narrowphase. Coordinates sit on a 0.25 grid so
// touching faces happen often.
void CrossCheck(uint32_t seed, Narrowphase narrowphase = Narrowphase::Filter, Layout layout = Layout::Grid,
                float originZ = 0.0f, MovePath movePath = MovePath::Checked) {
    SweepAndPrune sap;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> gridZ(0, 120);
    std::uniform_int_distribution<int> gridX(-12, 12);
    std::uniform_int_distribution<int> gridSize(0, 6);
    std::uniform_int_distribution<int> nudge(-2, 2);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);

    struct Live {
        Aabb box;
        uint32_t userData;
        bool isStatic;
    };
    std::map<ProxyId, Live> live;
    uint32_t nextUserData = 0;
    const float spreadHalfZ[] = {
        0.0f, 0.25f, 0.5f, std::nextafter(0.5f, 1.0f), 0.75f, 2.0f, std::nextafter(2.0f, 3.0f), 5.0f, 20.0f};
    std::uniform_int_distribution<std::size_t> spreadPick(0, std::size(spreadHalfZ) - 1);
    const auto randomBox = [&](float z, float x) {
        const glm::vec3 half(
            0.125f * static_cast<float>(1 + gridSize(rng)), 0.125f * static_cast<float>(1 + gridSize(rng)),
            layout == Layout::Spread ? spreadHalfZ[spreadPick(rng)]
                                     : 0.125f * static_cast<float>(gridSize(rng)));  // may be flat
        const float y = 0.25f * static_cast<float>(gridSize(rng));
        return Aabb::FromCenterExtents(glm::vec3(x, y, z), half);
    };
    const auto gridAt = [&](int cell) { return originZ + 0.25f * static_cast<float>(cell); };
    const auto addOne = [&] {
        const bool isStatic = chance(rng) < 0.4f;
        const Aabb box = randomBox(gridAt(gridZ(rng)), 0.25f * static_cast<float>(gridX(rng)));
        const ProxyId id = sap.Add(box, nextUserData, isStatic);
        ASSERT_NE(id, SweepAndPrune::kNullProxy);
        ASSERT_EQ(live.count(id), 0u);
        live[id] = Live{box, nextUserData++, isStatic};
    };
    // Any symmetric function of the two proxies' unchanging data is a valid narrowphase.
    const auto accept = [](uint32_t u, uint32_t v) { return (u + v) % 5 != 0; };
    if (narrowphase == Narrowphase::Filter) {
        sap.SetPairFilter([&](ProxyId p, ProxyId q) {
            EXPECT_EQ(sap.GetUserData(p), live.at(p).userData);
            return accept(sap.GetUserData(p), sap.GetUserData(q));
        });
    }
    // Declared out here: the broadphase keeps the pointer until the end.
    struct Context {
        const std::map<ProxyId, Live>* live;
        const SweepAndPrune* sap;
    };
    Context context{&live, &sap};
    if (narrowphase == Narrowphase::PairTest) {
        // Handed the user data of a live proxy pair, lower id first, and the context it was given.
        sap.SetPairTest(
            [](void* c, uint32_t u, uint32_t v) {
                const auto& ctx = *static_cast<const Context*>(c);
                ProxyId p = SweepAndPrune::kNullProxy;
                ProxyId q = SweepAndPrune::kNullProxy;
                for (const auto& [id, proxy] : *ctx.live) {
                    if (proxy.userData == u) p = id;
                    if (proxy.userData == v) q = id;
                }
                EXPECT_TRUE(ctx.sap->IsValid(p) && ctx.sap->IsValid(q)) << u << " " << v;
                EXPECT_LT(p, q);
                return (u + v) % 5 != 0;
            },
            &context);
    }

    for (int i = 0; i < 200; ++i) addOne();
    std::set<std::pair<ProxyId, ProxyId>> previous;
    for (int step = 0; step < 200; ++step) {
        std::vector<Pair> began;
        sap.Step(began);

        std::set<std::pair<ProxyId, ProxyId>> current;
        for (auto i = live.begin(); i != live.end(); ++i) {
            for (auto j = std::next(i); j != live.end(); ++j) {
                if (i->second.box.Overlaps(j->second.box) && accept(i->second.userData, j->second.userData)) {
                    current.insert({i->first, j->first});
                }
            }
        }
        std::vector<Pair> expected;
        for (const auto& [p, q] : current) {
            if (!previous.count({p, q}))
                expected.push_back(Pair{p, q, live.at(p).userData, live.at(q).userData});
        }
        ASSERT_EQ(began, expected) << "seed " << seed << " step " << step;
        ASSERT_EQ(sap.OverlapCount(), current.size()) << "seed " << seed << " step " << step;
        previous = std::move(current);

        // Change the scene for the next step.
        const bool reshuffle = step % 50 == 49;
        for (auto& [id, proxy] : live) {
            const bool moves = reshuffle ? !proxy.isStatic : chance(rng) < (proxy.isStatic ? 0.01f : 0.4f);
            if (!moves) continue;
            const glm::vec3 c = proxy.box.Center();
            const bool teleport = reshuffle || chance(rng) < 0.05f;
            const float z = teleport ? gridAt(gridZ(rng)) : c.z + 0.25f * nudge(rng);
            const float x = teleport ? 0.25f * static_cast<float>(gridX(rng)) : c.x + 0.25f * nudge(rng);
            proxy.box = randomBox(z, x);
            const bool owned = movePath == MovePath::Mixed && chance(rng) < 0.5f;
            ASSERT_TRUE(owned ? sap.MoveOwned(id, proxy.box) : sap.Move(id, proxy.box));
        }
        if (chance(rng) < 0.3f && !live.empty()) {
            auto victim = live.begin();
            std::advance(victim, std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(rng));
            ASSERT_TRUE(sap.Remove(victim->first));
            live.erase(victim);
        }
        if (chance(rng) < 0.3f) addOne();
        ASSERT_EQ(sap.ProxyCount(), live.size());
    }
}

TEST_F(SweepAndPruneTest, MatchesBruteForceOverManySteps) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        CrossCheck(seed);
        if (HasFatalFailure()) return;
    }
}

TEST_F(SweepAndPruneTest, MatchesBruteForceWithLongBoxesFarOut) {
    const std::pair<uint32_t, float> runs[] = {{6u, 0.0f}, {7u, -3.0e5f}, {8u, 1.0e7f}, {9u, -4.0e7f}};
    for (const auto& [seed, originZ] : runs) {
        SCOPED_TRACE(originZ);
        CrossCheck(seed, Narrowphase::Filter, Layout::Spread, originZ);
        if (HasFatalFailure()) return;
    }
}

// The plain-pointer narrowphase takes the same pairs as the filter, with the user data.
TEST_F(SweepAndPruneTest, PairTestMatchesBruteForceToo) {
    for (uint32_t seed : {4u, 5u}) {
        CrossCheck(seed, Narrowphase::PairTest);
        if (HasFatalFailure()) return;
    }
}

// The owner's move skips the id checks only: the same pairs as Move, long boxes and ties included.
TEST_F(SweepAndPruneTest, OwnedMovesMatchBruteForce) {
    const std::pair<uint32_t, Layout> runs[] = {{10u, Layout::Grid}, {11u, Layout::Spread}};
    for (const auto& [seed, layout] : runs) {
        CrossCheck(seed, Narrowphase::PairTest, layout, 0.0f, MovePath::Mixed);
        if (HasFatalFailure()) return;
        CrossCheck(seed + 10, Narrowphase::Filter, layout, -3.0e5f, MovePath::Mixed);
        if (HasFatalFailure()) return;
    }
}

TEST_F(SweepAndPruneTest, OwnedMoveRefusesBadBoundsAndKeepsTheOldOnes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ProxyId a = sap.Add(Cube(0), 0, false);
    const ProxyId b = sap.Add(Cube(0.5f), 0, false);
    ASSERT_EQ(StepOnce(sap).size(), 1u);
    const Aabb bad[] = {
        Aabb{{0, 0, 0}, {-1, 1, 1}},      // inside out
        Aabb{{nan, 0, 0}, {1, 1, 1}},     // not a number
        Aabb{{0, 0, 40}, {1, 1, inf}},    // endless, and far away
        Aabb{{0, 0, -inf}, {1, 1, -40}},  // endless the other way
    };
    for (const Aabb& box : bad) {
        Debug::ClearLines();
        EXPECT_FALSE(sap.MoveOwned(a, box));
        EXPECT_TRUE(Debug::Contains("keeps its old bounds"));
        EXPECT_TRUE(StepOnce(sap).empty());
        EXPECT_TRUE(sap.AreOverlapping(a, b));
    }
    // Still where it was: moving the other away and back meets it again.
    ASSERT_TRUE(sap.MoveOwned(b, Cube(5)));
    EXPECT_TRUE(StepOnce(sap).empty());
    EXPECT_FALSE(sap.AreOverlapping(a, b));
    ASSERT_TRUE(sap.MoveOwned(b, Cube(1)));
    EXPECT_EQ(Ids(StepOnce(sap)), (std::vector{Ordered(a, b)}));
}

}  // namespace
}  // namespace engine
