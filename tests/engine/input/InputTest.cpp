/*
 * Feeds touches in by hand between engine steps and checks what the input state shows after each
 * step. The step turns the presses, moves and releases made since the last one into touch phases,
 * and the first finger is also seen as mouse button 0 and the mouse position.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {};

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    Input::PressTouch(0, {100, 200});
    engine.Step(1.0f / 60);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 200));

    engine.Step(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::MoveTouch(0, {130, 200});
    engine.Step(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 0));

    Input::ReleaseTouch(0);
    // The ended touch stays listed for this one frame so that the release can be seen; the next
    // step drops it.
    engine.Step(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    engine.Step(1.0f / 60);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ATapInsideOneFrameIsSeenAsBeganThenEnded) {
    Input::PressTouch(3, {10, 10});
    Input::ReleaseTouch(3);
    // Press and release both arrive before this step, so the end has to wait a frame; otherwise
    // the tap would show no beginning or not show at all.
    engine.Step(1.0f / 60);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.Step(1.0f / 60);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, OnlyTheFirstFingerDrivesThePointer) {
    Input::PressTouch(0, {1, 1});
    engine.Step(1.0f / 60);
    Input::PressTouch(1, {50, 50});
    engine.Step(1.0f / 60);
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(1, 1));
}

TEST_F(InputTest, ScreenRejectsNonsense) {
    // Zero and negative sizes both come back as 1, so code dividing by the width or height never
    // meets a zero here.
    Screen::Set(0, -5, -1);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    EXPECT_GT(Screen::Dpi(), 0.0f);
}

}  // namespace
