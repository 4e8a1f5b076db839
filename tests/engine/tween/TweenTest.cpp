// Timing, loops, delays and handles of single tweens.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

class TweenTest : public testing_support::EngineTest {
protected:
    // Steps until `done` or `limit` frames; returns the frame on which it became true (0: never).
    template <class F>
    int FrameWhen(F done, int limit = 600, float dt = 1.0f / 60.0f) {
        // Frames count from 1 and the check follows the step, so a condition that already holds
        // still reports 1, which leaves 0 free to mean never.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(dt);
            if (done()) return frame;
        }
        return 0;
    }
};

TEST_F(TweenTest, CompletesOnTheFrameItsDurationIsReached) {
    // The expected frame is the duration divided by dt, as in 0.5 s at 1/60 giving 30. A zero
    // duration still needs one step, so it completes on frame 1 and not on creation.
    struct Case {
        float duration;
        float dt;
        int frame;
    };
    // 1/50 as a float is a little short of 0.02: the sum must still count as 0.5 on frame 25.
    const Case cases[] = {{0.5f, 1.0f / 60, 30}, {1.0f, 1.0f / 60, 60}, {0.1f, 1.0f / 60, 6},
                          {0.0f, 1.0f / 60, 1},  {0.5f, 1.0f / 50, 25}, {0.3f, 1.0f / 30, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.dt);
        float value = -1.0f;
        int completions = 0;
        Tween t = Tweens::Float(0.0f, 10.0f, c.duration, [&](float v) { value = v; }).OnComplete([&] {
            ++completions;
        });
        EXPECT_EQ(FrameWhen([&] { return completions > 0; }, 600, c.dt), c.frame);
        // The extra frames would show a second completion or a write after the end.
        Frames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(value, 10.0f);
        EXPECT_FALSE(t.IsActive());
    }
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, UsesTheDefaultEasingUnlessToldOtherwise) {
    float eased = 0.0f, linear = 0.0f;
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { eased = v; });
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { linear = v; }).SetEase(Ease::Linear);
    // Thirty frames are half of the one second, so each value should equal its ease evaluated at
    // 0.5.
    Frames(30);
    EXPECT_NEAR(eased, engine::EvaluateEase(engine::kDefaultEase, 0.5f), 1e-4f);
    EXPECT_NEAR(linear, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadWhenItEnds) {
    float x = 0.0f;
    int writes = 0, completions = 0;
    Tweens::To([&] { return x; },
               [&](float v) {
                   x = v;
                   ++writes;
               },
               10.0f, 0.5f)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completions; });
    // The delay of 0.25 s is 15 frames. The checks stop at frames 10 and 14, both inside it, then
    // step onto frame 15, where the first write comes.
    Frames(10);
    EXPECT_EQ(writes, 0);
    x = 5.0f;  // moved during the delay: the tween starts from here
    Frames(4);
    EXPECT_EQ(writes, 0);
    Frames(1);  // 0.25 s
    EXPECT_EQ(writes, 1);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    // Halfway through its 0.5 s, from the 5 read when the delay ended: 5 + (10 - 5) * 0.5 = 7.5. A
    // start read at creation would have given 5.
    Frames(15);  // 0.25 s into the tween
    EXPECT_NEAR(x, 7.5f, 1e-3f);
    // Thirty frames have passed, and delay plus duration is 0.75 s or 45 frames, so 15 remain.
    EXPECT_EQ(FrameWhen([&] { return completions > 0; }), 15);  // frame 45 overall
    EXPECT_EQ(x, 10.0f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndAccordingly) {
    struct Case {
        int loops;
        LoopType type;
        int completeFrame;
        float final;
    };
    // A yoyo with an even loop count ends on a backward pass, at the start value. An odd count, or
    // any restart, ends at the end value.
    const Case cases[] = {
        {2, LoopType::Yoyo, 60, 0.0f},     // out and back
        {3, LoopType::Yoyo, 90, 1.0f},     // out, back, out
        {2, LoopType::Restart, 60, 1.0f},  // 0..1, 0..1
        {3, LoopType::Restart, 90, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completeFrame + int(c.type));
        float value = -1.0f;
        int completions = 0;
        Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        Frames(29);
        EXPECT_NEAR(value, 29.0f / 30.0f, 1e-4f);
        // Frame 31 is 1/30 into the second loop: a yoyo has come back to 1 - 1/30, while a restart
        // has begun again at 1/30.
        Frames(2);  // just past the first loop
        EXPECT_NEAR(value, c.type == LoopType::Yoyo ? 1.0f - 1.0f / 30.0f : 1.0f / 30.0f, 1e-3f);
        // Frame 45 is the middle of the second loop, where both loop types pass through 0.5.
        Frames(14);
        EXPECT_NEAR(value, 0.5f, 1e-3f);
        EXPECT_EQ(completions, 0);
        // With 45 frames played this stops one short of the end: for 60, 45 + 14 = 59. The single
        // frame after it must bring the completion.
        Frames(c.completeFrame - 46);
        EXPECT_EQ(completions, 0);
        Frames(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(value, c.final);  // exactly
        Frames(30);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    float value = 0.0f;
    int completions = 0;
    Tween t = Tweens::Float(0.0f, 1.0f, 0.25f, [&](float v) { value = v; })
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { ++completions; });
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Twenty seconds are 80 loops of 0.25 s. Elapsed adds them all up, and its tolerance leaves
    // little room for drift over 1200 steps.
    Frames(60 * 20);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(t.Elapsed(), 20.0f, 1e-3f);
    // Kill without an argument stops the tween where it is and doesn't call OnComplete.
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, OnUpdateFiresAfterEachWrite) {
    float value = 0.0f;
    std::vector<float> seen;
    // Recording the variable that the setter writes shows the order: if OnUpdate ran before the
    // write, the first entry would still be 0.
    Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).OnUpdate([&] { seen.push_back(value); });
    Frames(40);
    // There is one entry for each of the 30 frames of 0.5 s, the completing frame included, and
    // none for the 10 frames after it.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_GT(seen[0], 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, IgnoringTimeScaleUsesUnscaledTime) {
    float scaled = 0.0f, unscaled = 0.0f;
    // At scale 0 scaled time stands still, so only the tween on unscaled time can get through its
    // 30 frames.
    engine::Time::SetTimeScale(0.0f);
    Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    Tween u = Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    float value = 0.0f;
    Tween t = Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    const float held = value;
    EXPECT_FALSE(t.IsPlaying());
    Frames(60);
    EXPECT_EQ(value, held);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    // 15 frames before the pause and 15 after make up the 0.5 s. The 60 paused frames count for
    // nothing.
    Frames(15);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ElapsedAndDurationCountLoopsOnRequest) {
    Tween t = Tweens::Float(0.0f, 1.0f, 0.5f, [](float) {}).SetLoops(2).SetDelay(0.25f);
    // 60 frames are 1 s. Less the 0.25 s delay that is 0.75 s played: one full loop of 0.5 s and
    // 0.25 s of the second.
    Frames(15 + 45);
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4f);
    // The delay isn't part of the duration: two loops of 0.5 s give 1.0.
    EXPECT_EQ(t.Duration(), 1.0f);
    EXPECT_EQ(t.Duration(false), 0.5f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    float x = 2.0f;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 3.0f, 0.5f).SetRelative();
    float y = 0.0f;
    // With SetRelative the -4 is added to the start of 1, so the tween ends at -3. The getter form
    // above goes from 2 to 2 + 3 = 5.
    Tweens::Float(1.0f, -4.0f, 0.5f, [&](float v) { y = v; }).SetRelative();
    Frames(30);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(y, -3.0f);
}

TEST_F(TweenTest, CompleteAndKillWithCompletionJumpToTheEndOnce) {
    float a = 0.0f, b = 7.0f;
    int completions = 0;
    Tween ta = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).OnComplete([&] { ++completions; });
    // Still in its delay: the start is read first, so the relative end is right.
    Tween tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 3.0f, 1.0f)
                   .SetRelative()
                   .SetDelay(5.0f)
                   .OnComplete([&] { ++completions; });
    Frames(10);
    ta.Complete();
    // b has not been written yet, so its start is read now as 7 and the end becomes 7 + 3 = 10.
    tb.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(completions, 2);
    // Both tweens are finished, so completing or killing them again must not call OnComplete a
    // second time.
    ta.Complete();
    tb.Kill(true);
    Frames(60);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, EndlessTweenCompletesAtTheEndOfItsCurrentLoop) {
    float value = 0.5f;
    Tween t = Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
    // 40 frames are about 0.67 s, inside the second loop (0.5 to 1.0 s). That loop runs backwards,
    // so its end is the start value 0.
    Frames(40);  // backwards in loop 2
    t.Complete();
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, DeadHandlesAreHarmlessAndNeverReachALaterTweenInTheSameSlot) {
    // A default handle refers to no tween. Its setters can still be chained, and its queries
    // answer false or 0.
    Tween none;
    none.SetEase(Ease::InBack).SetDelay(1.0f).SetLoops(3).OnComplete([] {}).Kill(true);
    none.Pause();
    none.Play();
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Elapsed(), 0.0f);
    EXPECT_EQ(none.Duration(), 0.0f);

    // A zero duration ends this tween on the next frame, which frees its slot for the one created
    // after it.
    Tween old = Tweens::Float(0.0f, 1.0f, 0.0f, [](float) {});
    Frames(1);
    ASSERT_FALSE(old.IsActive());
    float value = 0.0f;
    Tween fresh = Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
    EXPECT_EQ(fresh.GetId().slot, old.GetId().slot);  // the pool reuses the slot
    // Old and fresh share a slot number, so the slot alone can't identify a tween. If any of these
    // calls got through, fresh would be killed, held or made endless, and the checks below would
    // fail.
    old.Kill();
    old.Pause();
    old.SetLoops(-1);
    EXPECT_TRUE(fresh.IsActive());
    Frames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, BadArgumentsAreReportedAndReplacedBySafeValues) {
    float value = 0.0f;
    Tween t = Tweens::Float(0.0f, 1.0f, -2.0f, [&](float v) { value = v; });
    EXPECT_TRUE(engine::Debug::Contains("duration"));
    t.SetDelay(std::nanf(""));
    EXPECT_TRUE(engine::Debug::Contains("delay"));
    // One frame reaches the end value, so the negative duration acts as zero and the NaN delay as
    // none.
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    // Without a getter there is no start value to read, so the handle that comes back has no live
    // tween behind it.
    Tween missing = Tweens::To(
        std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(missing.IsActive());
    EXPECT_TRUE(engine::Debug::Contains("getter"));
}

TEST_F(TweenTest, TweensAdvanceInCreationOrder) {
    float shared = 0.0f;
    std::vector<char> order;
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { shared = v; }).OnUpdate([&] { order.push_back('a'); });
    // The ranges 0 to 1 and 5 to 6 don't overlap, so the shared value alone tells which tween
    // wrote last.
    Tweens::Float(5.0f, 6.0f, 1.0f, [&](float v) { shared = v; }).OnUpdate([&] { order.push_back('b'); });
    Frames(2);
    EXPECT_GE(shared, 5.0f);  // the later one wrote last
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'a', 'b'}));
}

// A killed tween's place in the running order may be passed over for a few frames before it is
// cleared away; a tween that reuses its slot still plays once a frame, in its own place (last).
TEST_F(TweenTest, AReusedSlotPlaysOnceAFrameInItsOwnPlace) {
    std::vector<char> order;
    auto start = [&](char name) {
        // Ten seconds keep every tween running throughout the test. The name is captured by value
        // because the parameter is gone by the time the setter runs.
        return Tweens::Float(0.0f, 1.0f, 10.0f, [&order, name](float) { order.push_back(name); });
    };
    start('a');
    Tween b = start('b');
    start('c');
    Frames(1);
    b.Kill();
    Frames(1);  // b's slot goes back to the pool
    Tween d = start('d');
    ASSERT_EQ(d.GetId().slot, b.GetId().slot);
    // Drops what was written before d existed, so the list holds just the three frames that
    // follow.
    order.clear();
    Frames(3);
    // If b's old place still led to the reused slot, d would also play between a and c, twice in a
    // frame.
    EXPECT_EQ(order, (std::vector<char>{'a', 'c', 'd', 'a', 'c', 'd', 'a', 'c', 'd'}));
    // A tween advanced twice a frame would show 6/60 here.
    EXPECT_NEAR(d.Elapsed(), 3.0f / 60.0f, 1e-6f);
}

}  // namespace
