// A piece, loose item or void that lies beside the whole stack is passed over without trying it on
// each entry. Whatever the stack's spread and however the runner steers, the runs, scores, reasons
// and forecasts must be those of trying everything on every entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlannerTrack.h"
#include "tools/autoplay/LanePlanner.h"

namespace autoplay {
namespace {

// `items` open pizzas around lane x, spread sideways as a stack is while it swings after the runner.
Snapshot SpreadStackBeside(float x, int items, float spread) {
    Snapshot now = testing_support::OpenPizzaStack(x, items);
    const float offsets[] = {0.0f, 0.5f, -0.5f, 0.9f, -0.9f, 0.25f};
    for (size_t k = 1; k < now.items.size(); ++k) now.items[k].x = x + spread * offsets[k % 6];
    return now;
}

class LanePlannerBesideTest : public testing_support::PlannerTrackTest {};

TEST_F(LanePlannerBesideTest, PassingOverWhatLiesBesideTheStackChangesNoRun) {
    struct Case {
        const char* what;
        std::string objects;
        int items;
    };
    const Case cases[] = {
        // An entry at 0.6 meets a door from 1.0 on only by its own half width: an edge to get right.
        {"doors just clear of the lanes and just touching them",
         R"({"template": "UpgradeDoor", "position": [1.6, 0, 5], "values": {"specific": true, "tier": "Type2"}},
            {"template": "UpgradeDoor", "position": [-1.6, 0, 9]},
            {"template": "SellerDoor", "position": [1.25, 0, 13], "values": {"rightSide": true}})",
         5},
        // Items join at their own x: a piece there is met by them though the rest of the stack is
        // far from it.
        {"loose items to either side of the stack, then pieces where they lie",
         R"({"template": "Pizza", "position": [0.7, 0, 4]}, {"template": "Pizza", "position": [-0.75, 0, 5]},
            {"template": "Pizza", "position": [1.5, 0, 6]}, {"template": "Pizza", "position": [-1.5, 0, 7]},
            {"template": "Obstacle", "position": [1.7, 0.5, 7], "values": {"size": [0.6, 1, 1]}},
            {"template": "BakerDoor", "position": [-1.6, 0, 9]})",
         3},
        {"voids along both sides and an obstacle between them",
         R"({"template": "EmptyArea", "position": [-3.5, -1, 14], "values": {"size": [4, 3, 16]}},
            {"template": "EmptyArea", "position": [3.4, -1, 12], "values": {"size": [4, 3, 10]}},
            {"template": "Obstacle", "position": [0.9, 0.5, 10], "values": {"size": [0.8, 1, 1]}},
            {"template": "Pizza", "position": [-1.2, 0, 8]})",
         6},
        {"thieves beside the lanes and a door behind them",
         R"({"template": "StealerHand", "position": [-1.25, 0, 8], "values": {"rightSided": false, "clampX": 0}},
            {"template": "StealerHand", "position": [1.25, 0, 12], "values": {"rightSided": true, "clampX": 0.5}},
            {"template": "StealerPolice", "position": [1.6, 0, 15]},
            {"template": "UpgradeDoor", "position": [1.6, 0, 18]})",
         4},
    };
    const std::vector<Plan> tried = {
        {-2.0f, -2.0f, 0, 0.0f, {}}, {-0.6f, -0.6f, 0, 0.0f, {}}, {0.6f, 0.6f, 0, 0.0f, {}},
        {2.0f, 2.0f, 0, 0.0f, {}},   {-2.0f, 2.0f, 24, 0.0f, {}}, {1.25f, -1.25f, 54, 0.0f, {}},
    };
    for (const Case& c : cases) {
        const TrackMap& track = Track(c.objects);
        for (float x : {-1.25f, 0.0f, 0.6f})
            for (float spread : {0.0f, 1.0f}) {
                SCOPED_TRACE(std::string(c.what) + ", runner at " + std::to_string(x) + ", spread " +
                             std::to_string(spread));
                const Snapshot now = SpreadStackBeside(x, c.items, spread);
                Plan plans[2];
                Forecast forecasts[2];
                std::vector<float> scores[2];
                std::vector<std::string_view> reasons[2];
                for (int skip = 0; skip < 2; ++skip) {
                    PlannerOptions options;
                    options.skipBeside = skip == 1;
                    LanePlanner search(options);
                    plans[skip] = search.Choose(track, now, x);
                    forecasts[skip] = search.LastForecast();
                    for (size_t p = 0; p < tried.size(); ++p) {
                        std::string_view reason;
                        scores[skip].push_back(search.Score(track, now, tried[p], &reason));
                        reasons[skip].push_back(reason);
                        // The score kept as the run goes is the stack summed afresh.
                        EXPECT_FLOAT_EQ(scores[skip].back(), search.LastRunSummed());
                    }
                }
                testing_support::ExpectSameChoice(plans, forecasts);
                EXPECT_EQ(scores[0], scores[1]);
                EXPECT_EQ(reasons[0], reasons[1]);
            }
    }
}

}  // namespace
}  // namespace autoplay
