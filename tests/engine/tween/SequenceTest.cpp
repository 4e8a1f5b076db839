// Sequences: placement of items in time, start values read late, loops, nesting and killing.
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

// Gives the sequence tests a frame counter that callbacks can read, so a test can state on which
// frame something happened. At 60 frames a second, a time in seconds times 60 is the expected
// frame number.
class SequenceTest : public testing_support::EngineTest {
protected:
    // Steps one frame at a time, stamping the frame number into `frame` first.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so callbacks fired during the first step see frame 1. That
            // leaves 0 free to mean "never happened".
            ++frame;
            engine.Step(1.0f / 60.0f);
        }
    }
    // A linear float tween that records its first and last write frames.
    struct Track {
        // Starts outside the 0..1 range the tween writes, so an untouched track can be told from
        // one that wrote its start value.
        float value = -1.0f;
        int first = 0, last = 0;
    };
    // The setter keeps a reference to the track and to the fixture's frame counter, so the track
    // must outlive the tween.
    Tween Tracked(Track& t, float duration) {
        return Tweens::Float(0.0f, 1.0f, duration,
                             [this, &t](float v) {
                                 t.value = v;
                                 if (!t.first) t.first = frame;
                                 t.last = frame;
                             })
            .SetEase(Ease::Linear);
    }
    int frame = 0;
};

TEST_F(SequenceTest, ItemsStartAtTheirPlaceOnTheTimeline) {
    Track a, b, c;
    int intervalEnd = 0, inserted = 0, completed = 0;
    Sequence s = Tweens::CreateSequence()
                     .Append(Tracked(a, 0.5f))                      // 0.00 .. 0.50
                     .AppendInterval(0.25f)                         // 0.50 .. 0.75
                     .AppendCallback([&] { intervalEnd = frame; })  // 0.75
                     .Join(Tracked(b, 0.5f))                        // 0.75 .. 1.25
                     .Insert(0.1f, Tracked(c, 0.2f))                // 0.10 .. 0.30
                     .InsertCallback(0.5f, [&] { inserted = frame; })
                     .OnComplete([&] { completed = frame; });
    // The end of the latest item: b starts at 0.75 and lasts 0.5. The inserted items end earlier
    // and do not lengthen the timeline.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    // 1.5 s, a quarter second past the end, so a write or callback arriving too late would also be
    // caught.
    Run(90);
    EXPECT_EQ(a.first, 1);
    EXPECT_EQ(a.value, 1.0f);
    // 0.1 s is frame 6 and 0.3 s is frame 18, so c runs alongside a, although it was added after
    // b.
    EXPECT_EQ(c.first, 6);
    EXPECT_EQ(c.last, 18);
    EXPECT_EQ(c.value, 1.0f);
    EXPECT_EQ(inserted, 30);
    EXPECT_EQ(intervalEnd, 45);
    // Join places b at the same 0.75 s as the callback before it, not at the start of a, so both
    // land on frame 45.
    EXPECT_EQ(b.first, 45);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(completed, 75);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, ItemsAreDrivenOnlyByTheSequenceAndReadTheirStartWhenReached) {
    GameObject* go = GameObject::Create("go");
    engine::Transform& t = go->GetTransform();
    Tween first = Tweens::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tween second = Tweens::LocalMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    Sequence s = Tweens::CreateSequence().Append(first).Append(second).SetDelay(0.5f);
    // 29 frames are about 0.483 s, just short of the 0.5 s delay.
    Run(29);
    EXPECT_EQ(t.GetLocalPosition().x, 0.0f);  // the sequence's delay holds its items too
    // Frame 60 is 1.0 s, which is 0.5 s into the timeline once the delay is taken off: the first
    // item has ended and the second is at its start.
    Run(31);
    EXPECT_NEAR(t.GetLocalPosition().x, 1.0f, 1e-5f);
    // Halfway through the second item: from 1 to 3 gives 2. Had it read its start when it was
    // created, it would go from 0 to 3 and stand at 1.5.
    Run(15);
    EXPECT_NEAR(t.GetLocalPosition().x, 2.0f, 1e-4f);  // second started from 1, not from 0
    EXPECT_TRUE(second.IsActive());
    Run(15);
    EXPECT_EQ(t.GetLocalPosition().x, 3.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(first.IsActive());
}

// The second item is relative, so its 2 is added to the 1 left by the first and the forward pass
// ends at 3. The way back must undo both items in reverse order.
TEST_F(SequenceTest, YoyoPlaysBackThroughTheItemsToTheStart) {
    GameObject* go = GameObject::Create("go");
    engine::Transform& t = go->GetTransform();
    int callbacks = 0, completions = 0;
    Tweens::CreateSequence()
        .Append(Tweens::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 2.0f, 0.5f).SetRelative().SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    Run(60);
    EXPECT_EQ(t.GetLocalPosition().x, 3.0f);
    // 0.25 s back is half of the second item: 3 - 1 = 2.
    Run(15);  // a quarter into the way back
    EXPECT_NEAR(t.GetLocalPosition().x, 2.0f, 1e-4f);
    // 0.75 s back leaves 0.25 s on the timeline, the middle of the first item, so x is 0.5.
    Run(30);  // a quarter into the first item, backwards
    EXPECT_NEAR(t.GetLocalPosition().x, 0.5f, 1e-4f);
    Run(15);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.GetLocalPosition().x, 0.0f);
    EXPECT_EQ(callbacks, 1);  // passed forwards once
}

TEST_F(SequenceTest, RestartRewindsItemsToTheirFirstStartValues) {
    GameObject* go = GameObject::Create("go");
    engine::Transform& t = go->GetTransform();
    int callbacks = 0, completions = 0;
    Tweens::CreateSequence()
        .AppendCallback([&] { ++callbacks; })
        .Append(Tweens::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // A callback at time 0 is passed by the very first step.
    Run(1);
    EXPECT_EQ(callbacks, 1);
    Run(58);
    Run(2);  // just into the second loop
    // Frame 61 is one frame into the second loop: 1/60 s of a 0.5 s item is 1/30 of the way. It
    // counts from 0, so the restart put back the first item's original start and did not go on
    // from 3.
    EXPECT_NEAR(t.GetLocalPosition().x, 1.0f / 30.0f, 1e-4f);
    EXPECT_EQ(callbacks, 2);
    Run(44);  // 0.75 s into the second loop: the second item starts from 1 again
    EXPECT_NEAR(t.GetLocalPosition().x, 2.0f, 1e-4f);
    // 180 frames in all, the full three loops of 1 s. The callback fired once in each loop, the
    // completion once for the whole sequence.
    Run(75);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(t.GetLocalPosition().x, 3.0f);
}

TEST_F(SequenceTest, EndlessSequenceKeepsLooping) {
    int callbacks = 0, completions = 0;
    Sequence s = Tweens::CreateSequence()
                     .AppendInterval(0.25f)
                     .AppendCallback([&] { ++callbacks; })
                     .SetLoops(-1)
                     .OnComplete([&] { ++completions; });
    // 10 s of 0.25 s loops make 40 turns, each firing the callback once. A loop count of -1 never
    // reaches a completion.
    Run(600);
    EXPECT_EQ(callbacks, 40);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParentBothWays) {
    GameObject* go = GameObject::Create("go");
    engine::Transform& t = go->GetTransform();
    Sequence inner = Tweens::CreateSequence()
                         .Append(Tweens::LocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear))
                         .Append(Tweens::LocalMoveY(t, 1.0f, 0.25f).SetEase(Ease::Linear));
    Sequence outer = Tweens::CreateSequence()
                         .Append(inner)
                         .Append(Tweens::LocalMoveZ(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                         .SetLoops(2, LoopType::Yoyo);
    // Duration includes the loops: 0.5 s for the inner sequence plus 0.5 s for the Z move, played
    // twice.
    EXPECT_EQ(outer.Duration(), 2.0f);
    Run(29);
    EXPECT_EQ(t.GetLocalPosition().x, 1.0f);
    // Frame 29 is two frames before the inner sequence's last 0.25 s item would end if it ran one
    // frame longer than 30; with 15 frames per item, one remaining frame is 1/15, or 2/30, of the
    // way.
    EXPECT_NEAR(t.GetLocalPosition().y, 1.0f - 2.0f / 30.0f, 1e-4f);
    EXPECT_EQ(t.GetLocalPosition().z, 0.0f);
    Run(31);
    EXPECT_EQ(t.GetLocalPosition(), glm::vec3(1, 1, 1));
    // Frame 105 is 1.75 s, or 0.25 s on the timeline going backwards: Z and Y are undone and X is
    // about to start its way back.
    Run(45);
    EXPECT_NEAR(t.GetLocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.GetLocalPosition().y, 0.0f, 1e-4f);
    Run(15);
    EXPECT_FALSE(outer.IsActive());
    // The inner handle ends together with its parent, having been played both ways.
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(t.GetLocalPosition(), glm::vec3(0, 0, 0));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsItemsSilently) {
    Track a;
    int callbacks = 0;
    // The item's completion, the sequence's callback and the sequence's completion share one
    // counter, so a final 0 shows that none of them ran.
    Tween item = Tracked(a, 1.0f).OnComplete([&] { ++callbacks; });
    Sequence s = Tweens::CreateSequence().Append(item).AppendCallback([&] { ++callbacks; }).OnComplete([&] {
        ++callbacks;
    });
    Run(10);
    s.Kill();
    EXPECT_FALSE(item.IsActive());
    // The value reached after 10 frames must stay: Kill without completion neither jumps to the
    // end nor rewinds.
    const float held = a.value;
    Run(60);
    EXPECT_EQ(a.value, held);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, CompletingJumpsItemsToTheirEndsAndSkipsInnerCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        SCOPED_TRACE(withCallbacks);
        Track a, b;
        int inner = 0, outer = 0;
        Sequence s = Tweens::CreateSequence()
                         .Append(Tracked(a, 0.5f).OnComplete([&] { ++inner; }))
                         .AppendCallback([&] { ++inner; })
                         .Append(Tracked(b, 0.5f))
                         .OnComplete([&] { ++outer; });
        // About 0.17 s in, a is partway and b has not begun, so Complete has to finish the one and
        // carry the other from its start to its end.
        Run(10);
        s.Complete(withCallbacks);
        EXPECT_EQ(a.value, 1.0f);
        EXPECT_EQ(b.value, 1.0f);
        // The two are a's own OnComplete and the appended callback. The sequence's OnComplete is
        // not an inner callback and fires in both cases.
        EXPECT_EQ(inner, withCallbacks ? 2 : 0);
        EXPECT_EQ(outer, 1);
        EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
    }
}

TEST_F(SequenceTest, AnItemWhoseTargetDiesDropsOutAndTheRestPlaysOn) {
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* other = GameObject::Create("other");
    Track a;
    int completions = 0;
    Tweens::CreateSequence()
        .Append(Tweens::LocalMoveX(doomed->GetTransform(), 5.0f, 0.5f))
        .Join(Tracked(a, 1.0f))
        .Append(Tweens::LocalMoveX(other->GetTransform(), 5.0f, 0.5f))
        .OnComplete([&] { ++completions; });
    Run(10);
    // Destroyed while its tween is partway. Neither the joined track nor the item still to come
    // may be lost with it.
    engine::Destroy(doomed);
    // 90 frames in all are 1.5 s, enough for the 1 s track and the 0.5 s move appended after it.
    Run(80);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(other->GetTransform().GetLocalPosition().x, 5.0f);
}

TEST_F(SequenceTest, KillByTargetReachesItemsInsideSequences) {
    GameObject* go = GameObject::Create("go");
    int completions = 0;
    Sequence s =
        Tweens::CreateSequence()
            .Append(Tweens::LocalMoveX(go->GetTransform(), 5.0f, 0.5f).OnComplete([&] { ++completions; }))
            .AppendInterval(0.5f);
    Run(10);
    EXPECT_TRUE(Tweens::IsTweening(*go));
    // Returns 1 because the item alone is bound to this object; the sequence holding it is not
    // counted. Passing true makes the item jump to x = 5 and fire its completion.
    EXPECT_EQ(Tweens::Kill(*go, true), 1);
    EXPECT_EQ(go->GetTransform().GetLocalPosition().x, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(s.IsActive());
    // 70 frames pass the 1 s timeline, so the sequence still plays out its interval after losing
    // its item. The count staying at 1 shows that the item was not completed a second time.
    Run(60);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, CallbacksMayKillTheirOwnSequence) {
    Track a;
    // Declared before it is built because the callback captures it by reference: by the time the
    // callback runs, the variable holds the handle to kill.
    Sequence s;
    s = Tweens::CreateSequence()
            .Append(Tracked(a, 0.25f))
            .AppendCallback([&] { s.Kill(); })
            .Append(Tracked(a, 1.0f));
    Run(20);
    EXPECT_FALSE(s.IsActive());
    // 0.25 s is frame 15. Both tweens write to the same track, so if the second had gone on after
    // the kill, last would be larger.
    EXPECT_EQ(a.last, 15);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, BuildingMistakesAreReportedAndChangeNothing) {
    Track a, b;
    Tween loose = Tracked(a, 0.5f);
    Sequence s = Tweens::CreateSequence().Append(loose);
    Sequence other = Tweens::CreateSequence();
    // The item already belongs to s, so this sequence stays empty, with a duration of 0.
    other.Append(loose);
    EXPECT_TRUE(engine::Debug::Contains("already in a sequence"));
    EXPECT_EQ(other.Duration(), 0.0f);
    s.Append(s);
    EXPECT_TRUE(engine::Debug::Contains("cannot contain itself"));
    Tween started = Tracked(b, 0.5f);
    // One step starts both the free tween and s, which sets up the next two refusals: a running
    // tween cannot be appended, and a running sequence cannot be extended.
    Run(1);
    Tweens::CreateSequence().Append(started);
    EXPECT_TRUE(engine::Debug::Contains("has already started"));
    s.AppendInterval(1.0f);
    EXPECT_TRUE(engine::Debug::Contains("sequence that has started"));
    EXPECT_EQ(s.Duration(), 0.5f);
    // An endless item counts as a single 0.5 s round inside a sequence. Otherwise the sequence
    // would have no end, and the items after it no place.
    Tween endless = Tracked(b, 0.5f).SetLoops(-1);
    Sequence third = Tweens::CreateSequence().Append(endless);
    EXPECT_EQ(third.Duration(), 0.5f);
    Run(60);
    EXPECT_FALSE(third.IsActive());
}

// A playing sequence takes a quicker step in the frame loop than one on unscaled time, which goes
// the general way; with the same frame times both must write the same values and fire the same
// callbacks on the same frames: through delays, loop turns of both kinds, eased timelines, OnUpdate,
// a sequence nested in it and its end.
TEST_F(SequenceTest, OnScaledAndUnscaledTimeTheSameFramesHappen) {
    struct Case {
        int loops;
        LoopType loopType;
        float delay;
        Ease ease;
        bool onUpdate;
        bool nested;
        float dt;
    };
    const float f = 1.0f / 60.0f;
    const Case cases[] = {
        {1, LoopType::Restart, 0.0f, Ease::Linear, false, false, f},
        {3, LoopType::Restart, 0.0f, Ease::Linear, false, true, f},
        {3, LoopType::Yoyo, 0.15f, Ease::Linear, false, false, f},
        {-1, LoopType::Yoyo, 0.0f, Ease::Linear, false, true, 1.0f / 45.0f},
        {-1, LoopType::Restart, 0.1f, Ease::Linear, true, false, f},
        {2, LoopType::Yoyo, 0.0f, Ease::InOutQuad, false, true, f},
        {4, LoopType::Restart, 0.05f, Ease::Linear, true, true, 1.0f / 30.0f},
    };
    using Frames = std::vector<std::vector<uint32_t>>;
    // Plays one case from a fresh object and returns, frame by frame, what was written and fired,
    // in order. The two runs differ in the unscaled flag alone.
    auto play = [this](const Case& c, bool unscaled) {
        GameObject* go = GameObject::Create("sequenced");
        std::vector<uint32_t> marks;
        // Stores the id and then the bits of the value, so the comparison is exact and even 0.0
        // and -0.0 count as different.
        auto writer = [&marks](uint32_t id) {
            return [&marks, id](float v) {
                marks.push_back(id);
                marks.push_back(std::bit_cast<uint32_t>(v));
            };
        };
        // Callbacks use ids from 100 up and go into the same list as the writes, so their order
        // relative to the writes is compared too.
        auto mark = [&marks](uint32_t id) { return [&marks, id] { marks.push_back(id); }; };
        Sequence s = Tweens::CreateSequence();
        s.Append(Tweens::Float(0.0f, 1.0f, 0.2f, writer(1)).SetEase(Ease::OutQuad))
            .AppendInterval(0.05f)
            .AppendCallback(mark(100))
            .Join(Tweens::Float(2.0f, -1.0f, 0.1f, writer(2)).SetEase(Ease::Linear))
            .Insert(0.1f, Tweens::LocalMoveX(go->GetTransform(), 3.0f, 0.25f).SetEase(Ease::InOutCubic))
            .Append(Tweens::Float(-5.0f, 5.0f, 0.15f, writer(3)).SetEase(Ease::InOutSine).SetDelay(0.05f))
            .InsertCallback(0.05f, mark(101));
        if (c.nested) {
            Sequence inner = Tweens::CreateSequence()
                                 .Append(Tweens::Float(0.0f, 8.0f, 0.1f, writer(4)))
                                 .AppendCallback(mark(102))
                                 .Append(Tweens::Float(8.0f, 0.0f, 0.12f, writer(5)).SetEase(Ease::InQuart));
            s.Insert(0.08f, inner);
        }
        s.SetLoops(c.loops, c.loopType).SetDelay(c.delay).SetEase(c.ease).SetUpdate(unscaled);
        s.OnComplete(mark(103));
        if (c.onUpdate) s.OnUpdate(mark(104));
        Frames frames;
        // The cap of 300 frames ends the cases with endless loops; the others stop when the
        // sequence does.
        for (int i = 0; i < 300 && s.IsActive(); ++i) {
            engine.Step(c.dt);
            // The move item has no setter of its own to record it, so its result is read from the
            // transform after each step.
            marks.push_back(std::bit_cast<uint32_t>(go->GetTransform().GetLocalPosition().x));
            frames.push_back(marks);
            marks.clear();
        }
        // The setters and callbacks refer to the local marks, so an endless sequence has to be
        // killed before this function returns.
        s.Kill();
        engine::Destroy(go);
        return frames;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << ", delay " << c.delay << ", "
                                        << engine::EaseName(c.ease) << (c.nested ? ", nested" : ""));
        const Frames scaled = play(c, false);
        // Guards against an empty comparison: two runs in which nothing played would also be
        // equal.
        ASSERT_GT(scaled.size(), 10u);
        ASSERT_EQ(scaled, play(c, true));
    }
}

}  // namespace
