// The menu's two pure rules: the upgrade price per level and where the next-food progress stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "game/screens/MainMenuPanel.h"
#include "support/EngineFixture.h"

namespace main_menu_testing {
namespace {

using Menu = game::MainMenuPanel;

// Checks the menu's arithmetic without booting the game. Tables of inputs and expected results run
// through static calls for the upgrade price and the next-food progress, and a failing row names
// its inputs. The last test needs the engine fixture, because food indices are asked of a panel
// instance, which it creates on a bare object.
struct PriceCase {
    int32_t base;
    int32_t step;
    int32_t level;
    int32_t price;
};

// The rows follow base + step * level * (level / 5 + 1) with integer division. Level 4 costs 100 +
// 50 * 4 * 1 = 300, while level 5 costs 100 + 50 * 5 * 2 = 600: the larger step applies to all
// levels so far, not just the new one.
TEST(MainMenuPanelMathTest, ThePriceStepGrowsEveryFiveLevelsAndSaturates) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const PriceCase cases[] = {
        {100, 50, 0, 100},
        {100, 50, 1, 150},
        {100, 50, 4, 300},
        {100, 50, 5, 600},
        {100, 50, 9, 1000},
        {100, 50, 10, 1600},
        {100, 50, 14, 2200},
        {100, 50, 15, 3100},
        {200, 100, 3, 500},
        {0, 7, 20, 700},
        {250, 0, 12, 250},
        // Far levels and steep steps stop at the money range instead of wrapping.
        {100, 50, 1'000'000, kMax},
        {100, kMax, 2, kMax},
        {-100, kMin, 3, kMin},
        {kMax, 1, 1, kMax},
    };
    for (const PriceCase& c : cases)
        EXPECT_EQ(Menu::UpgradePrice(c.base, c.step, c.level), c.price)
            << "B " << c.base << " A " << c.step << " L " << c.level;

    // PriceAt takes base and step from the button itself and must agree with the table's level 5
    // row.
    Menu::ButtonSettings button;
    button.BasePrice = 100;
    button.AdditionalPrice = 50;
    EXPECT_EQ(button.PriceAt(5), 600);
}

struct FoodProgressCase {
    int32_t level;
    std::optional<Menu::FoodProgress> progress;
};

// The first number is the start level of the last unlocked food less one, the second the levels
// passed since that start. With Donut from 11, level 20 gives 10 and 9. Before the first unlock
// the count runs from level 1, and with no food left ahead the result is empty.
TEST(MainMenuPanelMathTest, TheProgressCountsLevelsSinceTheLastUnlockTowardsTheNextFood) {
    const std::map<std::string, int32_t> defaults{{"Donut", 11}, {"Hotdog", 21}};
    const FoodProgressCase defaultCases[] = {
        {1, Menu::FoodProgress{0, 0, "Donut"}},
        {2, Menu::FoodProgress{0, 1, "Donut"}},
        {10, Menu::FoodProgress{0, 9, "Donut"}},
        {11, Menu::FoodProgress{10, 0, "Hotdog"}},
        {20, Menu::FoodProgress{10, 9, "Hotdog"}},
        {21, std::nullopt},
        {40, std::nullopt},
    };
    for (const FoodProgressCase& c : defaultCases)
        EXPECT_EQ(Menu::NextFoodProgress(c.level, defaults), c.progress) << "level " << c.level;

    // Starts are ordered by level, not by name; a food starting at level 1 is already there.
    const std::map<std::string, int32_t> custom{{"Pizza", 1}, {"Hamburger", 6}, {"Donut", 4}};
    const FoodProgressCase customCases[] = {
        {1, Menu::FoodProgress{0, 0, "Donut"}},
        {3, Menu::FoodProgress{0, 2, "Donut"}},
        {4, Menu::FoodProgress{3, 0, "Hamburger"}},
        {5, Menu::FoodProgress{3, 1, "Hamburger"}},
        {6, std::nullopt},
    };
    for (const FoodProgressCase& c : customCases)
        EXPECT_EQ(Menu::NextFoodProgress(c.level, custom), c.progress) << "level " << c.level;

    EXPECT_EQ(Menu::NextFoodProgress(1, {}), std::nullopt);
}

class MainMenuPanelFoodTest : public testing_support::EngineTest {};

TEST_F(MainMenuPanelFoodTest, TheIndicatorStepsFiftyUnitsPerSegmentAndFoodsKeepTheirPictureOrder) {
    // Segment i sits at -225 + 50 * i, which puts 0 and 9 at equal distances from the centre and
    // -1 one step before the first.
    EXPECT_FLOAT_EQ(Menu::IndicatorX(-1), -275.0f);
    EXPECT_FLOAT_EQ(Menu::IndicatorX(0), -225.0f);
    EXPECT_FLOAT_EQ(Menu::IndicatorX(9), 225.0f);

    const Menu& menu = *engine::GameObject::Create("Menu")->AddComponent<Menu>();
    EXPECT_EQ(menu.FoodIndex("Pizza"), 0);
    EXPECT_EQ(menu.FoodIndex("Donut"), 1);
    EXPECT_EQ(menu.FoodIndex("Hotdog"), 2);
    EXPECT_EQ(menu.FoodIndex("Hamburger"), 3);
    // An unknown name yields -1, which cannot be mistaken for a picture index.
    EXPECT_EQ(menu.FoodIndex("Sushi"), -1);
}

}  // namespace
}  // namespace main_menu_testing
