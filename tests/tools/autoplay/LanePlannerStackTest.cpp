// The planner's model over long stacks: every entry of the stack meets each piece across its lane
// once, whatever the stack's length and though several pieces lie along it at once; and the chosen
// plan foresees what a fresh run of it does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlannerTrack.h"
#include "tools/autoplay/LanePlanner.h"

namespace autoplay {
namespace {

ItemState OpenPizza() {
    ItemState item;
    item.opened = item.crust = true;
    item.price = 3;
    return item;
}

class LanePlannerStackTest : public testing_support::PlannerTrackTest {};

TEST_F(LanePlannerStackTest, EveryEntryOfALongStackMeetsEachPieceAcrossItsLaneOnce) {
    struct Case {
        const char* what;
        std::string objects;
        float lane;
        std::vector<EffectParams> effects;  // what each entry goes through, in order
        float weight;                       // what the entry's end worth counts for: 1 kept, less sold
    };
    // Every piece lies ahead of the longest stack's front, and its last entry reaches past them all.
    const Case cases[] = {
        {"one upgrade",
         R"({"template": "UpgradeDoor", "position": [-1.25, 0, 14]})",
         -1.25f,
         {{Effect::Upgrade}},
         1},
        {"an upgrade, then an oven",
         R"({"template": "UpgradeDoor", "position": [1.25, 0, 12]}, {"template": "BakerDoor", "position": [1.25, 0, 18.5]})",
         1.25f,
         {{Effect::Upgrade}, {Effect::Bake}},
         1},
        {"an upgrade, then a sale",
         R"({"template": "UpgradeDoor", "position": [-1.25, 0, 12]},
            {"template": "SellerDoor", "position": [-1.25, 0, 18.5]})",
         -1.25f,
         {{Effect::Upgrade}},
         PlannerOptions{}.sellWeight},
    };
    for (const Case& c : cases) {
        const TrackMap& track = Track(c.objects);
        ItemState item = OpenPizza();
        for (const EffectParams& effect : c.effects) Apply(item, effect, track.Prices());
        for (int items : {1, 4, 9, 13}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(items) + " items");
            LanePlanner planner;
            const float worth = planner.Score(track, testing_support::OpenPizzaStack(c.lane, items),
                                              Plan{c.lane, c.lane, 0, 0.0f, {}});
            EXPECT_FLOAT_EQ(worth, float(items) * c.weight * float(item.Value()));
        }
    }
}

// The search that tries only the likeliest moves keeps what the best plan's run foresaw as it goes,
// though it may have resumed that run part way; the search that tries every move runs the chosen
// plan afresh. Where both choose the same plan, they must foresee the same, step by step.
TEST_F(LanePlannerStackTest, TheChosenPlanForeseesWhatAFreshRunOfItDoes) {
    struct Case {
        const char* what;
        std::string objects;
        Snapshot now;
        std::vector<int> switchFrames;  // none: only lanes held
    };
    const Case cases[] = {
        {"a door on each side, one after the other",
         R"({"template": "UpgradeDoor", "position": [-1.6, 0, 6], "values": {"specific": true, "tier": "Type1"}},
            {"template": "UpgradeDoor", "position": [1.6, 0, 15], "values": {"specific": true, "tier": "Type3"}})",
         testing_support::OpenPizzaStack(0.0f, 3),
         {24, 54, 90}},
        {"items to take on one side, an obstacle on the other",
         R"({"template": "Pizza", "position": [1.25, 0, 18]}, {"template": "Pizza", "position": [1.25, 0, 19.2]},
            {"template": "Obstacle", "position": [-1.5, 0.5, 12], "values": {"size": [2, 1, 1]}})",
         testing_support::OpenPizzaStack(-1.25f, 8),
         {}},
        {"an oven after a sale",
         R"({"template": "SellerDoor", "position": [1.25, 0, 8], "values": {"rightSide": true}},
            {"template": "BakerDoor", "position": [1.25, 0, 16]})",
         testing_support::OpenPizzaStack(1.25f, 6),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrackMap& track = Track(c.objects);
        Plan plans[2];
        Forecast forecasts[2];
        for (int i = 0; i < 2; ++i) {
            PlannerOptions options;
            options.movesTried = i == 0 ? 0 : 12;
            options.switchFrames = c.switchFrames;
            LanePlanner search(options);
            plans[i] = search.Choose(track, c.now, c.now.runnerX);
            forecasts[i] = search.LastForecast();
            ASSERT_FALSE(forecasts[i].worth.empty());
            // Its last step is where a fresh run of the plan ends.
            EXPECT_FLOAT_EQ(forecasts[i].worth.back(), LanePlanner(options).Score(track, c.now, plans[i]));
        }
        ASSERT_EQ(plans[0].firstX, plans[1].firstX);
        ASSERT_EQ(plans[0].secondX, plans[1].secondX);
        ASSERT_EQ(plans[0].switchFrame, plans[1].switchFrame);
        EXPECT_EQ(plans[0].switchFrame > 0, !c.switchFrames.empty());
        EXPECT_EQ(plans[0].reason, plans[1].reason);
        EXPECT_EQ(forecasts[0].stepFrames, forecasts[1].stepFrames);
        EXPECT_EQ(forecasts[0].stackSize, forecasts[1].stackSize);
        EXPECT_EQ(forecasts[0].worth, forecasts[1].worth);
    }
}

}  // namespace
}  // namespace autoplay
