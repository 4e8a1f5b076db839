// The chest progress rule: how far the bar moves for a level, when the chest opens, which look.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/LevelPassedPanel.h"

namespace {

using game::ChestItem;
using game::LevelPassedPanel;

struct StatusCase {
    int32_t level;
    int32_t start;
    int32_t frequency;
    float previous;
    float target;
};
// Names the case in test listings (the default prints the raw bytes).
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << "level " << c.level << ", first " << c.start << ", every " << c.frequency;
}

class ChestStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(ChestStatusTest, PreviousAndTargetFollowTheFirstChestThenTheFrequency) {
    const StatusCase c = GetParam();
    const std::vector<ChestItem> chests{ChestItem{nullptr, "A"}};
    const game::ChestOpenStatus status =
        LevelPassedPanel::ChestStatusFor(c.level, c.start, c.frequency, 999, chests);
    EXPECT_FLOAT_EQ(status.PreviousPercentage(), c.previous);
    EXPECT_FLOAT_EQ(status.TargetPercentage(), c.target);
}

INSTANTIATE_TEST_SUITE_P(Rules, ChestStatusTest,
                         testing::Values(
                             // The defaults: chests after levels 5, 15, 25.
                             StatusCase{1, 5, 10, 0.0f, 0.2f}, StatusCase{4, 5, 10, 0.6f, 0.8f},
                             StatusCase{5, 5, 10, 0.8f, 1.0f}, StatusCase{6, 5, 10, 0.0f, 0.1f},
                             StatusCase{14, 5, 10, 0.8f, 0.9f}, StatusCase{15, 5, 10, 0.9f, 1.0f},
                             StatusCase{16, 5, 10, 0.0f, 0.1f}, StatusCase{25, 5, 10, 0.9f, 1.0f},
                             // Before any level: an empty bar counts as full.
                             StatusCase{0, 5, 10, 0.0f, 1.0f},
                             // A start or frequency of 0 makes every affected level a full chest.
                             StatusCase{3, 0, 10, 0.2f, 0.3f}, StatusCase{1, 0, 10, 0.0f, 0.1f},
                             StatusCase{7, 5, 0, 0.0f, 1.0f}, StatusCase{3, 0, 0, 0.0f, 1.0f},
                             // Every level a chest, and a first chest at level 1.
                             StatusCase{9, 1, 1, 0.0f, 1.0f}, StatusCase{1, 1, 4, 0.0f, 1.0f},
                             StatusCase{2, 1, 4, 0.0f, 0.25f},
                             // Far levels do not overflow.
                             StatusCase{INT32_MAX, 5, 10, 0.1f, 0.2f}));

struct LookCase {
    int32_t level;
    int32_t interval;
    const char* icon;
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << "level " << c.level << ", interval " << c.interval << " -> " << c.icon;
}

class ChestLookTest : public testing::TestWithParam<LookCase> {};

TEST_P(ChestLookTest, TheLookTurnsEveryIntervalOfLevels) {
    const LookCase c = GetParam();
    const std::vector<ChestItem> chests{ChestItem{nullptr, "A"}, ChestItem{nullptr, "B"},
                                        ChestItem{nullptr, "C"}};
    EXPECT_EQ(LevelPassedPanel::ChestStatusFor(c.level, 5, 10, c.interval, chests).ChestItem().ChestIcon,
              c.icon);
}

INSTANTIATE_TEST_SUITE_P(Rotation, ChestLookTest,
                         testing::Values(LookCase{5, 999, "A"}, LookCase{998, 999, "A"},
                                         LookCase{999, 999, "B"}, LookCase{1, 2, "A"}, LookCase{2, 2, "B"},
                                         LookCase{5, 2, "C"}, LookCase{6, 2, "A"}, LookCase{15, 0, "A"},
                                         LookCase{0, 7, "A"}));

TEST(ChestLookRuleTest, NoLooksGiveAnEmptyLook) {
    const game::ChestOpenStatus status = LevelPassedPanel::ChestStatusFor(5, 5, 10, 999, {});
    EXPECT_EQ(status.ChestItem().ChestPrefab, nullptr);
    EXPECT_EQ(status.ChestItem().ChestIcon, "");
    EXPECT_FLOAT_EQ(status.TargetPercentage(), 1.0f);
}

}  // namespace
