// Plans whose runner goes the same way for its first steps share those steps: a lane resumes from
// the run of a nearer one on the same side, and the plan being followed from a lane's. Whatever
// they share, the choice, its score, reason and forecast must be those of running every plan from
// the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlannerTrack.h"
#include "tools/autoplay/LanePlanner.h"

namespace autoplay {
namespace {

class LanePlannerShareTest : public testing_support::PlannerTrackTest {};

TEST_F(LanePlannerShareTest, SharedFirstStepsChooseAsRunningEveryPlanAfresh) {
    struct Case {
        const char* what;
        std::string objects;
        int items;
        // The plan being followed and how far in (switchFrame 0: none).
        Plan following;
        int elapsed;
    };
    const Case cases[] = {
        {"a door at the far side",
         R"({"template": "UpgradeDoor", "position": [1.6, 0, 14], "values": {"specific": true, "tier": "Type3"}})",
         3,
         {},
         0},
        {"a door close ahead: runs end before the lanes part",
         R"({"template": "UpgradeDoor", "position": [1.6, 0, 3], "values": {"specific": true, "tier": "Type2"}})",
         2,
         {},
         0},
        {"doors on each side, following a move across",
         R"({"template": "UpgradeDoor", "position": [-1.6, 0, 6], "values": {"specific": true, "tier": "Type1"}},
            {"template": "UpgradeDoor", "position": [1.6, 0, 15], "values": {"specific": true, "tier": "Type3"}})",
         3,
         {2.0f, -2.0f, 90, 0.0f, {}},
         12},
        {"items on one side, an obstacle on the other, following a late move",
         R"({"template": "Pizza", "position": [1.25, 0, 18]}, {"template": "Pizza", "position": [1.25, 0, 19.2]},
            {"template": "Obstacle", "position": [-1.5, 0.5, 12], "values": {"size": [2, 1, 1]}})",
         8,
         {-2.0f, 1.25f, 60, 0.0f, {}},
         24},
        {"loose items to take, then an obstacle that knocks the stack off to be taken again",
         R"({"template": "Pizza", "position": [0, 0, 6]}, {"template": "Pizza", "position": [0.6, 0, 8]},
            {"template": "Pizza", "position": [-0.6, 0, 9]},
            {"template": "Obstacle", "position": [0.8, 0.5, 13], "values": {"size": [1, 1, 1]}})",
         5,
         {-1.25f, 1.25f, 54, 0.0f, {}},
         12},
        {"a sale, then an oven, following a move the runner is still making",
         R"({"template": "SellerDoor", "position": [1.25, 0, 8], "values": {"rightSide": true}},
            {"template": "BakerDoor", "position": [1.25, 0, 16]})",
         6,
         {2.0f, 0.6f, 30, 0.0f, {}},
         6},
    };
    for (const Case& c : cases) {
        const TrackMap& track = Track(c.objects);
        for (float x : {-2.0f, -0.9f, 0.3f, 2.0f}) {
            SCOPED_TRACE(std::string(c.what) + ", runner at " + std::to_string(x));
            const Snapshot now = testing_support::OpenPizzaStack(x, c.items);
            const Plan* following = c.following.switchFrame > 0 ? &c.following : nullptr;
            Plan plans[2];
            Forecast forecasts[2];
            for (int shared = 0; shared < 2; ++shared) {
                PlannerOptions options;
                options.shareSteps = shared == 1;
                LanePlanner search(options);
                plans[shared] = search.Choose(track, now, x, following, c.elapsed);
                forecasts[shared] = search.LastForecast();
                ASSERT_FALSE(forecasts[shared].worth.empty());
                EXPECT_FLOAT_EQ(forecasts[shared].worth.back(),
                                LanePlanner(options).Score(track, now, plans[shared]));
            }
            testing_support::ExpectSameChoice(plans, forecasts);
        }
    }
}

// Every run the search makes, from the start, from a lane's save or from where it parts from
// another, must come to the worth a run of its plan from the start alone gives.
TEST_F(LanePlannerShareTest, EveryPlanTriedIsWorthWhatItsOwnRunGives) {
    struct Case {
        const char* what;
        std::string objects;
    };
    const Case cases[] = {
        {"doors down both sides",
         R"({"template": "UpgradeDoor", "position": [-1.6, 0, 9]},
            {"template": "UpgradeDoor", "position": [1.6, 0, 13], "values": {"specific": true, "tier": "Type3"}},
            {"template": "UpgradeDoor", "position": [-0.6, 0, 17], "values": {"specific": true, "tier": "Type2"}})"},
        // Moves to the far lanes on a side go the same way until the nearer one is reached.
        {"items spread over one side, an obstacle and a void on the other",
         R"({"template": "Pizza", "position": [0.6, 0, 12]}, {"template": "Pizza", "position": [1.25, 0, 14]},
            {"template": "Pizza", "position": [2.0, 0, 16]}, {"template": "Pizza", "position": [1.6, 0, 19]},
            {"template": "Obstacle", "position": [-1.2, 0.5, 15], "values": {"size": [1, 1, 1]}},
            {"template": "EmptyArea", "position": [-3.8, -1, 20], "values": {"size": [4, 3, 12]}})"},
        // Where a move's runner is, step by step, decides which of these its stack takes.
        {"a field of items to one side, late",
         R"({"template": "Pizza", "position": [0.9, 0, 13]}, {"template": "Pizza", "position": [1.6, 0, 14.5]},
            {"template": "Pizza", "position": [2.0, 0, 16]}, {"template": "Pizza", "position": [1.2, 0, 17.5]},
            {"template": "Pizza", "position": [0.5, 0, 19]}, {"template": "Pizza", "position": [1.9, 0, 20.5]},
            {"template": "Pizza", "position": [-0.9, 0, 15]}, {"template": "Pizza", "position": [-1.7, 0, 18]})"},
        {"a sale and an oven late on the far sides, a hand between",
         R"({"template": "SellerDoor", "position": [-1.6, 0, 16], "values": {"rightSide": false}},
            {"template": "BakerDoor", "position": [1.6, 0, 18]},
            {"template": "StealerHand", "position": [0, 0, 12], "values": {"rightSided": true, "clampX": 0.5}})"},
    };
    // The bot's own search, and a wider one: more lanes part from each other, more moves share.
    PlannerOptions wide;
    wide.lanes = {-2.0f, -1.25f, -0.6f, 0.0f, 0.6f, 1.25f, 2.0f};
    wide.movesTried = 12;
    for (const Case& c : cases) {
        const TrackMap& track = Track(c.objects);
        for (float x : {-2.0f, -0.6f, 0.0f, 1.25f})
            for (int items : {2, 6})
                for (const PlannerOptions& options : {PlannerOptions{}, wide}) {
                    SCOPED_TRACE(std::string(c.what) + ", runner at " + std::to_string(x) + ", " +
                                 std::to_string(items) + " items, " + std::to_string(options.lanes.size()) +
                                 " lanes");
                    const Snapshot now = testing_support::OpenPizzaStack(x, items);
                    const Plan following{-x, x, 60, 0.0f, {}};
                    LanePlanner search(options);
                    search.Choose(track, now, x, &following, 12);
                    const std::vector<Plan> tried = search.LastTried();
                    ASSERT_FALSE(tried.empty());
                    for (const Plan& plan : tried) {
                        SCOPED_TRACE("plan " + std::to_string(plan.firstX) + " then " +
                                     std::to_string(plan.secondX) + " at " +
                                     std::to_string(plan.switchFrame));
                        EXPECT_EQ(plan.score, LanePlanner(options).Score(track, now, plan));
                    }
                }
    }
}

}  // namespace
}  // namespace autoplay
