/*
 * Checks the stack of food that the runner carries ahead of it: how entries are spaced and follow,
 * how they join, how a death removes and scatters them, and how the carried money changes with it.
 * The tests load a headless scene and fill the stack either by running over placed pizzas or
 * through extra doughs, which are in place at once and need no started game. They then step real
 * frames or raise game events, and compare the runner's list, the item positions and the money.
 * Refs to the items are kept apart from the runner's list, because they are read after the runner
 * has dropped them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/runner/PlayerBehaviourTestSupport.h"

namespace {

using runner_testing::RunnerTest;

class PlayerBehaviourStackTest : public RunnerTest {
protected:
    // The scene with raw pizzas of base price 1 and footprint 1 as every level's extra dough.
    void LoadPizzaScene() {
        // The setup runs after the fixture has filled the four prefab slots, so slot 0 exists here
        // and matches the level type 0 being loaded.
        LoadScene(0, [](game::PlayerBehaviour& p) { p.m_FoodPrefabs[0] = PizzaItem(1); });
    }
    // `count` extra doughs: opened, crusted, collected and put in place at once.
    std::vector<engine::Ref<game::FoodBehaviour>> ExtraDoughs(int count) {
        // The list is returned by value, so a test still holds a Ref to each item once the
        // runner's own list has shrunk.
        for (int i = 0; i < count; ++i) runner.player->GetExtraDough();
        return runner.player->FoodBehaviours();
    }
    // The index is range-checked by at(), but the Ref is dereferenced as it is, so the entry must
    // still be alive.
    game::FoodBehaviour& Entry(size_t i) { return *runner.player->FoodBehaviours().at(i).Get(); }
    static glm::vec3 PositionOf(const engine::Ref<game::FoodBehaviour>& food) {
        return food->GetTransform().GetPosition();
    }
    // Goes through the event, so the runner's own handler does the sum. A negative amount is a
    // loss.
    static void RaiseMoney(int32_t amount, engine::GameObject& origin) {
        game::EventManager::MoneyAddedEvent().Raise(game::MoneyAddedData{amount, &origin, false});
    }
};

TEST_F(PlayerBehaviourStackTest, TheFollowChainSpacesEachPizzaByItsFootprintAndSwingsAfterTheRunner) {
    LoadPizzaScene();
    Play();
    TouchDown();
    // The three pizzas lie in the order in which the runner meets them, which fixes their stack
    // indices as 0, 1 and 2.
    game::PizzaBehaviour* closed = PlacePizza({0.0f, 0.0f, 4.0f}, 1);
    game::PizzaBehaviour* opened = PlacePizza({0.0f, 0.0f, 8.0f}, 1);
    // Opened after its first frame, so it keeps no crust.
    Frames(1);
    opened->GetOpened();
    game::PizzaBehaviour* crusted = PlacePizza({0.0f, 0.0f, 12.0f}, 1, true);
    // FramesUntil gives -1 when its frame limit runs out, so a stack that never reaches three
    // entries fails here and not at the lookups below.
    ASSERT_GT(FramesUntil([&] { return runner.player->FoodBehaviours().size() == 3; }), 0);
    Frames(2);

    ASSERT_EQ(&Entry(0), closed);
    ASSERT_EQ(&Entry(1), opened);
    ASSERT_EQ(&Entry(2), crusted);
    // Own spacing: half the footprint as a dough ball, three quarters opened, all of it crusted.
    const float closedSpacing = 0.5f, openedSpacing = 0.75f, crustedSpacing = 1.0f;
    const glm::vec3 runnerAt = RunnerPosition();
    // These are copies taken before the drag further down, where they serve as the old positions.
    const glm::vec3 first = closed->GetTransform().GetPosition();
    const glm::vec3 second = opened->GetTransform().GetPosition();
    const glm::vec3 third = crusted->GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(first.x, runnerAt.x);
    EXPECT_FLOAT_EQ(first.y, 0.015f);
    EXPECT_FLOAT_EQ(first.z, runnerAt.z + 0.5f * 1.0f);
    EXPECT_FLOAT_EQ(second.y, 0.0f);
    // Neighbours stand apart by the mean of their own spacings: 0.5 * (0.75 + 0.5) = 0.625 here,
    // and 0.5 * (1 + 0.75) = 0.875 for the next pair.
    EXPECT_FLOAT_EQ(second.z, first.z + 0.5f * (openedSpacing + closedSpacing));
    EXPECT_FLOAT_EQ(third.y, 0.0f);
    EXPECT_FLOAT_EQ(third.z, second.z + 0.5f * (crustedSpacing + openedSpacing));

    EXPECT_EQ(closed->m_Index, 0);
    EXPECT_EQ(opened->m_Index, 1);
    EXPECT_EQ(crusted->m_Index, 2);
    EXPECT_EQ(closed->m_Next.Get(), opened);
    EXPECT_EQ(opened->m_Next.Get(), crusted);
    EXPECT_FALSE(crusted->m_Next);
    EXPECT_EQ(runner.player->GetTargetPosition(), third);
    // Base price 1 for the dough ball, 2 for the opened pizza, 3 for the opened one with a crust.
    EXPECT_EQ(runner.player->Money(), 1 + 2 + 3);
    for (const auto& entry : runner.player->FoodBehaviours())
        EXPECT_EQ(entry->GetGameObject().GetParent(), LevelObject());

    // One sideways step: each follower closes half of its gap in the same frame.
    Drag({440.0f, 0.0f});
    const float firstX = closed->GetTransform().GetPosition().x;
    const float secondX = opened->GetTransform().GetPosition().x;
    EXPECT_NEAR(RunnerPosition().x, 38.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(firstX, RunnerPosition().x);
    // The chain is updated from front to back, so each follower aims at the new x of the one
    // before it. Starting from 0, a first entry at 0.633 puts the second at about 0.317 and the
    // third at about 0.158.
    EXPECT_FLOAT_EQ(secondX, second.x + 0.5f * (firstX - second.x));
    EXPECT_FLOAT_EQ(crusted->GetTransform().GetPosition().x, third.x + 0.5f * (secondX - third.x));
}

TEST_F(PlayerBehaviourStackTest, ExtraDoughJoinsOpenedAndCrustedAndTheWholeStackIsPlacedAtOnce) {
    LoadPizzaScene();
    const auto stack = ExtraDoughs(3);
    ASSERT_EQ(stack.size(), 3u);
    for (size_t i = 0; i < stack.size(); ++i) {
        auto* pizza = dynamic_cast<game::PizzaBehaviour*>(stack[i].Get());
        ASSERT_NE(pizza, nullptr);
        EXPECT_TRUE(pizza->IsCollected());
        EXPECT_TRUE(pizza->IsOpened());
        EXPECT_TRUE(pizza->HasCrust());
        EXPECT_EQ(pizza->m_Index, int32_t(i));
        EXPECT_EQ(pizza->GetGameObject().GetParent(), LevelObject());
        // Crusted spacing is 1, so the first centre is half a unit ahead of the runner and the
        // others follow one unit apart: 0.5, 1.5, 2.5.
        EXPECT_FLOAT_EQ(PositionOf(stack[i]).z, 0.5f + float(i));
        EXPECT_FLOAT_EQ(PositionOf(stack[i]).x, 0.0f);
    }
    // Price 1, +1 opened, +1 crust, each.
    EXPECT_EQ(runner.player->Money(), 9);
    EXPECT_EQ(runner.coinText->GetText(), "$ 9");
    EXPECT_EQ(runner.player->GetTargetPosition(), PositionOf(stack[2]));
}

TEST_F(PlayerBehaviourStackTest, LosingEntryZeroOfFiveScattersTheOtherFourAndLosesTheValueOfAllFive) {
    LoadPizzaScene();
    const auto stack = ExtraDoughs(5);
    ASSERT_EQ(stack.size(), 5u);
    // One burnt pizza: its negative value is not lost again.
    stack[3]->GetBaked();
    stack[3]->GetBaked();
    ASSERT_LT(stack[3]->Price(), 0);
    // Leaves more money than the stack is worth; otherwise the floor at zero could hide how much
    // was really taken.
    RaiseMoney(100, *runner.object);
    const int32_t before = runner.player->Money();
    int32_t lost = 0;
    // Four pizzas at 3 each and the burnt one counted as 0 give 12.
    for (const auto& entry : stack) lost += std::max(0, entry->Price());
    ASSERT_GE(before, lost);

    std::vector<glm::vec3> from;
    for (const auto& entry : stack) from.push_back(PositionOf(entry));
    // Centred on entry 0 and only 0.1 deep, while the next pizza is a full unit further on, so a
    // single entry touches it.
    engine::GameObject* obstacle = PlaceVolume("Obstacle", from[0].z, {8.0f, 2.0f, 0.1f});
    Frames(2);

    // A Ref turns false once its object is destroyed. Entry 0 dies, while the other four only
    // leave the stack.
    EXPECT_FALSE(stack[0]);
    EXPECT_TRUE(runner.player->FoodBehaviours().empty());
    EXPECT_EQ(runner.player->Money(), before - lost);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, -5.0f);
    // Starts below any height in the throw. Slot 0 stays unused because that item no longer
    // exists.
    std::vector<float> highest(5, -1.0f);
    for (int frame = 0; frame < 40; ++frame) {
        // The peak is sampled once per frame and can fall between two frames, hence the wider
        // tolerance of 0.02 when it is compared below.
        for (size_t k = 1; k < 5; ++k) highest[k] = std::max(highest[k], PositionOf(stack[k]).y);
        Frames(1);
    }
    for (size_t k = 1; k < 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(stack[k]);
        EXPECT_FALSE(stack[k]->IsCollected());
        EXPECT_EQ(stack[k]->m_Index, -1);
        const glm::vec3 at = PositionOf(stack[k]);
        EXPECT_NEAR(at.x, from[k].x, 0.1f + 1e-5f);
        // The landing spot is a range, not a point: entry 1 starts at z 1.5 and must come down
        // between 1.8 and 2.0. Entry k lands between k + 0.8 and k + 1.0, so the ranges don't
        // overlap and the items keep their order.
        EXPECT_GE(at.z, from[k].z + 0.3f - 1e-5f);
        EXPECT_LE(at.z, from[k].z + 0.5f + 1e-5f);
        EXPECT_NEAR(at.y, from[k].y, 1e-4f);
        EXPECT_NEAR(highest[k], from[k].y + 0.3f, 0.02f);
    }

    // The thrown items lie on the track and join the next stack.
    engine::Destroy(obstacle);
    // Play asserts that the game is still in the main menu, so the whole loss above happened
    // before the start of the run.
    Play();
    TouchDown();
    ASSERT_GT(FramesUntil([&] { return runner.player->FoodBehaviours().size() == 4; }), 0);
    EXPECT_EQ(&Entry(0), stack[1].Get());
    EXPECT_EQ(&Entry(3), stack[4].Get());
}

TEST_F(PlayerBehaviourStackTest, LosingTheLastEntryScattersNothing) {
    LoadPizzaScene();
    const auto stack = ExtraDoughs(3);
    const int32_t before = runner.player->Money();
    // Read while the entry is alive, since the obstacle destroys it. The stack then goes from 9 to
    // 6.
    const int32_t price = stack[2]->Price();
    const glm::vec3 first = PositionOf(stack[0]), second = PositionOf(stack[1]);
    PlaceVolume("Obstacle", PositionOf(stack[2]).z, {8.0f, 2.0f, 0.1f});
    Frames(2);

    ASSERT_EQ(runner.player->FoodBehaviours().size(), 2u);
    EXPECT_FALSE(stack[2]);
    EXPECT_EQ(runner.player->Money(), before - price);
    EXPECT_EQ(stack[0]->m_Next.Get(), stack[1].Get());
    EXPECT_FALSE(stack[1]->m_Next);
    // Gives a wrongly started throw time to show. The runner stands still, so the two survivors
    // must match their old positions exactly.
    Frames(40);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(stack[k]->IsCollected());
        EXPECT_EQ(stack[k]->m_Index, int32_t(k));
    }
    EXPECT_EQ(PositionOf(stack[0]), first);
    EXPECT_EQ(PositionOf(stack[1]), second);
}

TEST_F(PlayerBehaviourStackTest, EntriesGoneBeforeALossLeaveTheStackWithIt) {
    LoadPizzaScene();
    const auto stack = ExtraDoughs(3);
    RaiseMoney(100, *runner.object);
    const int32_t before = runner.player->Money();
    // Only the two live entries count, 3 + 3 = 6. The third is destroyed next and its price must
    // not be taken.
    const int32_t lost = stack[0]->Price() + stack[1]->Price();
    // Destroying the object directly is not a death in the stack: its empty Ref keeps its place,
    // so the size stays 3 until the loss below clears it.
    engine::Destroy(&stack[2]->GetGameObject());
    Frames(1);
    ASSERT_EQ(runner.player->FoodBehaviours().size(), 3u);

    PlaceVolume("Obstacle", PositionOf(stack[0]).z, {8.0f, 2.0f, 0.1f});
    Frames(2);
    EXPECT_TRUE(runner.player->FoodBehaviours().empty());
    EXPECT_EQ(runner.player->Money(), before - lost);
    EXPECT_FALSE(stack[1]->IsCollected());
}

TEST_F(PlayerBehaviourStackTest, DeathsOutsideTheStackAreIgnored) {
    LoadPizzaScene();
    const auto stack = ExtraDoughs(2);
    const int32_t money = runner.player->Money();

    // An item that never joined the stack hits an obstacle on the track.
    game::PizzaBehaviour* loose = PlacePizza({0.0f, 0.0f, 10.0f}, 4);
    // The obstacle destroys the item, so a Ref is needed to ask about it afterwards; the raw
    // pointer would dangle.
    const engine::Ref<game::PizzaBehaviour> looseRef(loose);
    PlaceVolume("Obstacle", 10.0f, {8.0f, 2.0f, 0.1f});
    Frames(2);
    EXPECT_FALSE(looseRef);

    // With two entries the valid indices are 0 and 1; these lie below and above, including -1, the
    // index of an uncollected item. The event names a real member of the stack, so the index alone
    // must rule it out.
    for (const int32_t index : {-3, -1, 2, 7})
        game::EventManager::FoodDiedEvent().Raise(game::FoodData{stack[0], index, true, true});
    EXPECT_EQ(runner.player->FoodBehaviours().size(), 2u);
    EXPECT_EQ(runner.player->Money(), money);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 10.0f);
    EXPECT_TRUE(runner.player->CanSpeedUp());
    EXPECT_TRUE(stack[0]->IsCollected());
    EXPECT_TRUE(stack[1]->IsCollected());
}

TEST_F(PlayerBehaviourStackTest, AnItemAlreadyInTheStackIsNotAddedTwice) {
    LoadPizzaScene();
    Play();
    const auto stack = ExtraDoughs(2);
    // Lets the tweens from joining run out, so that any tween seen later comes from the repeated
    // event.
    Frames(30);
    ASSERT_FALSE(engine::Tweens::IsTweening(stack[0]->GetTransform()));
    const int32_t money = runner.player->Money();

    game::EventManager::FoodCollectedEvent().Raise(stack[0]);
    // Checked in each frame, because a short or delayed tween could be missed by a single look at
    // the end.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_FALSE(engine::Tweens::IsTweening(stack[0]->GetTransform()));
    }
    EXPECT_EQ(runner.player->FoodBehaviours().size(), 2u);
    EXPECT_EQ(runner.player->Money(), money);

    game::PizzaBehaviour* loose = PlacePizza({2.0f, 0.0f, 10.0f}, 1);
    // One current member and one new item listed twice: only a single entry may be added. The
    // money stays the same, so AddFoods itself pays nothing.
    runner.player->AddFoods({stack[1], loose, loose});
    ASSERT_EQ(runner.player->FoodBehaviours().size(), 3u);
    EXPECT_EQ(&Entry(2), loose);
    EXPECT_EQ(loose->m_Index, 2);
    EXPECT_EQ(stack[1]->m_Next.Get(), loose);
    EXPECT_EQ(runner.player->Money(), money);
}

TEST_F(PlayerBehaviourStackTest, TheTargetPositionSkipsDeadEntriesAndFallsBackToTheRunner) {
    LoadPizzaScene();
    EXPECT_EQ(runner.player->GetTargetPosition(), RunnerPosition());
    const auto stack = ExtraDoughs(3);
    engine::Destroy(&stack[2]->GetGameObject());
    Frames(1);
    ASSERT_EQ(runner.player->FoodBehaviours().size(), 3u);
    EXPECT_EQ(runner.player->GetTargetPosition(), PositionOf(stack[1]));
    // Now the list holds nothing but dead entries, which must give the same answer as the empty
    // stack at the start.
    engine::Destroy(&stack[0]->GetGameObject());
    engine::Destroy(&stack[1]->GetGameObject());
    Frames(1);
    EXPECT_EQ(runner.player->GetTargetPosition(), RunnerPosition());
}

TEST_F(PlayerBehaviourStackTest, CarriedMoneyNeverFallsBelowZeroNorWrapsAround) {
    // The changes are applied in order to a purse that starts at zero.
    struct Case {
        std::string name;
        std::vector<int32_t> changes;
        int32_t expected;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases{
        {"gain then smaller loss", {5, -3}, 2},
        {"loss beyond the carried money", {5, -20}, 0},
        {"loss from nothing", {-7}, 0},
        {"gains past the largest amount", {kMax, 10}, kMax},
        {"largest loss", {3, std::numeric_limits<int32_t>::min()}, 0},
    };
    LoadScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One scene serves all the cases, so the restart has to bring the money back to zero
        // before each.
        manager->Restart();
        ASSERT_EQ(runner.player->Money(), 0);
        // No frame runs between the events and the checks, so both the amount and its caption must
        // be updated within the raise.
        for (const int32_t change : c.changes) RaiseMoney(change, *runner.object);
        EXPECT_EQ(runner.player->Money(), c.expected);
        EXPECT_EQ(runner.coinText->GetText(), "$ " + std::to_string(c.expected));
    }
}

}  // namespace
