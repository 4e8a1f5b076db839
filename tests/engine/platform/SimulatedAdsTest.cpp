/*
 * Runs a simulated rewarded ad service on stepped frames and checks when videos load, play, pay
 * and report. A start completes on a pump, after which a video loads for the configured delay,
 * plays for its length, and the next load begins. Revenue and results are never delivered inside
 * ShowRewarded or Skip, only by a later pump. The frame counts follow from a step of one sixtieth
 * of a second. Options are checked both when read from settings and when passed to the
 * constructor.
 */
#include "engine/platform/SimulatedAds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Services.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Installed as the engine's ads service, so every frame pumps it as the app would.
class SimulatedAdsTest : public testing_support::EngineTest {
protected:
    // Hands the service to the registry and records its callbacks twice: as text in log, which
    // shows the order of revenue against results, and as values in received and paid.
    SimulatedAds& Install(SimulatedAds::Options options) {
        auto made = std::make_unique<SimulatedAds>(std::move(options));
        // Taken before ownership moves. Moving a unique_ptr leaves the object where it is, so the
        // reference stays valid until another ads service is installed.
        SimulatedAds& ads = *made;
        Services::SetAds(std::move(made));
        results = ads.OnRewardedResult([this](RewardedResult r) {
            log.push_back(std::string("result ") + Name(r));
            received.push_back(r);
        });
        revenues = ads.OnRevenuePaid([this](const AdRevenue& r) {
            log.push_back("revenue " + r.Placement);
            paid.push_back(r);
        });
        return ads;
    }

    // Started and loaded: a video is ready on return.
    SimulatedAds& Ready(double loadDelay, double videoSeconds) {
        SimulatedAds& ads = Install({loadDelay, videoSeconds, "SimNet", 0.25});
        EXPECT_TRUE(ads.Initialize("any-key", "unit-1"));
        // FramesUntil gives -1 on a timeout and otherwise at least 1, so this fails if no video
        // ever becomes ready.
        EXPECT_GE(FramesUntil([&] { return ads.IsRewardedReady(); }, 10000), 1);
        return ads;
    }

    // Frames stepped until `done` holds (checked after each frame); -1 past `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (done()) return n;
        }
        return -1;
    }

    static const char* Name(RewardedResult r) {
        switch (r) {
            case RewardedResult::Failed:
                return "Failed";
            case RewardedResult::Skipped:
                return "Skipped";
            case RewardedResult::Finished:
                return "Finished";
        }
        // Reached only if the value is none of the three enumerators.
        return "?";
    }

    std::vector<std::string> log;
    std::vector<RewardedResult> received;
    std::vector<AdRevenue> paid;
    // Kept as members because the subscriptions have to last for the whole test, not just for the
    // Install call.
    Connection results;
    Connection revenues;
};

TEST_F(SimulatedAdsTest, AVideoBecomesAvailableOnlyAfterTheLoadDelayFromTheStart) {
    SimulatedAds& ads = Install({2.0, 3.0, "SimNet", 0.1});
    int initialised = 0;
    Connection up = ads.OnInitialized([&] { ++initialised; });
    EXPECT_FALSE(ads.IsRewardedReady());

    // If these 30 frames counted towards loading, the video would be ready early and the exact
    // count of 120 below would fail.
    Frames(30);  // nothing loads before the SDK is started
    ASSERT_TRUE(ads.Initialize("any-key", "unit-1"));
    EXPECT_FALSE(ads.IsInitialized()) << "the start completes on a later pump";
    // A second start is refused even while the first is still waiting for its pump.
    EXPECT_FALSE(ads.Initialize("any-key", "unit-1"));

    Frames(1);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(initialised, 1);
    // The delay runs from the completed start: 2.0 seconds at 60 frames a second is 120 frames.
    EXPECT_EQ(FramesUntil([&] { return ads.IsRewardedReady(); }, 1000), 120);
    EXPECT_EQ(initialised, 1);
}

TEST_F(SimulatedAdsTest, ARefusedStartLeavesTheServiceDown) {
    SimulatedAds& ads = Install({});
    EXPECT_FALSE(ads.Initialize("", "unit-1"));
    EXPECT_FALSE(ads.Initialize("any-key", ""));
    // Ten seconds of frames, to show that a refused start does not complete late.
    Frames(600);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsRewardedReady());
    // Refusals do not use up the one start.
    EXPECT_TRUE(ads.Initialize("any-key", "unit-1"));
    Frames(1);
    EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(SimulatedAdsTest, AWatchedVideoRunsOnUnscaledTimeAndFinishesOnceAfterItsRevenue) {
    SimulatedAds& ads = Ready(2.0, 3.0);
    Time::SetTimeScale(0.0f);  // a paused game must not freeze the video
    ads.ShowRewarded("CoinRewardX");
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_TRUE(log.empty()) << "nothing is delivered inside the show";

    // Half of the 3-second video: 90 frames are 1.5 seconds, leaving 1.5. The revenue has already
    // arrived by now, and the result follows after exactly 90 more frames.
    Frames(90);
    EXPECT_NEAR(ads.RemainingSeconds(), 1.5, 1e-3);
    EXPECT_EQ(log, std::vector<std::string>{"revenue CoinRewardX"});
    EXPECT_EQ(FramesUntil([&] { return !received.empty(); }, 1000), 90);
    EXPECT_EQ(log, (std::vector<std::string>{"revenue CoinRewardX", "result Finished"}));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].NetworkName, "SimNet");
    EXPECT_DOUBLE_EQ(paid[0].Revenue, 0.25);
    EXPECT_EQ(paid[0].AdUnitId, "unit-1");
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(ads.RemainingSeconds(), 0.0);

    // The next video loads from the end of this one.
    EXPECT_EQ(FramesUntil([&] { return ads.IsRewardedReady(); }, 1000), 120);
    // The second video has loaded but was not shown, so it adds neither revenue nor a result.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SimulatedAdsTest, SkippingEndsTheVideoWithSkippedAndStillCountsTheImpression) {
    // Skips before any pump, just after the first one, and 100 frames into a video of 180. With 0
    // frames the revenue is still undelivered when Skip is called, yet it must come before the
    // result.
    const struct { int framesBeforeSkip; } cases[] = {{0}, {1}, {100}};
    for (const auto& c : cases) {
        log.clear();
        received.clear();
        paid.clear();
        // Each round installs a new service, and the fixture's connections are reassigned to it.
        SimulatedAds& ads = Ready(0.5, 3.0);
        ads.ShowRewarded("GiftReward");
        Frames(c.framesBeforeSkip);
        EXPECT_TRUE(ads.Skip());
        EXPECT_FALSE(ads.IsShowing());
        EXPECT_TRUE(received.empty()) << "delivered inside Skip";
        Frames(300);  // past the video's own end: no late Finished
        EXPECT_EQ(log, (std::vector<std::string>{"revenue GiftReward", "result Skipped"}))
            << c.framesBeforeSkip;
        // After the skip nothing is playing, so another one is refused and logged, even though the
        // next video has long since loaded.
        EXPECT_FALSE(ads.Skip());
        EXPECT_TRUE(Debug::Contains("Skip with no video playing"));
    }
}

TEST_F(SimulatedAdsTest, AShowWithoutAReadyVideoFailsOnTheNextPumpAndCostsNothing) {
    SimulatedAds& ads = Install({1.0, 2.0, "SimNet", 0.25});
    ads.ShowRewarded("before-start");
    EXPECT_TRUE(received.empty());
    Frames(1);
    EXPECT_EQ(received, std::vector<RewardedResult>{RewardedResult::Failed});
    EXPECT_TRUE(Debug::Contains("before the SDK is initialised"));

    ASSERT_TRUE(ads.Initialize("any-key", "unit-1"));
    // One frame completes the start and the load takes 60, so after two frames the video is still
    // loading.
    Frames(2);
    ads.ShowRewarded("still-loading");
    Frames(1);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(received.back(), RewardedResult::Failed);

    ASSERT_GT(FramesUntil([&] { return ads.IsRewardedReady(); }, 1000), 0);
    ads.ShowRewarded("watched");
    ads.ShowRewarded("second-while-playing");
    Frames(1);
    EXPECT_EQ(received.size(), 3u) << "the second show fails; the first keeps playing";
    EXPECT_EQ(received.back(), RewardedResult::Failed);
    EXPECT_TRUE(ads.IsShowing());
    // The fourth result belongs to the first show, which played on undisturbed while the
    // overlapping one failed.
    ASSERT_GT(FramesUntil([&] { return received.size() == 4; }, 1000), 0);
    EXPECT_EQ(received.back(), RewardedResult::Finished);
    ASSERT_EQ(paid.size(), 1u) << "failed shows report no revenue";
    EXPECT_EQ(paid[0].Placement, "watched");
}

TEST_F(SimulatedAdsTest, AShowFromInsideAResultCallbackStartsOnlyAfterThatPump) {
    // With no load delay a new video is ready as soon as the last one ends, and each plays for 1.0
    // second, or 60 frames.
    SimulatedAds& ads = Ready(0.0, 1.0);
    std::vector<std::string> placements;
    Connection again = ads.OnRewardedResult([&](RewardedResult r) {
        // Retries once only; without the check on placements each finished video would start
        // another.
        if (r == RewardedResult::Finished && placements.empty()) {
            placements.push_back("retry");
            ads.ShowRewarded("retry");  // no load delay: a video is ready at once
        }
    });
    ads.ShowRewarded("first");
    EXPECT_EQ(FramesUntil([&] { return !received.empty(); }, 1000), 60);
    // The retry is already showing, but none of its time has passed and nothing of it has been
    // delivered. It therefore takes a full 60 frames more, and its revenue is logged after the
    // first result.
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(FramesUntil([&] { return received.size() == 2; }, 1000), 60);
    EXPECT_EQ(log, (std::vector<std::string>{"revenue first", "result Finished", "revenue retry",
                                             "result Finished"}));
}

TEST_F(SimulatedAdsTest, OptionsComeFromTheSettingsAndBadValuesKeepTheirDefaults) {
    const SimulatedAds::Options defaults;
    // Missing settings give the defaults silently. Numbers may also come as text, so "1.5" is read
    // as 1.5, and a video length of 0 is allowed. A negative delay, a decimal comma, "nan" and an
    // empty network name each keep the default and are reported.
    const struct {
        nlohmann::json ads;
        double loadDelay, videoSeconds, revenue;
        std::string network;
        bool reported;
    } cases[] = {
        {nlohmann::json::object(), defaults.LoadDelaySeconds, defaults.VideoSeconds,
         defaults.RevenuePerImpression, defaults.NetworkName, false},
        {{{"simulated",
           {{"loadDelaySeconds", 0.5}, {"videoSeconds", 2}, {"revenue", 0.02}, {"network", "Net"}}}},
         0.5,
         2.0,
         0.02,
         "Net",
         false},
        {{{"simulated", {{"loadDelaySeconds", "1.5"}, {"videoSeconds", 0}}}},
         1.5,
         0.0,
         defaults.RevenuePerImpression,
         defaults.NetworkName,
         false},
        {{{"simulated", {{"loadDelaySeconds", -1}}}},
         defaults.LoadDelaySeconds,
         defaults.VideoSeconds,
         defaults.RevenuePerImpression,
         defaults.NetworkName,
         true},
        {{{"simulated", {{"videoSeconds", "3,5"}}}},
         defaults.LoadDelaySeconds,
         defaults.VideoSeconds,
         defaults.RevenuePerImpression,
         defaults.NetworkName,
         true},
        {{{"simulated", {{"revenue", "nan"}}}},
         defaults.LoadDelaySeconds,
         defaults.VideoSeconds,
         defaults.RevenuePerImpression,
         defaults.NetworkName,
         true},
        {{{"simulated", {{"network", ""}}}},
         defaults.LoadDelaySeconds,
         defaults.VideoSeconds,
         defaults.RevenuePerImpression,
         defaults.NetworkName,
         true},
    };
    for (const auto& c : cases) {
        // Clears the log for each case, so a report from an earlier one cannot satisfy the check
        // on reported.
        Debug::ClearLines();
        // The settings as text, added to each failure message to identify the case.
        const std::string shown = c.ads.dump();
        const SimulatedAds::Options got =
            SimulatedAds::OptionsFrom(AppSettings::FromJson(nlohmann::json{{"ads", c.ads}}));
        EXPECT_DOUBLE_EQ(got.LoadDelaySeconds, c.loadDelay) << shown;
        EXPECT_DOUBLE_EQ(got.VideoSeconds, c.videoSeconds) << shown;
        EXPECT_DOUBLE_EQ(got.RevenuePerImpression, c.revenue) << shown;
        EXPECT_EQ(got.NetworkName, c.network) << shown;
        EXPECT_EQ(Debug::Contains("Ads: setting ads.simulated."), c.reported) << shown;
    }
}

TEST_F(SimulatedAdsTest, BadOptionsAreReportedAndReplacedByTheirDefaults) {
    const SimulatedAds::Options defaults;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The constructor makes its own check, since these options never went through the settings.
    // NaN needs particular care because it compares false with everything, so a plain test for
    // below zero would let it through. The valid network name is kept while the three bad numbers
    // around it are replaced.
    SimulatedAds ads({-2.0, nan, "Net", inf});
    EXPECT_DOUBLE_EQ(ads.GetOptions().LoadDelaySeconds, defaults.LoadDelaySeconds);
    EXPECT_DOUBLE_EQ(ads.GetOptions().VideoSeconds, defaults.VideoSeconds);
    EXPECT_DOUBLE_EQ(ads.GetOptions().RevenuePerImpression, defaults.RevenuePerImpression);
    EXPECT_EQ(ads.GetOptions().NetworkName, "Net");
    // Each bad number gets a message of its own, so one report does not hide the others.
    EXPECT_TRUE(Debug::Contains("simulated load delay"));
    EXPECT_TRUE(Debug::Contains("simulated video length"));
    EXPECT_TRUE(Debug::Contains("simulated revenue"));
}

}  // namespace
}  // namespace engine
