/*
 * Checks the random source through its bounds and its repeatability. The range tests draw many
 * values and look at the extremes reached, while the seed test replays a stored sequence after
 * setting the same seed again.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RandomTest : public testing_support::EngineTest {};

TEST_F(RandomTest, IntegerRangeExcludesItsMaximumAndCoversTheRest) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    // Missing one of five values in 2000 draws is practically impossible, so this shows that 0 to
    // 4 all turn up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(3, 3), 3);
    // With the bounds reversed, the first argument comes back, as for an empty range.
    EXPECT_EQ(Random::Range(7, 2), 7);
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(INT32_MIN, INT32_MAX);  // a span beyond int must not overflow
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i) first.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::NextUInt(), first[size_t(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::NextUInt(), first[0]);
}

}  // namespace
