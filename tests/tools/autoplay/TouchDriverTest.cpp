// The steering finger as the engine's input sees it: one touch that drags no faster than its
// speed, stays off the screen's edges, lifts and comes down again at the far side when it runs out
// of room, and rests once the runner is where it should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"
#include "tools/autoplay/TouchDriver.h"

namespace autoplay {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class TouchDriverTest : public testing_support::EngineTest {};

TEST_F(TouchDriverTest, AFingerDragsTheRunnerAcrossTheTrackAndRegripsAtTheEdges) {
    struct Case {
        const char* what;
        float from, to;
        bool regrips;
    };
    // 700 pixels move the runner one unit: a whole track is wider than the screen.
    const float pixelsPerUnit = 700.0f;
    const Case cases[] = {
        {"a short move in one stroke", 0.0f, 0.5f, false},
        {"across the track to the left", 2.0f, -2.0f, true},
        {"across the track to the right", -1.25f, 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FingerOptions options;
        TouchDriver finger(options);
        float x = c.from;
        int ups = 0, frames = 0;
        bool wasDown = false;
        for (; frames < 600 && std::fabs(x - c.to) > 1e-3f; ++frames) {
            finger.Steer(x, c.to, pixelsPerUnit, kDt);
            Frames(1);
            if (engine::Input::TouchCount() == 0) {
                wasDown = false;
                continue;
            }
            const engine::Touch& touch = engine::Input::GetTouch(0);
            EXPECT_EQ(touch.fingerId, options.fingerId);
            EXPECT_GE(touch.position.x, options.margin - 1e-3f);
            EXPECT_LE(touch.position.x, float(engine::Screen::Width()) - options.margin + 1e-3f);
            EXPECT_FLOAT_EQ(touch.position.y, options.height);
            EXPECT_LE(std::fabs(touch.deltaPosition.x), options.maxSpeed * kDt + 1e-3f);
            if (touch.phase == engine::TouchPhase::Began) {
                EXPECT_FALSE(wasDown);
                // Down on the side away from where the drag goes.
                if (std::fabs(c.to - x) > 0.01f) {
                    EXPECT_EQ(touch.position.x<540.0f, c.to> x);
                }
            }
            if (touch.phase == engine::TouchPhase::Ended) ++ups;
            if (touch.phase == engine::TouchPhase::Moved) x += touch.deltaPosition.x / pixelsPerUnit;
            wasDown = touch.phase != engine::TouchPhase::Ended;
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
        EXPECT_EQ(ups > 0, c.regrips);
        EXPECT_EQ(finger.Regrips(), ups);
        // There the finger rests: no move, no lift.
        for (int i = 0; i < 5; ++i) {
            finger.Steer(x, c.to, pixelsPerUnit, kDt);
            Frames(1);
            ASSERT_EQ(engine::Input::TouchCount(), 1);
            EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
        }
        finger.Release();
        Frames(2);
        EXPECT_EQ(engine::Input::TouchCount(), 0);
    }
}

}  // namespace
}  // namespace autoplay
