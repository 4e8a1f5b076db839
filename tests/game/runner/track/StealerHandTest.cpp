#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/scene/Template.h"
#include "game/runner/PlayerBehaviourTestSupport.h"
#include "game/runner/track/StealerHand.h"

namespace {

using game::StealerHand;

class StealerHandTest : public runner_testing::RunnerTest {
protected:
    struct Hand {
        StealerHand* hand = nullptr;
        engine::GameObject* grip = nullptr;
        engine::Animator* animator = nullptr;
    };

    // A thief's hand of the current level at (x, 1, z): its grab volume tagged "Hand", a grip and
    // an animated model as children.
    Hand MakeHand(float z, bool rightSided, float clampX, float x = 0.0f) {
        Hand made;
        engine::Instantiate(
            engine::Template(
                "StealerHand",
                [&](engine::GameObject& root) {
                    root.GetTransform().SetPosition({x, 1.0f, z});
                    auto* volume = engine::GameObject::Create("GrabVolume", &root);
                    volume->SetTag("Hand");
                    made.grip = engine::GameObject::Create("Grip", &root);
                    made.grip->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
                    made.animator =
                        engine::GameObject::Create("Model", &root)->AddComponent<engine::Animator>();
                    made.hand = root.AddComponent<StealerHand>();
                    made.hand->m_Target = made.grip;
                    made.hand->m_Collider = engine::TriggerVolume::AddBox(
                        *volume, glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(1.0f, 1.0f, 0.5f));
                    made.hand->m_RightSided = rightSided;
                    made.hand->m_ClampX = clampX;
                }),
            LevelObject());
        return made;
    }

    // Raw pizzas of footprint 1 as the extra dough of every level: the chain spaces them.
    void LoadPizzaScene() {
        LoadScene(0, [](game::PlayerBehaviour& p) { p.m_FoodPrefabs[0] = PizzaItem(1); });
    }

    // The stack's front: its last entry.
    game::FoodBehaviour& Front() { return *runner.player->FoodBehaviours().back().Get(); }
    void PutFront(glm::vec3 position) { Front().GetTransform().SetPosition(position); }

    static float X(const Hand& h) { return h.hand->GetTransform().GetPosition().x; }
};

// ---- tracking --------------------------------------------------------------------------------

TEST_F(StealerHandTest, LeftSidedHandFollowsTheStackFrontButNeverGoesRightOfItsClamp) {
    LoadPizzaScene();
    runner.player->GetExtraDough();
    runner.player->GetExtraDough();
    const Hand h = MakeHand(30.0f, false, 1.0f, -0.5f);
    // The runner stands (main menu), so the items stay where they are put.
    struct Case {
        float frontX;
        float handX;
    };
    for (const Case c : {Case{-2.0f, -2.0f}, Case{0.4f, 0.4f}, Case{1.0f, 1.0f}, Case{2.5f, 1.0f},
                         Case{40.0f, 1.0f}, Case{-0.3f, -0.3f}}) {
        SCOPED_TRACE(c.frontX);
        // Entry 0 elsewhere: only the farthest-ahead item counts.
        runner.player->FoodBehaviours()[0]->GetTransform().SetPosition({-2.9f, 0.0f, 0.5f});
        PutFront({c.frontX, 0.0f, 1.5f});
        Frames(1);
        EXPECT_FLOAT_EQ(X(h), c.handX);
        EXPECT_FLOAT_EQ(h.hand->GetTransform().GetPosition().y, 1.0f);
        EXPECT_FLOAT_EQ(h.hand->GetTransform().GetPosition().z, 30.0f);
    }
}

TEST_F(StealerHandTest, RightSidedHandSweepsOneLegPerFiveUnitsAsTheStackApproaches) {
    LoadPizzaScene();
    runner.player->GetExtraDough();
    constexpr float kHandZ = 30.0f, kClamp = 2.0f;
    const Hand h = MakeHand(kHandZ, true, kClamp);
    // From -clamp (phase 0) to x = 1 (phase 1); u = hand z - front z.
    auto at = [&](float phase) { return -kClamp + phase * (1.0f + kClamp); };
    struct Case {
        float u;
        float handX;
    };
    const std::vector<Case> cases = {
        {7.0f, at(0.6f)},                                        // k = 1, r = 2: the second leg runs back
        {8.5f, at(0.3f)},                                        // k = 1, r = 3.5
        {12.0f, at(0.4f)},                                       // k = 2, r = 2
        {10.0f, at(0.0f)},  {5.0f, at(1.0f)}, {3.0f, at(0.6f)},  // u = 3 is outside the near band
        {-3.0f, at(0.0f)},                                       // k = 0, r = -3: phase below 0
        {-7.0f, at(1.0f)},                                       // k = -1, r = -2: phase 1.4, limited to 1
        {-12.0f, at(0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        PutFront({2.7f, 0.0f, kHandZ - c.u});
        Frames(1);
        EXPECT_NEAR(X(h), c.handX, 1e-5f);
        EXPECT_FLOAT_EQ(h.hand->GetTransform().GetPosition().z, kHandZ);
    }
}

TEST_F(StealerHandTest, RightSidedHandClosesInOnANearStackATenthPerFrameDownToMinusItsClamp) {
    LoadPizzaScene();
    runner.player->GetExtraDough();
    const Hand h = MakeHand(30.0f, true, 2.0f, 0.0f);
    PutFront({1.5f, 0.0f, 28.0f});
    Frames(1);
    EXPECT_NEAR(X(h), 0.15f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(X(h), 0.15f + 0.1f * (1.5f - 0.15f), 1e-5f);
    // Right of the sweep's end is fine up close; left of -clamp is not.
    PutFront({-5.0f, 0.0f, 31.0f});
    Frames(120);
    EXPECT_FLOAT_EQ(X(h), -2.0f);
}

TEST_F(StealerHandTest, HandOfARunnerWithAnEmptyStackTracksTheRunnerItself) {
    LoadPizzaScene();
    ASSERT_TRUE(runner.player->FoodBehaviours().empty());
    const Hand left = MakeHand(30.0f, false, 1.0f, 0.5f);
    const Hand right = MakeHand(30.0f, true, 2.0f, 0.5f);
    runner.object->GetTransform().SetPosition({-1.5f, 0.0f, 23.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(X(left), -1.5f);
    EXPECT_NEAR(X(right), -2.0f + 0.6f * 3.0f, 1e-5f);
}

// A hand whose target stays put still answers to whatever else moves it: the next frame puts it
// back on its track, exactly as writing every frame would.
TEST_F(StealerHandTest, AHandMovedByAnythingElseGoesBackOnItsTrackWhileItsTargetStays) {
    LoadPizzaScene();
    runner.player->GetExtraDough();
    const Hand h = MakeHand(30.0f, false, 1.0f, -0.5f);
    engine::Transform& hand = h.hand->GetTransform();
    engine::Transform& level = LevelObject()->GetTransform();
    ASSERT_EQ(level.GetPosition().x, 0.0f);
    PutFront({2.5f, 0.0f, 1.5f});
    Frames(2);
    ASSERT_EQ(X(h), 1.0f);

    hand.SetPosition({-3.0f, 1.0f, 30.0f});  // moved itself
    Frames(1);
    EXPECT_EQ(X(h), 1.0f);

    level.SetPosition(level.GetPosition() + glm::vec3(2.0f, 0.0f, 0.0f));  // carried along
    PutFront({2.5f, 0.0f, 1.5f});
    Frames(1);
    EXPECT_EQ(X(h), 1.0f);
    EXPECT_EQ(hand.GetLocalPosition().x, -1.0f);
    level.SetPosition(level.GetPosition() - glm::vec3(2.0f, 0.0f, 0.0f));
    PutFront({2.5f, 0.0f, 1.5f});
    Frames(1);
    EXPECT_EQ(hand.GetLocalPosition().x, 1.0f);

    // Zeros of either sign are different positions: each is written as it comes.
    for (const float clamp : {0.0f, -0.0f, 0.0f}) {
        SCOPED_TRACE(clamp);
        h.hand->m_ClampX = clamp;
        Frames(1);
        EXPECT_EQ(std::signbit(hand.GetLocalPosition().x), std::signbit(clamp));
    }
}

// ---- grabbing --------------------------------------------------------------------------------

TEST_F(StealerHandTest, AHandTakesTheFirstItemTouchingItsVolumeOnlyAndSlowsTheRunner) {
    LoadPizzaScene();
    runner.player->GetExtraDough();
    runner.player->GetExtraDough();
    const auto stack = runner.player->FoodBehaviours();
    ASSERT_EQ(stack.size(), 2u);
    const Hand first = MakeHand(15.0f, false, 3.0f);
    const Hand second = MakeHand(40.0f, false, 3.0f);
    Play();
    TouchDown();

    // The front item reaches the first hand.
    ASSERT_GT(FramesUntil([&] { return first.hand->GotPizza(); }), 0);
    game::FoodBehaviour* taken = stack[1].Get();
    EXPECT_EQ(taken->GetGameObject().GetParent(), first.grip);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, -runner.player->MaxSpeed() / 10.0f);
    EXPECT_FALSE(runner.player->CanSpeedUp());
    EXPECT_EQ(first.animator->CountTriggers("Get"), 1);
    ASSERT_EQ(runner.player->FoodBehaviours().size(), 1u);
    EXPECT_EQ(runner.player->FoodBehaviours()[0].Get(), stack[0].Get());
    // The other hand's volume was not touched.
    EXPECT_FALSE(second.hand->GotPizza());
    EXPECT_EQ(second.animator->CountTriggers("Get"), 0);

    Frames(4);
    EXPECT_EQ(taken->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(taken->GetTransform().GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // The next item passes the first hand untouched and is taken by the second.
    const float heldX = X(first);
    ASSERT_GT(FramesUntil([&] { return RunnerPosition().z > 16.0f; }), 0);
    EXPECT_TRUE(stack[0]->IsCollected());
    EXPECT_EQ(stack[0]->GetGameObject().GetParent(), LevelObject());
    EXPECT_EQ(first.grip->GetChildCount(), 1u);
    EXPECT_EQ(first.animator->CountTriggers("Get"), 1);

    Drag({600.0f, 0.0f});
    ASSERT_GT(FramesUntil([&] { return second.hand->GotPizza(); }), 0);
    EXPECT_EQ(stack[0]->GetGameObject().GetParent(), second.grip);
    EXPECT_TRUE(runner.player->FoodBehaviours().empty());
    // A hand holding an item stands still.
    EXPECT_FLOAT_EQ(X(first), heldX);
}

TEST_F(StealerHandTest, AHandWithoutAGripHoldsTheItemItselfAndSaysSo) {
    LoadPizzaScene();
    runner.player->GetExtraDough();
    Hand h = MakeHand(6.0f, false, 3.0f);
    h.hand->m_Target.Reset();
    Play();
    TouchDown();
    ASSERT_GT(FramesUntil([&] { return h.hand->GotPizza(); }), 0);
    EXPECT_TRUE(engine::Debug::Contains("StealerHand 'StealerHand' has no grip"));
    EXPECT_EQ(runner.player->FoodBehaviours().size(), 0u);
    EXPECT_EQ(h.hand->GetTransform().GetChildCount(), 4u);
}

}  // namespace
