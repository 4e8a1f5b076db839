// The app's command line: what each option sets, and a clear error for what it cannot take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/platform/AppOptions.h"
#include "frontend/platform/FrameStats.h"

namespace frontend_testing {
namespace {

using frontend::AppOptions;

// Puts a program name in front, so the arguments stand where main's argv would have them. The
// result is empty on success and holds the error text otherwise. The vector is taken by value, so
// the insert leaves the caller's list alone, but only pointers are copied: the strings must
// outlive the call, as literals do.
std::optional<std::string> Parse(std::vector<const char*> args, AppOptions& out) {
    args.insert(args.begin(), "kitchen-runner");
    return AppOptions::Parse(int(args.size()), args.data(), out);
}

TEST(AppOptionsTest, OptionsSetWhatTheySay) {
    AppOptions o;
    // Options with a value and bare flags share one command line, so taking a word too many or too
    // few for one option would upset those after it.
    ASSERT_EQ(
        Parse({"--size", "720x1280", "--level", "3", "--seed", "9", "--screenshot-at", "menu,120,passed",
               "--out", "/tmp/x", "--max-seconds", "2.5", "--until-passed", "--stats", "--fullscreen"},
              o),
        std::nullopt);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.screenshots, (std::vector<std::string>{"menu", "120", "passed"}));
    EXPECT_EQ(o.outDir, "/tmp/x");
    EXPECT_DOUBLE_EQ(o.maxSeconds, 2.5);
    EXPECT_TRUE(o.untilPassed && o.stats && o.fullscreen);
    // Flags that were not given stay off, which also shows that --until-passed does not switch the
    // bot on.
    EXPECT_FALSE(o.autoplay || o.fixedStep || o.fresh);

    AppOptions bot;
    ASSERT_EQ(Parse({"--autoplay"}, bot), std::nullopt);
    EXPECT_TRUE(bot.autoplay && bot.fixedStep && bot.fresh)
        << "the bot plays in fixed steps on a fresh install";

    AppOptions tour;
    ASSERT_EQ(Parse({"--tour", "--data", "/tmp/d", "--video", "skipped"}, tour), std::nullopt);
    EXPECT_TRUE(tour.tour && tour.fixedStep) << "the tour's waits are counted in fixed frames";
    EXPECT_FALSE(tour.fresh) << "the tour keeps its store, in the data folder it is given";
    EXPECT_EQ(tour.dataDir, "/tmp/d");
    EXPECT_EQ(tour.scriptedVideo, engine::RewardedResult::Skipped);
    for (const auto& [word, result] : {std::pair{"finished", engine::RewardedResult::Finished},
                                       std::pair{"failed", engine::RewardedResult::Failed}}) {
        // Fresh options for each word, so a result left by the previous pass cannot satisfy this
        // one.
        AppOptions o;
        ASSERT_EQ(Parse({"--video", word}, o), std::nullopt);
        EXPECT_EQ(o.scriptedVideo, result) << word;
    }

    AppOptions defaults;
    // Even with no arguments the program name is passed, so the parser sees a count of 1, not 0.
    ASSERT_EQ(Parse({}, defaults), std::nullopt);
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960) << "portrait by default";
    EXPECT_EQ(defaults.level, 0);
    EXPECT_FALSE(defaults.tour || defaults.scriptedVideo) << "videos play unless scripted";
    EXPECT_TRUE(defaults.dataDir.empty());
}

TEST(AppOptionsTest, BadArgumentsAreNamed) {
    // Each row pairs arguments with the text the error must contain: the option when its value is
    // absent, malformed or out of range, or the offending word itself, as with "later". Level 0 is
    // the default yet is refused when given, and --tour and --autoplay are each accepted alone but
    // not together.
    const std::pair<std::vector<const char*>, const char*> table[] = {
        {{"--size", "540"}, "--size"},
        {{"--size", "10x960"}, "--size"},
        {{"--size"}, "--size"},
        {{"--level", "0"}, "--level"},
        {{"--level", "two"}, "--level"},
        {{"--seed", "-1"}, "--seed"},
        {{"--screenshot-at", "menu,later"}, "later"},
        {{"--screenshot-at", "-5"}, "-5"},
        {{"--max-seconds", "0"}, "--max-seconds"},
        {{"--out"}, "--out"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--video", "sometimes"}, "sometimes"},
        {{"--video"}, "--video"},
        {{"--data"}, "--data"},
        {{"--tour", "--autoplay"}, "--tour"},
    };
    for (const auto& [args, named] : table) {
        AppOptions o;
        const auto error = Parse(args, o);
        // Stops here when there is no error, since the next line dereferences it.
        ASSERT_TRUE(error.has_value()) << args[0];
        EXPECT_NE(error->find(named), std::string::npos) << *error;
    }
}

TEST(FrameStatsTest, QuantilesAreNearestRankAndTheSummaryKeepsTheWorstDraws) {
    // The samples come unsorted on purpose. For 0.5 of five the rank is 2.5 rounded up to 3, and
    // the third smallest is 3. Quantile 0 gives the smallest, and no samples give 0.
    EXPECT_DOUBLE_EQ(frontend::FrameStats::Quantile({5, 1, 4, 2, 3}, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(frontend::FrameStats::Quantile({5, 1, 4, 2, 3}, 1.0), 5.0);
    EXPECT_DOUBLE_EQ(frontend::FrameStats::Quantile({5, 1, 4, 2, 3}, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(frontend::FrameStats::Quantile({}, 0.5), 0.0);
    frontend::FrameStats stats;
    // Frame i takes i ms, so ranks and values agree: the median is 50, not the 50.5 that averaging
    // the middle pair would give. Only frame 50 has 30 draws, enough to move the maximum but not
    // the median.
    for (int i = 1; i <= 100; ++i) stats.Add(double(i), i == 50 ? 30 : 10, 1, uint32_t(i));
    const auto s = stats.Summarize();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_DOUBLE_EQ(s.medianMs, 50.0);
    EXPECT_DOUBLE_EQ(s.p99Ms, 99.0);
    EXPECT_EQ(s.worldDrawsMax, 30);
    EXPECT_EQ(s.worldDrawsMedian, 10);
    EXPECT_EQ(s.instancesMax, 100u);
}

}  // namespace
}  // namespace frontend_testing
