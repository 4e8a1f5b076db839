/*
 * Drives an Animator frame by frame through the engine test fixture and checks which state it is
 * in, how far that state has played and what its history recorded. Setting a trigger only marks
 * it; the state change comes when Frames runs the next frame, whereas Play and SetController act
 * at once. The expected times rest on frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AnimatorTest : public testing_support::EngineTest {
protected:
    // The initializer runs after the EngineTest base has been constructed and before SetUp is
    // called.
    Animator* anim = GameObject::Create("Runner")->AddComponent<Animator>();
};

using Kind = Animator::Record::Kind;

TEST_F(AnimatorTest, WithoutAControllerATriggerEntersTheStateOfItsName) {
    anim->SetTrigger("Run");
    EXPECT_EQ(anim->GetCurrentStateName(), "") << "triggers act once a frame";
    EXPECT_TRUE(anim->IsTriggerSet("Run"));
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Run"));
    EXPECT_FALSE(anim->IsTriggerSet("Run"));

    anim->SetTrigger("Dance");
    anim->Play("Idle", 0, 0.5f);
    Frames(1);
    const auto& h = anim->GetHistory();
    // The five records are trigger Run, enter Run, trigger Dance, play Idle and enter Dance. Play
    // adds no Enter record of its own.
    ASSERT_EQ(h.size(), 5u);
    EXPECT_EQ(h[0].kind, Kind::Trigger);
    EXPECT_EQ(h[1].kind, Kind::Enter);
    EXPECT_EQ(h[1].name, "Run");
    EXPECT_EQ(h[2].name, "Dance");
    EXPECT_EQ(h[3].kind, Kind::Play);
    EXPECT_FLOAT_EQ(h[3].normalizedTime, 0.5f);
    EXPECT_EQ(h[4].kind, Kind::Enter);
    EXPECT_TRUE(anim->IsInState("Dance")) << "the pending trigger is applied after the direct Play";
    EXPECT_EQ(anim->CountTriggers("Dance"), 1);
    EXPECT_EQ(anim->CountPlays("Idle"), 1);
}

// Once a controller is set, a trigger's name no longer serves as a state name. "Hit" leads to
// "Stumble" through the map, while "Wave" has no entry and stays set until it is reset.
TEST_F(AnimatorTest, ControllerMapsTriggersAndUnmappedOnesStaySet) {
    AnimatorController c;
    c.defaultState = "Idle";
    c.triggerToState = {{"Hit", "Stumble"}};
    anim->SetController(c);
    EXPECT_TRUE(anim->IsInState("Idle"));

    anim->SetTrigger("Hit");
    anim->SetTrigger("Wave");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Stumble"));
    EXPECT_TRUE(anim->IsTriggerSet("Wave"));
    anim->ResetTrigger("Wave");
    EXPECT_FALSE(anim->IsTriggerSet("Wave"));
}

TEST_F(AnimatorTest, ResetBeforeTheFrameCancelsAndADisabledAnimatorHoldsItsTriggers) {
    anim->SetTrigger("Jump");
    anim->ResetTrigger("Jump");
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "");
    EXPECT_EQ(anim->CountTriggers("Jump"), 1) << "the call is still recorded";

    anim->SetEnabled(false);
    anim->SetTrigger("Jump");
    // More than one frame passes, to show that the trigger is neither applied nor dropped while
    // the animator is disabled.
    Frames(2);
    EXPECT_EQ(anim->GetCurrentStateName(), "");
    anim->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Jump"));
}

TEST_F(AnimatorTest, NormalizedTimeFollowsStateLengthAndSpeed) {
    AnimatorController c;
    c.stateLengths = {{"Serve", 2.0f}};
    anim->SetController(c);
    anim->Play("Serve");
    // 60 frames are one second, half of the two-second state. At double speed the next 30 frames
    // cover the other half, and 60 more add a whole pass, which brings the time to about 2.0.
    Frames(60);
    EXPECT_NEAR(anim->GetNormalizedTime(), 0.5f, 1e-4f);
    anim->SetSpeed(2.0f);
    Frames(30);
    EXPECT_NEAR(anim->GetNormalizedTime(), 1.0f, 1e-4f);
    Frames(60);
    EXPECT_GT(anim->GetNormalizedTime(), 1.9f) << "keeps counting past one pass";

    // A new controller in the middle of a state: the state's new length counts from then on.
    c.stateLengths = {{"Serve", 0.5f}};
    anim->SetSpeed(1.0f);
    anim->Play("Serve");
    anim->SetController(c);
    // 16 frames are 16/60 second, and divided by the new length of 0.5 that gives 16/30. The old
    // length of 2 would give about 0.13.
    Frames(16);
    EXPECT_NEAR(anim->GetNormalizedTime(), 16.0f / 30.0f, 1e-4f);

    // Playing on layer 1 brings the layer count to 2. The request for layer kMaxLayers below is
    // out of range and must not add another.
    anim->Play("Serve", 1, 0.25f);
    EXPECT_EQ(anim->GetLayerCount(), 2);
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(1), 0.25f);
    anim->Play("Serve", Animator::kMaxLayers);
    anim->Play("", 0);
    EXPECT_EQ(anim->GetLayerCount(), 2);
    EXPECT_TRUE(Debug::Contains("cannot play state"));
}

TEST_F(AnimatorTest, HistoryStaysBounded) {
    // No frame runs in between, so the limit has to hold as the calls are recorded, not through a
    // clean-up once a frame.
    for (int i = 0; i < 1000; ++i) anim->SetTrigger("Tap");
    EXPECT_LE(anim->GetHistory().size(), Animator::kMaxRecords);
    EXPECT_EQ(anim->GetHistory().back().name, "Tap");
}

}  // namespace
