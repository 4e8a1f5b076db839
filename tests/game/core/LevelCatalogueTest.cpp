/*
 * Checks how the playable level list is built from a template count and optional level data. A
 * configured order is first filtered to numbers that exist in the set, and it counts only if at
 * least twenty remain; otherwise the levels run from 1 up to the count. The level set, loop start
 * and food starts follow their own rules for absent data, where an empty value and a missing one
 * can mean different things.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/config/LevelCatalogue.h"

namespace {

using game::LevelCatalogue;
using game::LevelData;

// Both ends are included, so from 1 to 3 gives Level001, Level002 and Level003.
std::vector<std::string> Paths(const std::string& set, int from, int to) {
    std::vector<std::string> out;
    for (int t = from; t <= to; ++t) out.push_back(LevelCatalogue::LevelPath(set, t));
    return out;
}

// Three digits are a minimum: 7 is padded to 007, while 1234 keeps its four digits and is not cut.
TEST(LevelCatalogueTest, LevelPathsHaveAtLeastThreeDigits) {
    EXPECT_EQ(LevelCatalogue::LevelPath("FoodLevels", 1), "FoodLevels/Level001");
    EXPECT_EQ(LevelCatalogue::LevelPath("FoodLevels", 7), "FoodLevels/Level007");
    EXPECT_EQ(LevelCatalogue::LevelPath("FoodLevels", 120), "FoodLevels/Level120");
    EXPECT_EQ(LevelCatalogue::LevelPath("Set2", 1234), "Set2/Level1234");
}

TEST(LevelCatalogueTest, WithoutLevelDataTheWholeDefaultSetPlaysInOrder) {
    const LevelCatalogue::Result result = LevelCatalogue::Build(50, std::nullopt);
    ASSERT_EQ(result.Levels.size(), 50u);
    EXPECT_EQ(result.Levels.front(), "FoodLevels/Level001");
    EXPECT_EQ(result.Levels.back(), "FoodLevels/Level050");
    EXPECT_EQ(result.Levels, Paths("FoodLevels", 1, 50));
    EXPECT_EQ(result.FoodStarts, (std::map<std::string, int32_t>{{"Donut", 11}, {"Hotdog", 21}}));
    // Without level data there is no loop start at all, which differs from a loop start of 0.
    EXPECT_FALSE(result.LoopStartLevel.has_value());
}

// The limit applies after filtering. With a count of 22, the order 25 down to 1 loses 25, 24 and
// 23 and keeps 22 entries, so it is used. Nineteen valid entries are one too few, and the full
// natural order is played instead. A count of 10 can never leave twenty, so it always falls back.
TEST(LevelCatalogueTest, AConfiguredOrderIsUsedWhenAtLeastTwentyEntriesFitTheSet) {
    struct Case {
        const char* name;
        std::vector<int32_t> order;
        int32_t count;
        std::vector<std::string> expected;
    };
    std::vector<int32_t> reversed25;
    for (int n = 25; n >= 1; --n) reversed25.push_back(n);
    std::vector<int32_t> withThreeOutside = reversed25;  // 25 numbers, 23..25 beyond a count of 22
    std::vector<std::string> reversed22;
    for (int n = 22; n >= 1; --n) reversed22.push_back(LevelCatalogue::LevelPath("FoodLevels", n));
    std::vector<int32_t> nineteen;
    for (int n = 19; n >= 1; --n) nineteen.push_back(n);
    // Starts with 0 and -4, then 25 down to 1. With a count of 22, five of the 27 entries drop out
    // and 22 down to 1 remains.
    std::vector<int32_t> zeroAndNegative = reversed25;
    zeroAndNegative.insert(zeroAndNegative.begin(), {0, -4});

    const std::vector<Case> cases = {
        {"three of 25 numbers point past the set", withThreeOutside, 22, reversed22},
        {"19 valid numbers fall back to the natural order", nineteen, 30, Paths("FoodLevels", 1, 30)},
        {"zero and negative numbers are skipped", zeroAndNegative, 22, reversed22},
        {"an empty order is the natural order", {}, 21, Paths("FoodLevels", 1, 21)},
        {"a count below 20 always plays the natural order", reversed25, 10, Paths("FoodLevels", 1, 10)},
        {"no templates give an empty catalogue", reversed25, 0, {}},
    };
    for (const Case& c : cases) {
        LevelData data;
        data.LevelOrder = c.order;
        EXPECT_EQ(LevelCatalogue::Build(c.count, data).Levels, c.expected) << c.name;
    }
}

// A missing order gives the same result as an empty one.
TEST(LevelCatalogueTest, ARejectedOrderPlaysTheNaturalOrder) {
    LevelData data;
    data.LevelOrder = std::nullopt;
    EXPECT_EQ(LevelCatalogue::Build(25, data).Levels, Paths("FoodLevels", 1, 25));
}

TEST(LevelCatalogueTest, ANamedLevelSetBringsItsLoopStart) {
    LevelData data;
    data.LevelSet = "Set2";
    data.LoopLevelStart = 5;
    LevelCatalogue::Result result = LevelCatalogue::Build(30, data);
    EXPECT_EQ(result.Levels, Paths("Set2", 1, 30));
    // An empty optional never equals a number, so this also proves that a loop start is present.
    EXPECT_EQ(result.LoopStartLevel, 5);

    data.LoopLevelStart = 0;  // the JSON had no loop start
    // Zero is passed on as a value and is not turned into an absent loop start.
    EXPECT_EQ(LevelCatalogue::Build(30, data).LoopStartLevel, 0);

    data.LevelSet.clear();  // no set: the default one, and the loop start is not touched
    result = LevelCatalogue::Build(30, data);
    EXPECT_EQ(result.Levels.front(), "FoodLevels/Level001");
    EXPECT_FALSE(result.LoopStartLevel.has_value());
}

// An empty map is a valid answer and means no food starts. Only a missing map brings the defaults
// back.
TEST(LevelCatalogueTest, FoodStartsComeFromTheDataWheneverItHasAMapEvenAnEmptyOne) {
    LevelData data;
    data.FoodStarts = std::map<std::string, int32_t>{};
    EXPECT_TRUE(LevelCatalogue::Build(20, data).FoodStarts.empty());

    data.FoodStarts = std::map<std::string, int32_t>{{"Hamburger", 31}};
    EXPECT_EQ(LevelCatalogue::Build(20, data).FoodStarts,
              (std::map<std::string, int32_t>{{"Hamburger", 31}}));

    data.FoodStarts = std::nullopt;  // the grammar rejected the text
    EXPECT_EQ(LevelCatalogue::Build(20, data).FoodStarts, LevelCatalogue::DefaultFoodStarts());
}

}  // namespace
