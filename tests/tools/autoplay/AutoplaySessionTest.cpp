// The bot playing the real game from a fresh install through every screen: the levels are passed
// with coins to show for them and no error logged, the same seed plays the same game, and a full
// chest is opened by a watched video or given up when the video fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/autoplay/Session.h"

namespace autoplay {
namespace {

std::vector<LevelResult> Play(SessionOptions options, int levels) {
    options.EchoErrors = false;
    Session session(options);
    std::vector<LevelResult> results;
    if (!session.Ready()) {
        ADD_FAILURE() << session.StartupFailure();
        return results;
    }
    for (int i = 0; i < levels; ++i) {
        results.push_back(session.PlayLevel());
        if (!results.back().Finished) break;
    }
    const AutoplayStats& stats = session.Bot().Stats();
    EXPECT_GT(stats.Taps, 2 * levels) << "start, serve and the reward at least";
    EXPECT_GT(stats.SteeringFrames, 0);
    // A plan is kept while the track ahead goes as it foresaw: far fewer plans than chances to plan.
    EXPECT_GT(stats.PlansKept, 0);
    EXPECT_LT(stats.Plans, stats.SteeringFrames / options.Bot.PlanEvery);
    return results;
}

TEST(AutoplaySessionTest, AFreshInstallPlaysItsFirstLevelsTheSameWayEveryTimeWithTheSameSeed) {
    SessionOptions options;
    options.Seed = 7;
    const std::vector<LevelResult> first = Play(options, 2);
    const std::vector<LevelResult> again = Play(options, 2);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(again.size(), 2u);
    int32_t coins = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].Path);
        const LevelResult& r = first[i];
        EXPECT_TRUE(r.Finished) << r.Failure;
        EXPECT_TRUE(r.Errors.empty()) << r.Errors.front();
        EXPECT_EQ(r.LevelNo, int32_t(i + 1));
        EXPECT_EQ(r.Path, "FoodLevels/Level00" + std::to_string(i + 1));
        EXPECT_GT(r.ItemsCollected, 0);
        EXPECT_GT(r.EndMoney, 0);
        EXPECT_EQ(r.CoinsBefore, coins);
        EXPECT_GT(r.CoinsAfter, r.CoinsBefore);
        coins = r.CoinsAfter;
        EXPECT_FALSE(r.ChestShown);

        EXPECT_EQ(again[i].CoinsAfter, r.CoinsAfter);
        EXPECT_EQ(again[i].Frames, r.Frames);
        EXPECT_EQ(again[i].ItemsCollected, r.ItemsCollected);
        EXPECT_EQ(again[i].EndMoney, r.EndMoney);
    }
}

TEST(AutoplaySessionTest, TheChestAfterTheFifthLevelOpensWithAWatchedVideoAndIsLostWithout) {
    struct Case {
        AdScript ads;
        bool opened;
    };
    for (const Case& c : {Case{AdScript::Finished, true}, Case{AdScript::Failed, false}}) {
        SCOPED_TRACE(c.opened ? "watched" : "failed");
        SessionOptions options;
        options.StartLevel = 5;
        options.Ads = c.ads;
        const std::vector<LevelResult> results = Play(options, 1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].Finished) << results[0].Failure;
        EXPECT_TRUE(results[0].ChestShown);
        EXPECT_EQ(results[0].ChestOpened, c.opened);
        EXPECT_TRUE(results[0].Errors.empty()) << results[0].Errors.front();
    }
}

}  // namespace
}  // namespace autoplay
