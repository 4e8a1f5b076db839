/*
 * Checks Extensions::Shuffle through the engine's random generator, whose state is global and is
 * saved or seeded around the calls. The first test pins down the exact sequence of swaps and draws
 * by replaying them from the saved state, the second the short lists that must leave that state
 * alone. The last two look at the results instead: how evenly the orders come up, and whether a
 * seed repeats its order. An extra draw between saving the state and comparing it would break the
 * exact checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Extensions.h"
#include "support/EngineFixture.h"

namespace {

using game::Extensions;

class ShuffleTest : public testing_support::EngineTest {};

TEST_F(ShuffleTest, SwapsEachTailSlotWithADrawFromTheSlotsBeforeIt) {
    std::vector<int> list(9);
    std::iota(list.begin(), list.end(), 0);
    const engine::Random::State before = engine::Random::GetState();
    Extensions::Shuffle(list);
    const engine::Random::State afterShuffle = engine::Random::GetState();

    // Replay the same draws by hand: n from the length down to 2, k in [0, n).
    engine::Random::SetState(before);
    std::vector<int> expected(9);
    std::iota(expected.begin(), expected.end(), 0);
    // Nine elements take eight draws, for n from 9 down to 2. A draw of n - 1 swaps a slot with
    // itself, so an element may stay where it is.
    for (size_t n = expected.size(); n >= 2; --n)
        std::swap(expected[size_t(engine::Random::Range(0, int(n)))], expected[n - 1]);

    EXPECT_EQ(list, expected);
    // Exactly one draw per swap: the generator stands where the replay left it.
    const engine::Random::State replayed = engine::Random::GetState();
    EXPECT_TRUE(std::equal(std::begin(afterShuffle.s), std::end(afterShuffle.s), std::begin(replayed.s)));
}

TEST_F(ShuffleTest, ListsOfNoneOrOneElementStayAndDrawNothing) {
    std::vector<std::string> empty;
    std::vector<std::string> one{"only"};
    const engine::Random::State before = engine::Random::GetState();
    Extensions::Shuffle(empty);
    Extensions::Shuffle(one);
    const engine::Random::State after = engine::Random::GetState();
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    EXPECT_TRUE(std::equal(std::begin(before.s), std::end(before.s), std::begin(after.s)));
}

TEST_F(ShuffleTest, EveryOrderOfThreeIsAboutEquallyLikely) {
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 60000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> list{0, 1, 2};
        Extensions::Shuffle(list);
        ++seen[list];
    }
    // Three elements have 3! = 6 orders. The loop below visits only orders that occurred, so a
    // missing one has to be caught here.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // Each order is expected 10000 times, give or take 1000. The standard deviation is about
        // 91, so chance alone practically cannot fail this.
        EXPECT_NEAR(count, kRuns / 6, kRuns / 60) << order[0] << order[1] << order[2];
    }
}

TEST_F(ShuffleTest, KeepsEveryElementAndReplaysForTheSameSeed) {
    auto shuffled = [](uint64_t seed) {
        engine::Random::InitState(seed);
        std::vector<int32_t> list(50);
        std::iota(list.begin(), list.end(), 0);
        Extensions::Shuffle(list);
        return list;
    };
    std::vector<int32_t> a = shuffled(7);
    EXPECT_EQ(a, shuffled(7));
    EXPECT_NE(a, shuffled(8));
    std::vector<int32_t> sorted = a;
    // Sorting must give 0 to 49 back, which shows that no element was lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(sorted[size_t(i)], i);
}

}  // namespace
