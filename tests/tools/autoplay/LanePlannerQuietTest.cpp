// A run that nothing can touch any more ends where it stands, its forecast held to the horizon.
// Whatever lies just beside the way the runner goes, or comes later along it, the choice, scores,
// reasons and forecasts must be those of stepping every run to the horizon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlannerTrack.h"
#include "tools/autoplay/LanePlanner.h"

namespace autoplay {
namespace {

class LanePlannerQuietTest : public testing_support::PlannerTrackTest {};

TEST_F(LanePlannerQuietTest, EndingRunsNothingCanTouchChangesNoRun) {
    struct Case {
        const char* what;
        std::string objects;
        int items;
    };
    const Case cases[] = {
        {"one door close ahead, then nothing",
         R"({"template": "UpgradeDoor", "position": [1.6, 0, 4], "values": {"specific": true, "tier": "Type2"}})",
         3},
        // Met late, and only by a plan that moves there after its switch.
        {"a door close ahead and one far down the other side",
         R"({"template": "UpgradeDoor", "position": [-1.6, 0, 4]},
            {"template": "UpgradeDoor", "position": [1.6, 0, 26], "values": {"specific": true, "tier": "Type3"}})",
         4},
        // A void along the side the stack keeps clear of, or reaches only by its far edge.
        {"a void along one side and an obstacle early",
         R"({"template": "EmptyArea", "position": [-3.6, -1, 16], "values": {"size": [4, 3, 24]}},
            {"template": "Obstacle", "position": [0.9, 0.5, 5], "values": {"size": [0.8, 1, 1]}})",
         5},
        // Items lie on the track, the knocked-off entries among them, to be taken again or passed.
        {"an obstacle that knocks the stack off, then a loose item far to the side",
         R"({"template": "Obstacle", "position": [0, 0.5, 6], "values": {"size": [1, 1, 1]}},
            {"template": "Pizza", "position": [-1.9, 0, 20]})",
         4},
        {"a hand far ahead and a door just before it",
         R"({"template": "UpgradeDoor", "position": [1.6, 0, 6]},
            {"template": "StealerHand", "position": [-1.25, 0, 24], "values": {"rightSided": true, "clampX": 0.5}})",
         3},
    };
    const std::vector<Plan> tried = {
        {-2.0f, -2.0f, 0, 0.0f, {}}, {0.0f, 0.0f, 0, 0.0f, {}},     {2.0f, 2.0f, 0, 0.0f, {}},
        {-2.0f, 2.0f, 54, 0.0f, {}}, {1.25f, -1.25f, 90, 0.0f, {}}, {0.6f, -2.0f, 24, 0.0f, {}},
    };
    for (const Case& c : cases) {
        const TrackMap& track = Track(c.objects);
        for (float x : {-1.25f, 0.0f, 1.6f}) {
            SCOPED_TRACE(std::string(c.what) + ", runner at " + std::to_string(x));
            const Snapshot now = testing_support::OpenPizzaStack(x, c.items);
            Plan plans[2];
            Forecast forecasts[2];
            std::vector<float> scores[2];
            std::vector<std::string_view> reasons[2];
            std::vector<Forecast> runs[2];
            for (int quiet = 0; quiet < 2; ++quiet) {
                PlannerOptions options;
                options.endWhenQuiet = quiet == 1;
                LanePlanner search(options);
                plans[quiet] = search.Choose(track, now, x);
                forecasts[quiet] = search.LastForecast();
                for (const Plan& plan : tried) {
                    std::string_view reason;
                    scores[quiet].push_back(search.Score(track, now, plan, &reason));
                    reasons[quiet].push_back(reason);
                    EXPECT_FLOAT_EQ(scores[quiet].back(), search.LastRunSummed());
                }
                // Followed plans take the path through the lanes' saved runs.
                for (const Plan& plan : tried) {
                    if (plan.switchFrame == 0) continue;
                    search.Choose(track, now, plan.firstX, &plan, 12);
                    runs[quiet].push_back(search.LastForecast());
                }
            }
            testing_support::ExpectSameChoice(plans, forecasts);
            EXPECT_EQ(scores[0], scores[1]);
            EXPECT_EQ(reasons[0], reasons[1]);
            ASSERT_EQ(runs[0].size(), runs[1].size());
            for (size_t k = 0; k < runs[0].size(); ++k) {
                EXPECT_EQ(runs[0][k].stackSize, runs[1][k].stackSize);
                EXPECT_EQ(runs[0][k].worth, runs[1][k].worth);
            }
        }
    }
}

}  // namespace
}  // namespace autoplay
