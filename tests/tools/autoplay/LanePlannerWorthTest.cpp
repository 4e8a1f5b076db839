// The model keeps the stack's worth as a running total while entries come, change, are sold, are
// knocked off and taken again: whatever the run meets, the total must be the stack summed afresh.
#include <gtest/gtest.h>

#include <string>

#include "support/PlannerTrack.h"
#include "tools/autoplay/LanePlanner.h"

namespace autoplay {
namespace {

class LanePlannerWorthTest : public testing_support::PlannerTrackTest {};

TEST_F(LanePlannerWorthTest, TheRunningTotalIsTheStackSummedAfresh) {
    struct Case {
        const char* what;
        std::string objects;
        Plan plan;
    };
    const Case cases[] = {
        {"loose items join",
         R"({"template": "Pizza", "position": [0, 0, 9]}, {"template": "Pizza", "position": [0, 0, 10.2]},
            {"template": "Pizza", "position": [0.6, 0, 14]})",
         {0.0f, 0.6f, 54, 0.0f, {}}},
        {"an upgrade, a sale, then an oven",
         R"({"template": "UpgradeDoor", "position": [1.25, 0, 8]},
            {"template": "SellerDoor", "position": [1.25, 0, 14], "values": {"rightSide": true}},
            {"template": "BakerDoor", "position": [1.25, 0, 22]})",
         {1.25f, 1.25f, 0, 0.0f, {}}},
        {"an obstacle knocks the stack off, and it is taken again",
         R"({"template": "Obstacle", "position": [0.8, 0.5, 12], "values": {"size": [1, 1, 1]}})",
         {0.0f, 1.25f, 24, 0.0f, {}}},
        {"a thief's hand and the police",
         R"({"template": "StealerHand", "position": [0, 0, 10]}, {"template": "StealerPolice", "position": [0, 0, 20]})",
         {0.0f, 0.0f, 0, 0.0f, {}}},
        {"a void beside the track",
         R"({"template": "EmptyArea", "position": [3.0, -1, 16], "values": {"size": [4, 3, 10]}})",
         {0.0f, 2.0f, 24, 0.0f, {}}},
    };
    for (const Case& c : cases) {
        const TrackMap& track = Track(c.objects);
        for (int items : {1, 6, 14}) {
            // Small worths, and worths so large their float sum rounds.
            for (int32_t price : {3, 5000001}) {
                SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(items) + " items at " +
                             std::to_string(price));
                LanePlanner planner;
                const float worth =
                    planner.Score(track, testing_support::OpenPizzaStack(0.0f, items, price), c.plan);
                EXPECT_EQ(worth, planner.LastRunSummed());
            }
        }
    }
}

}  // namespace
}  // namespace autoplay
