/*
 * Feeds series of timed taps to the corner detector and checks which tap, if any, completes a
 * series. Each case gets a new detector, since it keeps the series so far between calls and the
 * taps must come in time order. Positions are in pixels with y down, so the top right corner of
 * the 540 x 960 screen is near (540, 0).
 */
#include "frontend/debug/CornerTap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace frontend {
namespace {

constexpr int kW = 540, kH = 960;

struct Tap {
    float x, y;
    uint32_t ms;
};

// Which taps complete a series.
std::vector<bool> Completions(const std::vector<Tap>& taps) {
    CornerTap detector;
    std::vector<bool> out;
    for (const Tap& t : taps) out.push_back(detector.Press(t.x, t.y, kW, kH, t.ms));
    return out;
}

TEST(CornerTap, ThreeQuickTapsInTheTopRightCornerOpenThePanel) {
    struct Case {
        const char* what;
        std::vector<Tap> taps;
        std::vector<bool> expected;
    };
    // Times are unsigned milliseconds whose differences survive the wrap: from 0xFFFFFF00 to
    // 0x00000100 is 0x200, or 512 ms, so that series is still quick enough.
    const Case cases[] = {
        {"three within a second", {{530, 10, 100}, {520, 20, 400}, {535, 5, 1000}}, {false, false, true}},
        {"spread over more than a second",
         {{530, 10, 0}, {530, 10, 500}, {530, 10, 1200}},
         {false, false, false}},
        {"a late tap starts a new series",
         {{530, 10, 0}, {530, 10, 1500}, {530, 10, 1800}, {530, 10, 2000}},
         {false, false, false, true}},
        {"a tap elsewhere breaks the series",
         {{530, 10, 0}, {530, 10, 100}, {270, 480, 200}, {530, 10, 300}},
         {false, false, false, false}},
        {"other corners do not count", {{10, 10, 0}, {10, 10, 100}, {530, 950, 200}}, {false, false, false}},
        {"the fourth tap begins again",
         {{530, 10, 0}, {530, 10, 100}, {530, 10, 200}, {530, 10, 300}, {530, 10, 400}, {530, 10, 500}},
         {false, false, true, false, false, true}},
        {"across the clock's wrap",
         {{530, 10, 0xFFFFFF00u}, {530, 10, 0xFFFFFFF0u}, {530, 10, 0x00000100u}},
         {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Completions(c.taps), c.expected);
    }
}

TEST(CornerTap, AnEmptyScreenHasNoCorner) {
    CornerTap detector;
    // Three taps within 20 ms would be a series on timing alone; the screen without an area is
    // what rules them out.
    for (uint32_t ms : {0u, 10u, 20u}) EXPECT_FALSE(detector.Press(0, 0, 0, 0, ms));
}

}  // namespace
}  // namespace frontend
