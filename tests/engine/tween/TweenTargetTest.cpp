// Tweens bound to target objects: kill by target, "is tweening", and death with the target.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Tween;
using engine::Tweens;

// A second kind of target: a component on a GameObject can own a tween separately from that
// object, and value gives its setters something to write to.
struct Holder : engine::Component {
    float value = 0.0f;
};

class TweenTargetTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        a = GameObject::Create("a");
        b = GameObject::Create("b");
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(TweenTargetTest, KillByTargetStopsOnlyThatTargetsTweens) {
    // Both kill modes run on the same two objects. Nothing carries over: a's tweens are killed and
    // b's ends within the pass, so only a's position needs resetting.
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        a->GetTransform().SetLocalPosition({0, 0, 0});
        float fa = 0.0f, fb = 0.0f;
        int completions = 0;
        // One counter serves all three tweens, so a completing kill of a's pair gives 2 and b's
        // later end makes it 3.
        auto count = [&] { ++completions; };
        Tweens::Move(a->GetTransform(), {4, 0, 0}, 1.0f).OnComplete(count);
        Tweens::Float(
            0.0f, 1.0f, 1.0f, [&](float v) { fa = v; }, a)
            .OnComplete(count);
        Tweens::Float(
            0.0f, 1.0f, 1.0f, [&](float v) { fb = v; }, b)
            .OnComplete(count);
        Frames(10);
        EXPECT_TRUE(Tweens::IsTweening(*a));
        EXPECT_TRUE(Tweens::IsTweening(a->GetTransform()));

        // The count returned covers the move, bound to a through its transform, and the float
        // given a as its target. b's tween is left out.
        EXPECT_EQ(Tweens::Kill(*a, complete), 2);
        EXPECT_FALSE(Tweens::IsTweening(*a));
        EXPECT_TRUE(Tweens::IsTweening(*b));
        EXPECT_EQ(completions, complete ? 2 : 0);
        const float x = a->GetTransform().GetPosition().x;
        // Ten frames into a one second move x is still short of 4, so exact equality shows the
        // kill jumped to the end value.
        EXPECT_EQ(x == 4.0f, complete);
        EXPECT_EQ(fa == 1.0f, complete);
        // b's tween was already 10 frames in, so 60 more take it past its end at frame 60.
        Frames(60);
        EXPECT_EQ(a->GetTransform().GetPosition().x, x);  // nothing moves it any more
        EXPECT_EQ(completions, complete ? 3 : 1);         // b's own completion
        EXPECT_EQ(fb, 1.0f);
        EXPECT_EQ(Tweens::Kill(*a, complete), 0);
    }
}

TEST_F(TweenTargetTest, TransformOverloadsTargetTheOwningObjectAndSetTargetRebinds) {
    Holder* h = a->AddComponent<Holder>();
    Tweens::Scale(a->GetTransform(), 2.0f, 1.0f);
    Tween f = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { h->value = v; }).SetTarget(*h);
    EXPECT_TRUE(Tweens::IsTweening(*h));
    EXPECT_EQ(Tweens::Kill(a->GetTransform()), 1);  // the scale: the component is its own target
    EXPECT_TRUE(f.IsActive());
    // A tween has one target at a time: binding to b takes it off h, and from here a kill on b
    // finds it.
    f.SetTarget(*b);
    EXPECT_FALSE(Tweens::IsTweening(*h));
    EXPECT_EQ(Tweens::Kill(*b), 1);
    EXPECT_FALSE(f.IsActive());
}

// Under AddressSanitizer a setter or transform write after the free would fail the test.
TEST_F(TweenTargetTest, DestroyedTargetStopsItsTweensWithoutTouchingThem) {
    Holder* h = a->AddComponent<Holder>();
    int writes = 0, completions = 0;
    Tweens::To([h] { return h->value; },
               [h, &writes](float v) {
                   h->value = v;
                   ++writes;
               },
               10.0f, 1.0f, h)
        .OnComplete([&] { ++completions; });
    Tweens::LocalMove(a->GetTransform(), {0, 5, 0}, 1.0f).OnComplete([&] { ++completions; });
    // Written into a, but bound to b: a's death must still stop it before it writes.
    Tweens::Rotate(a->GetTransform(), {0, 90, 0}, 1.0f).SetTarget(*b).OnComplete([&] { ++completions; });
    Frames(10);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 3u);
    engine::Destroy(a);
    // The tweens may still write during this frame, so the count is taken only after it.
    Frames(1);  // destruction happens at the end of this frame
    const int writesAtDeath = writes;
    // The one left is the rotation. Its target b is alive, so it isn't removed along with a's
    // tweens, but it goes once it finds its transform gone.
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 1u);
    Frames(60);
    EXPECT_EQ(writes, writesAtDeath);
    // The 60 frames cover the full second of each tween, so a zero here means that losing the
    // target ends a tween without completing it.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
    EXPECT_FALSE(Tweens::IsTweening(*b));
}

TEST_F(TweenTargetTest, DestroyingAComponentTargetLeavesTheObjectsOtherTweens) {
    Holder* h = a->AddComponent<Holder>();
    Tween onComponent = Tweens::Float(
        0.0f, 1.0f, 1.0f, [h](float v) { h->value = v; }, h);
    Tween onObject = Tweens::MoveY(a->GetTransform(), 3.0f, 0.5f);
    Frames(5);
    engine::Destroy(h);
    Frames(40);
    // At frame 45 of its 60 this tween can't have run out, so only the death of h explains it
    // being inactive. The move needs just 30 frames and finishes normally.
    EXPECT_FALSE(onComponent.IsActive());
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_EQ(a->GetTransform().GetPosition().y, 3.0f);
}

TEST_F(TweenTargetTest, DestroyedImmediatelyInsideACallbackStopsTheRestThatFrame) {
    int writesAfter = 0;
    bool destroyed = false;
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) {
        // The setter runs again on later frames, when a no longer exists, so the flag keeps the
        // destruction to one call.
        if (!destroyed) {
            destroyed = true;
            engine::DestroyImmediate(a);
        }
    });
    // Created second, so it advances after the float above. By its first turn a is already
    // destroyed, and OnUpdate must not run even once.
    Tweens::LocalMoveX(a->GetTransform(), 2.0f, 1.0f).OnUpdate([&] { ++writesAfter; });
    Frames(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(writesAfter, 0);
    // The float remains: it was given no target, and three frames are far from its one second.
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 1u);
}

}  // namespace
