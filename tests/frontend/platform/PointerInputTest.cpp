// The window's pointers as engine touches: the mouse is a finger, touches are fingers, the copies
// the platform makes of one as the other never count, and positions turn to a bottom-left origin.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "frontend/platform/PointerInput.h"
#include "support/EngineFixture.h"

namespace frontend_testing {
namespace {

using frontend::PointerInput;
using Kind = PointerInput::Kind;
using Source = PointerInput::Source;

class PointerInputTest : public testing_support::EngineTest {
protected:
    static constexpr int kHeight = 960;
    bool Send(Kind kind, Source source, int64_t id, glm::vec2 at, bool synthesized = false) {
        return pointers.Handle(PointerInput::Event{kind, source, id, at, synthesized}, kHeight);
    }
    PointerInput pointers;
};

TEST_F(PointerInputTest, TheMouseDragsOneFingerFromTheBottomLeft) {
    EXPECT_FALSE(Send(Kind::Move, Source::Mouse, 0, {10.0f, 10.0f}))
        << "moving with no button down is nothing";
    EXPECT_TRUE(Send(Kind::Press, Source::Mouse, 0, {100.0f, 160.0f}));
    Frames(1);
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(0).position, glm::vec2(100.0f, 800.0f));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));

    EXPECT_TRUE(Send(Kind::Move, Source::Mouse, 0, {140.0f, 160.0f}));
    Frames(1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, glm::vec2(40.0f, 0.0f));

    EXPECT_FALSE(Send(Kind::Press, Source::Mouse, 0, {140.0f, 160.0f})) << "a second press of a held button";
    EXPECT_TRUE(Send(Kind::Release, Source::Mouse, 0, {150.0f, 150.0f}));
    Frames(1);
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::GetTouch(0).position, glm::vec2(150.0f, 810.0f))
        << "it ends where it was let go";
    Frames(1);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

TEST_F(PointerInputTest, CopiesOfOneKindOfPointerAsTheOtherAreDropped) {
    // A real touch and the mouse event the platform makes of it: one finger.
    EXPECT_TRUE(Send(Kind::Press, Source::Touch, 77, {50.0f, 50.0f}));
    EXPECT_FALSE(Send(Kind::Press, Source::Mouse, 0, {50.0f, 50.0f}, true));
    // A real click and the touch made of it: still the same single finger plus the click.
    EXPECT_TRUE(Send(Kind::Press, Source::Mouse, 0, {300.0f, 300.0f}));
    EXPECT_FALSE(Send(Kind::Press, Source::Touch, 1, {300.0f, 300.0f}, true));
    Frames(1);
    ASSERT_EQ(engine::Input::TouchCount(), 2);
    EXPECT_NE(engine::Input::GetTouch(0).fingerId, engine::Input::GetTouch(1).fingerId);
    EXPECT_FALSE(Send(Kind::Release, Source::Mouse, 0, {50.0f, 50.0f}, true));
    Frames(1);
    EXPECT_EQ(engine::Input::TouchCount(), 2) << "the copy's release ends nothing";
}

TEST_F(PointerInputTest, AQuickSecondTapIsANewTouchAndLostFocusCancelsEveryFinger) {
    Send(Kind::Press, Source::Mouse, 0, {10.0f, 10.0f});
    Frames(1);
    // Let go and press again before the next frame: the second press must not vanish.
    Send(Kind::Release, Source::Mouse, 0, {10.0f, 10.0f});
    Send(Kind::Press, Source::Mouse, 0, {20.0f, 20.0f});
    Frames(1);
    int began = 0, ended = 0;
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        began += engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
        ended += engine::Input::GetTouch(i).phase == engine::TouchPhase::Ended;
    }
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);

    Send(Kind::Press, Source::Touch, 5, {30.0f, 30.0f});
    Frames(1);
    pointers.CancelAll();
    EXPECT_EQ(pointers.ActiveCount(), 0);
    Frames(1);
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        EXPECT_EQ(engine::Input::GetTouch(i).phase, engine::TouchPhase::Canceled);
    EXPECT_EQ(engine::Input::TouchCount(), 2);
}

}  // namespace
}  // namespace frontend_testing
