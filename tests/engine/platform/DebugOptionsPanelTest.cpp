// Whole-number fields of the debug-options panel: any int, bounded only by a provided range.
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/HeadlessDebugOptions.h"

namespace engine {
namespace {

TEST(DebugOptionsPanelTest, AnIntFieldTakesAnyIntUntilARangeBoundsIt) {
    HeadlessDebugOptions panel;
    int coins = 0;
    ASSERT_TRUE(panel.AddIntField(
        "Economy", "Coins", [&] { return coins; }, [&](int v) { coins = v; }));
    EXPECT_EQ(panel.Find("Coins")->Kind, DebugOptionKind::IntField);

    for (int value : {INT_MIN, -7, 0, INT_MAX}) {
        EXPECT_TRUE(panel.SetInt("Coins", value));
        EXPECT_EQ(coins, value);
        EXPECT_EQ(panel.GetInt("Coins"), value);
    }

    // Ranges wider than int, or fractional, are cut to the whole numbers an int can hold.
    DebugRange provided{-1e12, 1e12};
    panel.SetRangeProvider([&](std::string_view name) -> std::optional<DebugRange> {
        if (name == "Coins") return provided;
        return std::nullopt;
    });
    EXPECT_TRUE(panel.SetInt("Coins", INT_MAX));
    EXPECT_EQ(coins, INT_MAX);
    provided = {1e10, 2e10};
    EXPECT_FALSE(panel.SetInt("Coins", 3));
    EXPECT_EQ(coins, INT_MAX);
    provided = {0.5, 10.5};
    EXPECT_TRUE(panel.SetInt("Coins", -4));
    EXPECT_EQ(coins, 1);
    EXPECT_TRUE(panel.SetInt("Coins", 40));
    EXPECT_EQ(coins, 10);
    EXPECT_DOUBLE_EQ(panel.EffectiveRange("Coins")->Max, 10.5);

    EXPECT_FALSE(panel.AddIntField("Economy", "Gems", nullptr, [](int) {}));
    EXPECT_FALSE(panel.Press("Coins"));
    EXPECT_FALSE(panel.SetFloat("Coins", 1.0f));
}

}  // namespace
}  // namespace engine
