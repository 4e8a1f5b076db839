// Where the planner sends the stack on small real levels: through the door that raises it, past
// the oven once the stack is cooked, around obstacles, voids and thieves, and nowhere new when
// nothing lies ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/PlannerTrack.h"
#include "tools/autoplay/LanePlanner.h"

namespace autoplay {
namespace {

// An opened, crusted pizza worth 3, as the levels place them.
ItemState Pizza(int8_t bakes = 0) {
    ItemState item;
    item.opened = item.crust = true;
    item.price = 3;
    item.bakes = bakes;
    return item;
}

Snapshot Stack(float x, int items, ItemState state = Pizza()) {
    return testing_support::StackOf(x, items, state);
}

class LanePlannerTest : public testing_support::PlannerTrackTest {
protected:
    // Where the stack ends up under `plan`: its aim once any switch is done.
    static float Settled(const Plan& plan) { return plan.switchFrame > 0 ? plan.secondX : plan.firstX; }

    LanePlanner planner;
};

TEST_F(LanePlannerTest, TheStackGoesThroughTheDoorThatRaisesItsWorth) {
    struct Case {
        const char* what;
        std::string objects;
        Snapshot now;
        // The side of the track the plan must settle on: -1 left of the middle, +1 right of it.
        int side;
    };
    const Case cases[] = {
        {"an upgrade beats a sale",
         R"({"template": "UpgradeDoor", "position": [-1.25, 0, 20]},
            {"template": "SellerDoor", "position": [1.25, 0, 20], "values": {"rightSide": true}})",
         Stack(1.25f, 5), -1},
        {"a raw stack is baked",
         R"({"template": "DoughDoor", "position": [-1.25, 0, 20]}, {"template": "BakerDoor", "position": [1.25, 0, 20]})",
         Stack(-1.25f, 5), +1},
        {"a cooked stack is not burnt",
         R"({"template": "DoughDoor", "position": [-1.25, 0, 20]}, {"template": "BakerDoor", "position": [1.25, 0, 20]})",
         Stack(1.25f, 5, Pizza(1)), -1},
        {"a higher tier beats a lower one",
         R"({"template": "UpgradeDoor", "position": [-1.25, 0, 20], "values": {"specific": true, "tier": "Type1"}},
            {"template": "UpgradeDoor", "position": [1.25, 0, 20], "values": {"specific": true, "tier": "Type3"}})",
         Stack(0.0f, 4), +1},
        {"a block in the lane is left to the other",
         R"({"template": "Obstacle", "position": [1.5, 0.5, 15], "values": {"size": [2, 1, 1]}})",
         Stack(1.25f, 6), -1},
        {"the items lying on one side are taken",
         R"({"template": "Pizza", "position": [1.25, 0, 18]}, {"template": "Pizza", "position": [1.25, 0, 19.2]},
            {"template": "Pizza", "position": [1.25, 0, 20.4]})",
         Stack(-0.5f, 3), +1},
        {"a hand working the left is escaped to the right",
         R"({"template": "StealerHand", "position": [-1.25, 0, 18], "values": {"rightSided": false, "clampX": 0}})",
         Stack(-1.0f, 4), +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrackMap& track = Track(c.objects);
        const Plan plan = planner.Choose(track, c.now, c.now.runnerX);
        EXPECT_GT(float(c.side) * Settled(plan), 0.1f)
            << "settles at " << Settled(plan) << " for " << plan.reason;
    }
}

TEST_F(LanePlannerTest, BrushingBothDoorsOfAPairCountsAsTheWorseOfThem) {
    const TrackMap& track = Track(R"(
        {"template": "UpgradeDoor", "position": [-1.25, 0, 10]},
        {"template": "SellerDoor", "position": [1.25, 0, 10], "values": {"rightSide": true}})");
    const Snapshot straddling = Stack(0.0f, 4);
    const float middle = planner.Score(track, straddling, Plan{0.0f, 0.0f, 0, 0.0f, {}});
    const float upgrade = planner.Score(track, straddling, Plan{-1.25f, -1.25f, 0, 0.0f, {}});
    const float sale = planner.Score(track, straddling, Plan{1.25f, 1.25f, 0, 0.0f, {}});
    EXPECT_LT(sale, upgrade);
    EXPECT_FLOAT_EQ(middle, sale);
}

TEST_F(LanePlannerTest, ANarrowPieceKeepsTheStackInsideItsVoids) {
    const TrackMap& track = Track(R"(
        {"template": "EmptyArea", "position": [-3.5, -1, 20], "values": {"size": [4, 3, 20]}},
        {"template": "EmptyArea", "position": [3.5, -1, 20], "values": {"size": [4, 3, 20]}},
        {"template": "Pizza", "position": [1.4, 0, 16]})");
    const Plan plan = planner.Choose(track, Stack(0.0f, 6), 0.0f);
    EXPECT_LE(std::fabs(plan.firstX), 1.5f - kHarmHalf);
    EXPECT_LE(std::fabs(Settled(plan)), 1.5f - kHarmHalf);
    // With nothing within reach the aim stays where it was.
    const Plan idle =
        planner.Choose(Track(R"({"template": "BakerDoor", "position": [0, 0, 400]})"), Stack(0.6f, 2), 0.6f);
    EXPECT_FLOAT_EQ(idle.firstX, 0.6f);
    EXPECT_EQ(idle.switchFrame, 0);
}

// Two doors worth taking on opposite sides, one after the other: only a move gets both. The search
// that tries only the likeliest moves must find it as the one that tries them all does.
TEST_F(LanePlannerTest, ADoorOnEachSideOneAfterTheOtherIsTakenByMovingBetweenThem) {
    const TrackMap& track = Track(R"(
        {"template": "UpgradeDoor", "position": [-1.6, 0, 6], "values": {"specific": true, "tier": "Type1"}},
        {"template": "UpgradeDoor", "position": [1.6, 0, 15], "values": {"specific": true, "tier": "Type3"}})");
    // Every move, as few of the likeliest as the bot tries, and many of them.
    for (int tried : {0, PlannerOptions{}.movesTried, 12}) {
        SCOPED_TRACE(tried ? "the likeliest " + std::to_string(tried) + " moves" : std::string("every move"));
        PlannerOptions options;
        options.movesTried = tried;
        LanePlanner search(options);
        const Plan plan = search.Choose(track, Stack(0.0f, 3), 0.0f);
        EXPECT_GT(plan.switchFrame, 0);
        EXPECT_LT(plan.firstX, -0.1f);
        EXPECT_GT(plan.secondX, 0.1f);
        // Taking both is worth more than either alone.
        for (float lane : {-1.6f, 0.0f, 1.6f})
            EXPECT_GT(plan.score, search.Score(track, Stack(0.0f, 3), Plan{lane, lane, 0, 0.0f, {}})) << lane;
    }
}

// What the chosen plan expects of the stack, step by step: the bot keeps a plan while the stack
// goes as foreseen.
TEST_F(LanePlannerTest, TheChosenPlanForeseesTheStackItBuilds) {
    const TrackMap& track = Track(R"(
        {"template": "Pizza", "position": [0, 0, 6]}, {"template": "Pizza", "position": [0, 0, 7.2]},
        {"template": "Pizza", "position": [0, 0, 8.4]})");
    planner.Choose(track, Stack(0.0f, 2), 0.0f);
    const Forecast& forecast = planner.LastForecast();
    ASSERT_FALSE(forecast.stackSize.empty());
    ASSERT_EQ(forecast.worth.size(), forecast.stackSize.size());
    EXPECT_EQ(forecast.stackSize.front(), 2);
    EXPECT_EQ(forecast.stackSize.back(), 5);
    for (size_t n = 1; n < forecast.stackSize.size(); ++n)
        EXPECT_GE(forecast.stackSize[n], forecast.stackSize[n - 1]);
    EXPECT_GE(forecast.worth.back(), forecast.worth.front());
    // Nothing ahead: no plan to keep to.
    planner.Choose(Track(R"({"template": "BakerDoor", "position": [0, 0, 400]})"), Stack(0.0f, 2), 0.0f);
    EXPECT_TRUE(planner.LastForecast().stackSize.empty());
}

}  // namespace
}  // namespace autoplay
