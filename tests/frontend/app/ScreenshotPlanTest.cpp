// When the asked-for screenshots are taken: each moment once, when the game has reached it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app/ScreenshotPlan.h"
#include "game/core/GameState.h"

namespace frontend_testing {
namespace {

using frontend::ScreenshotPlan;
using game::GameState;
using Names = std::vector<std::string>;

// Packs one moment of the game for the plan. The default atEnd of -1.0 stands for a runner who is
// not at the end yet; from 0 up it is the seconds spent there.
ScreenshotPlan::Progress At(uint64_t frame, GameState state, double inState, bool shown = true,
                            double atEnd = -1.0) {
    return {frame, shown, int(state), inState, atEnd};
}

// One plan lives through a whole level, and it remembers what it has shot, so the calls must stay
// in this order with growing frame numbers.
TEST(ScreenshotPlanTest, MomentsAreShotOnceEachWhenTheGameGetsThere) {
    ScreenshotPlan plan({"menu", "run", "end", "passed", "40"});
    EXPECT_EQ(plan.Due(At(1, GameState::MainMenu, 1.0, false)), Names{}) << "no level yet";
    EXPECT_EQ(plan.Due(At(2, GameState::MainMenu, 0.2)), Names{}) << "too soon";
    EXPECT_EQ(plan.Due(At(30, GameState::MainMenu, 0.6)), Names{"menu"});
    EXPECT_EQ(plan.Due(At(31, GameState::MainMenu, 0.7)), Names{}) << "once";
    // A bare number asks for that frame whatever the state. 0.1 s into Playing is still too soon
    // for "run", so the frame shot comes alone.
    EXPECT_EQ(plan.Due(At(40, GameState::Playing, 0.1)), Names{"frame-40"});
    EXPECT_EQ(plan.Due(At(300, GameState::Playing, 3.1)), Names{"run"});
    EXPECT_EQ(plan.Due(At(900, GameState::Playing, 14.0, true, 0.5)), Names{});
    EXPECT_EQ(plan.Due(At(990, GameState::Playing, 15.5, true, 1.3)), Names{"end"});
    EXPECT_FALSE(plan.Done());
    EXPECT_EQ(plan.Due(At(1000, GameState::LevelPassed, 0.5)), Names{});
    EXPECT_EQ(plan.Due(At(1030, GameState::LevelPassed, 1.0)), Names{"passed"});
    EXPECT_TRUE(plan.Done());
    EXPECT_TRUE(plan.Wants("passed"));
    EXPECT_FALSE(plan.Wants("run2"));
}

TEST(ScreenshotPlanTest, TheScreensWaitForTheirShotsAndThePlayDoesNot) {
    ScreenshotPlan plan({"menu", "run", "passed"});
    EXPECT_FALSE(plan.Awaits(At(1, GameState::MainMenu, 0.0, false)))
        << "nothing to wait for before the level";
    EXPECT_TRUE(plan.Awaits(At(2, GameState::MainMenu, 0.1)));
    EXPECT_FALSE(plan.Awaits(At(3, GameState::Playing, 0.1))) << "the run never waits";
    EXPECT_TRUE(plan.Awaits(At(4, GameState::LevelPassed, 0.1)));
    // The names returned do not matter here; the call is made because handing out "passed" marks
    // it as shot, which ends the waiting below.
    plan.Due(At(5, GameState::LevelPassed, 2.0));
    EXPECT_FALSE(plan.Awaits(At(6, GameState::LevelPassed, 2.1))) << "shot: the screen may move on";
}

TEST(ScreenshotPlanTest, TheRunShotIsNotTakenOnceTheRunnerIsAtTheEnd) {
    ScreenshotPlan plan({"run"});
    // 9.0 s of play is well past the 3.1 s that sufficed above, so only the 0.2 s at the end holds
    // the shot back.
    EXPECT_EQ(plan.Due(At(10, GameState::Playing, 9.0, true, 0.2)), Names{});
    EXPECT_FALSE(plan.Done());
    ScreenshotPlan frames({"0"});
    EXPECT_EQ(frames.Due(At(0, GameState::MainMenu, 0.0, false)), Names{"frame-0"});
}

}  // namespace
}  // namespace frontend_testing
