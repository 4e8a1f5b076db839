/*
 * Drives a panel of debug options by name, with no user interface involved. Each test registers
 * sliders, toggles, choices or actions whose getters and setters capture local variables, then
 * calls the panel and checks both the returned bool and the captured variable. The variables hold
 * the real state, so a refused call must leave them as they were. Registration itself can also be
 * refused, which is why the setup calls are asserted.
 */
#include "engine/platform/HeadlessDebugOptions.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(HeadlessDebugOptionsTest, NumericOptionsAreClampedToTheProvidedRange) {
    HeadlessDebugOptions panel;
    int level = 1;
    float speed = 0;
    ASSERT_TRUE(panel.AddIntSlider(
        "Set Level", "Level", 1, 75, [&] { return level; }, [&](int v) { level = v; }));
    ASSERT_TRUE(panel.AddFloatSlider(
        "Settings", "Zoom", 0.5f, 2.0f, [&] { return speed; }, [&](float v) { speed = v; }));

    // The result is true even though 100 is above the registered maximum of 75: an out-of-range
    // number is clamped, not refused.
    EXPECT_TRUE(panel.SetInt("Level", 100));
    EXPECT_EQ(level, 75);
    // The provider overrides the range given at registration from the next set onwards. With 1 to
    // 120 for Level, 100 now passes unchanged, 500 becomes 120 and -3 becomes 1. Returning nullopt
    // for Zoom leaves its registered 0.5 to 2.0 in force.
    panel.SetRangeProvider([](std::string_view name) -> std::optional<DebugRange> {
        if (name == "Level") return DebugRange{1, 120};
        return std::nullopt;
    });
    EXPECT_TRUE(panel.SetInt("Level", 100));
    EXPECT_EQ(level, 100);
    EXPECT_TRUE(panel.SetInt("Level", 500));
    EXPECT_EQ(level, 120);
    EXPECT_TRUE(panel.SetInt("Level", -3));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(panel.GetInt("Level"), 1);
    EXPECT_TRUE(panel.SetFloat("Zoom", 9.0f));
    EXPECT_FLOAT_EQ(speed, 2.0f);
    EXPECT_DOUBLE_EQ(panel.EffectiveRange("Zoom")->Min, 0.5);
}

TEST(HeadlessDebugOptionsTest, DrivingByNameChecksNameAndKind) {
    Debug::Reset();
    HeadlessDebugOptions panel;
    int presses = 0, preset = 0;
    bool toggle = false;
    ASSERT_TRUE(panel.AddAction("Level", "ProgressGame", [&] { ++presses; }));
    ASSERT_TRUE(panel.AddToggle(
        "Settings", "Zoomed", [&] { return toggle; }, [&](bool v) { toggle = v; }));
    ASSERT_TRUE(panel.AddChoice(
        "Screen", "ResolutionPreset", {"None", "SS_621x1104", "P_1080x1920"}, [&] { return preset; },
        [&](int v) { preset = v; }));

    EXPECT_TRUE(panel.Press("ProgressGame"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(panel.SetToggle("Zoomed", true));
    EXPECT_EQ(panel.GetToggle("Zoomed"), true);
    EXPECT_TRUE(panel.Choose("ResolutionPreset", "P_1080x1920"));
    // Choosing by label hands the setter the zero-based index, so the third label gives 2.
    EXPECT_EQ(preset, 2);

    EXPECT_FALSE(panel.Press("Zoomed"));
    EXPECT_FALSE(panel.Press("Missing"));
    // Three labels make 0 to 2 the valid indices, so 3 is the first one past the end.
    EXPECT_FALSE(panel.Choose("ResolutionPreset", 3));
    EXPECT_FALSE(panel.Choose("ResolutionPreset", "V_768x1024"));
    EXPECT_FALSE(panel.AddAction("Settings", "Broken", nullptr));
    // A minimum of 5 above a maximum of 1 describes no usable range, so the slider is not
    // registered and the option count below stays at 3.
    EXPECT_FALSE(panel.AddIntSlider(
        "Settings", "Empty", 5, 1, [] { return 0; }, [](int) {}));
    EXPECT_EQ(preset, 2);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(panel.Options().size(), 3u);
    EXPECT_TRUE(Debug::Contains("no option named Missing"));
}

TEST(HeadlessDebugOptionsTest, ReRegisteringReplacesInPlaceAndAnActionMayRemoveItself) {
    HeadlessDebugOptions panel;
    int which = 0;
    ASSERT_TRUE(panel.AddAction("Settings", "Restart", [&] { which = 1; }));
    // This action removes its own entry and then adds sixteen more while it is still running. The
    // loop reads the captured panel after the removal, so Press has to keep the callable alive
    // until it returns, whatever happens to the stored list.
    ASSERT_TRUE(panel.AddAction("Settings", "ResetData", [&] {
        which = 3;
        panel.Remove("ResetData");
        for (int i = 0; i < 16; ++i) panel.AddAction("Extra", "Extra" + std::to_string(i), [] {});
    }));
    // Registering the same name again swaps the action but keeps the position: Restart is still at
    // the front, and pressing it gives 2 instead of 1.
    ASSERT_TRUE(panel.AddAction("Settings", "Restart", [&] { which = 2; }));
    ASSERT_EQ(panel.Options().front().Name, "Restart");
    EXPECT_TRUE(panel.Press("Restart"));
    EXPECT_EQ(which, 2);
    EXPECT_TRUE(panel.Press("ResetData"));
    EXPECT_EQ(which, 3);
    EXPECT_EQ(panel.Find("ResetData"), nullptr);
}

}  // namespace
}  // namespace engine
