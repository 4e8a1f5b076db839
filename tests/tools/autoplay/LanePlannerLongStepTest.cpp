// However long the model's step, it passes nothing by: a thin door, an obstacle or a loose item in
// the stack's lane does to the stack what a model stepping frame by frame has it do, wherever the
// piece lies between two steps.
#include <gtest/gtest.h>

#include <string>

#include "support/PlannerTrack.h"
#include "tools/autoplay/LanePlanner.h"

namespace autoplay {
namespace {

class LanePlannerLongStepTest : public testing_support::PlannerTrackTest {};

std::string At(const char* templateName, float x, float z) {
    return std::string(R"({"template": ")") + templateName + R"(", "position": [)" + std::to_string(x) +
           ", 0, " + std::to_string(z) + "]}";
}

TEST_F(LanePlannerLongStepTest, ALongStepDoesWhatFrameByFrameSteppingDoes) {
    struct Case {
        const char* what;
        const char* templateName;
        int items;
    };
    const Case cases[] = {
        {"an upgrade door across the lane", "UpgradeDoor", 3},
        {"an oven across the lane", "BakerDoor", 2},
        {"an obstacle in the lane", "Obstacle", 4},
        {"a loose item in the lane", "Pizza", 2},
        {"a loose item ahead of a bare runner", "Pizza", 0},
    };
    const float lane = -1.25f;
    for (const Case& c : cases) {
        // Every phase of the piece against the long steps' ends.
        for (float z = 9.0f; z < 12.0f; z += 0.37f) {
            const TrackMap& track = Track(At(c.templateName, lane, z));
            const Snapshot now = testing_support::OpenPizzaStack(lane, c.items);
            const Plan held{lane, lane, 0, 0.0f, {}};
            PlannerOptions frameByFrame;
            frameByFrame.stepFrames = 1;
            LanePlanner reference(frameByFrame);
            const float expected = reference.Score(track, now, held);
            for (int step : {4, 8, 12, 20}) {
                SCOPED_TRACE(std::string(c.what) + " at z " + std::to_string(z) + ", steps of " +
                             std::to_string(step) + " frames");
                PlannerOptions options;
                options.stepFrames = step;
                LanePlanner planner(options);
                const float worth = planner.Score(track, now, held);
                EXPECT_FLOAT_EQ(worth, expected);
                EXPECT_FLOAT_EQ(worth, planner.LastRunSummed());
            }
        }
    }
}

// An entry that crosses an obstacle sideways within one long step is hit as stepping frame by
// frame has it hit: a long step may count more harm than there is, never less.
TEST_F(LanePlannerLongStepTest, ALongStepMissesNoHarmCrossedSideways) {
    const Plan across{2.0f, 2.0f, 0, 0.0f, {}};
    int hitsFrameByFrame = 0;
    for (float z = 2.0f; z < 9.0f; z += 0.29f) {
        const TrackMap& track = Track(std::string(R"({"template": "Obstacle", "position": [0, 0.5, )") +
                                      std::to_string(z) + R"(], "values": {"size": [0.2, 1, 0.2]}})");
        const Snapshot now = testing_support::OpenPizzaStack(-2.0f, 3);
        PlannerOptions frameByFrame;
        frameByFrame.stepFrames = 1;
        LanePlanner reference(frameByFrame);
        const float clean = 3.0f * float(now.items[0].state.Value());
        const bool hit = reference.Score(track, now, across) < clean;
        hitsFrameByFrame += hit ? 1 : 0;
        if (!hit) continue;
        for (int step : {4, 8, 12}) {
            SCOPED_TRACE("obstacle at z " + std::to_string(z) + ", steps of " + std::to_string(step) +
                         " frames");
            PlannerOptions options;
            options.stepFrames = step;
            LanePlanner planner(options);
            EXPECT_LT(planner.Score(track, now, across), clean);
        }
    }
    // The stack does cross the obstacle at some of those places.
    EXPECT_GT(hitsFrameByFrame, 0);
}

}  // namespace
}  // namespace autoplay
