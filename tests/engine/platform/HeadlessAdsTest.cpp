/*
 * Drives the scripted ads service through its queue of outcomes. A test pushes results or show
 * errors, calls ShowRewarded, and then calls Pump, which delivers the outcome to the listeners; a
 * scripted show error is thrown from the call itself instead. Initialisation follows the same
 * pattern, so the fixture initialises and pumps before each test starts. Calls are also recorded
 * by name, and the tests read those counts back.
 */
#include "engine/platform/HeadlessAds.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/ServiceError.h"

namespace engine {
namespace {

class HeadlessAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Debug::Reset();
        ASSERT_TRUE(ads.Initialize("sdk-key", "0123456789abcdef"));
        // Initialize only takes effect on a pump, and ShowRewarded throws until then, so the tests
        // need this call before they show anything.
        ads.Pump();
        resultConnection = ads.OnRewardedResult([this](RewardedResult r) { results.push_back(r); });
    }

    HeadlessAds ads;
    std::vector<RewardedResult> results;
    Connection resultConnection;
};

TEST_F(HeadlessAdsTest, EachScriptedResultArrivesOnThePumpNotInsideTheShow) {
    for (RewardedResult scripted :
         {RewardedResult::Finished, RewardedResult::Skipped, RewardedResult::Failed}) {
        results.clear();
        ads.PushResult(scripted);
        ads.ShowRewarded("CoinRewardX");
        EXPECT_TRUE(results.empty()) << "delivered re-entrantly inside ShowRewarded";
        ads.Pump();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], scripted);
        ads.Pump();
        EXPECT_EQ(results.size(), 1u) << "delivered twice";
    }
    // The call record is not cleared between rounds, so the three passes of the loop add up to 3.
    EXPECT_EQ(ads.CallCount("ShowRewarded"), 3u);
    EXPECT_EQ(ads.Calls().back().Argument, "CoinRewardX");
}

TEST_F(HeadlessAdsTest, ErrorOnShowThrowsAndNoResultFollows) {
    ads.PushShowError("no fill");
    // The script is used in order: the first show takes the error and throws, and Finished stays
    // queued for the second show.
    ads.PushResult(RewardedResult::Finished);
    EXPECT_THROW(ads.ShowRewarded("GiftReward"), ServiceError);
    ads.Pump();
    EXPECT_TRUE(results.empty());
    // The error used up its own entry only.
    ads.ShowRewarded("GiftReward");
    ads.Pump();
    EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Finished});
}

TEST_F(HeadlessAdsTest, EmptyScriptDeliversFailedAndSaysSo) {
    ads.ShowRewarded("ExtraDough");
    ads.Pump();
    // Only Failed arrives, so a caller waiting for a result still gets one when nothing was
    // scripted.
    EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Failed});
    EXPECT_TRUE(Debug::Contains("no scripted outcome"));
}

TEST_F(HeadlessAdsTest, ShowFromInsideAResultCallbackIsDeliveredOnTheNextPump) {
    ads.PushResult(RewardedResult::Skipped);
    ads.PushResult(RewardedResult::Finished);
    auto again = ads.OnRewardedResult([this](RewardedResult r) {
        // Only Skipped triggers another show, so the chain ends once Finished arrives.
        if (r == RewardedResult::Skipped) ads.ShowRewarded("retry");
    });
    ads.ShowRewarded("first");
    ads.Pump();
    // The retry was requested during this pump, yet its Finished result waits for the next one; a
    // pump does not deliver what its own callbacks start.
    EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Skipped});
    ads.Pump();
    EXPECT_EQ(results, (std::vector<RewardedResult>{RewardedResult::Skipped, RewardedResult::Finished}));
}

TEST_F(HeadlessAdsTest, PaidImpressionReportsRevenueBeforeTheResult) {
    std::vector<std::string> order;
    AdRevenue seen;
    auto revenue = ads.OnRevenuePaid([&](const AdRevenue& r) {
        order.push_back("revenue");
        seen = r;
    });
    auto result = ads.OnRewardedResult([&](RewardedResult) { order.push_back("result"); });
    ads.PushResult(RewardedResult::Finished, "NetworkA", 0.0125);
    ads.ShowRewarded("OfflineEarningClaim");
    ads.Pump();
    // Both events come from the same pump, with the revenue first, so a result listener can rely
    // on the revenue having been reported already.
    EXPECT_EQ(order, (std::vector<std::string>{"revenue", "result"}));
    EXPECT_EQ(seen.NetworkName, "NetworkA");
    EXPECT_DOUBLE_EQ(seen.Revenue, 0.0125);
    // The ad unit is the one passed to Initialize in the fixture, while the placement comes from
    // the ShowRewarded call.
    EXPECT_EQ(seen.AdUnitId, "0123456789abcdef");
    EXPECT_EQ(seen.Placement, "OfflineEarningClaim");
}

TEST_F(HeadlessAdsTest, AvailabilityAndScriptedFailuresOfPolling) {
    EXPECT_FALSE(ads.IsRewardedReady());
    ads.SetRewardedReady(true);
    ads.FailNext();
    EXPECT_THROW((void)ads.IsRewardedReady(), ServiceError);
    EXPECT_TRUE(ads.IsRewardedReady());
    // The three polls gave false, an exception and true; the one that threw is counted too.
    EXPECT_EQ(ads.CallCount("IsRewardedReady"), 3u);
}

TEST_F(HeadlessAdsTest, DisconnectedListenerHearsNothing) {
    resultConnection.Disconnect();
    ads.PushResult(RewardedResult::Finished);
    ads.ShowRewarded("p");
    ads.Pump();
    EXPECT_TRUE(results.empty());
}

TEST(HeadlessAdsStartTest, InitialisesOnceAndOnlyAfterThePump) {
    Debug::Reset();
    HeadlessAds ads;
    int notified = 0;
    auto connection = ads.OnInitialized([&] { ++notified; });
    EXPECT_THROW(ads.ShowRewarded("early"), ServiceError);
    // An empty key is refused without using up the one allowed initialisation, so the next call
    // still succeeds.
    EXPECT_FALSE(ads.Initialize("", "unit"));
    EXPECT_TRUE(ads.Initialize("key", "unit"));
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(notified, 0);
    ads.Pump();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(notified, 1);
    // A repeated Initialize is refused, and the pump after it does not notify again, leaving the
    // count at 1.
    EXPECT_FALSE(ads.Initialize("key", "unit"));
    ads.Pump();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(ads.SdkKey(), "key");
}

}  // namespace
}  // namespace engine
