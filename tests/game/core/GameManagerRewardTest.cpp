/*
 * Tests the reward side of GameManager without any screens: which reward each reason grants, when
 * a video may start, how often the ads service is polled and what is reported to analytics. A show
 * takes a scripted answer, either a result that is delivered on a later frame or an error that
 * delivers nothing, so answers are queued before the video is requested. The manager remembers the
 * reason between request and result, and a finished result grants by that reason and resets it to
 * None. The last test covers the customer records, which the manager reads from Registry and
 * writes back on each update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/CustomerRecords.h"
#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "game/core/RewardReason.h"
#include "game/services/AnalyticsBackend.h"
#include "tests/game/core/GameManagerFixture.h"

namespace {

using engine::RewardedResult;
using game::GameManager;
using game::Registry;
using game::RewardReason;

// StartWithAds steps two frames: StartManager's own, and one more in which the ads service's start
// notification is delivered. With `simulatedReady` true, videos count as ready whatever the
// service answers; pass false to test the polling.
class GameManagerRewardTest : public game_testing::GameManagerTest {
protected:
    // A running game whose ads service is up (its start notification delivered).
    GameManager* StartWithAds(bool simulatedReady = true) {
        // Settings and level templates must be in place before the manager starts, because its
        // start brings up the ads service and its first frame loads a level.
        GiveAdsSettings();
        RegisterLevels(2);
        GameManager* manager =
            StartManager(2, [=](GameManager& m) { m.SimulatedRewardVideoReady = simulatedReady; });
        Frames(1);
        EXPECT_TRUE(Ads().IsInitialized());
        return manager;
    }
    static std::vector<std::string> CustomEvents() { return Publisher().CustomEventNames(); }
};

// The reason is set as soon as the video is requested, but the reward is granted only when the
// result arrives on the next frame.
TEST_F(GameManagerRewardTest, AFinishedVideoGrantsTheRewardOfItsReasonAndClearsIt) {
    GameManager* manager = StartWithAds();
    int moneyUpdates = 0;
    engine::Connection money = game::EventManager::TotalMoneyUpdatedEvent().Connect([&] { ++moneyUpdates; });
    // Drops whatever the start reported, so the exact comparison at the end sees this video's two
    // events and no others.
    Publisher().ClearEvents();

    Ads().PushResult(RewardedResult::Finished);
    manager->PlayRewardedVideo(RewardReason::ExtraDough);
    EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::ExtraDough);
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 1u);
    EXPECT_EQ(Ads().Calls().back().Argument, "ExtraDough");
    EXPECT_TRUE(engine::Debug::Contains("ShowRewarded"));
    EXPECT_EQ(Registry::ExtraDoughCount(), 0);  // the result arrives on a later frame

    Frames(1);
    EXPECT_EQ(Registry::ExtraDoughCount(), 1);
    EXPECT_EQ(Registry::ExtraDoughLevel(), 1);
    EXPECT_EQ(moneyUpdates, 1);
    EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::None);
    EXPECT_EQ(CustomEvents(),
              (std::vector<std::string>{"rw_ExtraDough_impression", "rw_ExtraDough_ad_completed"}));
}

// Runs every reason through one manager with a finished video. A row of zeros means that none of
// the values counted here may change, not that the video goes unreported.
TEST_F(GameManagerRewardTest, EachReasonGrantsOnlyItsOwnReward) {
    struct Case {
        RewardReason reason;
        int extraDough;
        int offlineLevel;
        int moneyUpdates;
        int customerUpgrades;
        bool waiting;
    };
    // ExtraDough raises both its count and its level, so one column serves for the two. None is
    // included because a video without a reason still plays and is reported.
    const Case cases[] = {
        {RewardReason::CoinRewardX, 0, 0, 0, 0, true},
        {RewardReason::WatchAndGetCoin, 0, 0, 0, 0, false},
        {RewardReason::GiftReward, 0, 0, 0, 0, false},
        {RewardReason::ExtraDough, 1, 0, 1, 0, false},
        {RewardReason::CustomerUpgrade, 0, 0, 0, 1, false},
        {RewardReason::OfflineEarningUpgrade, 0, 1, 1, 0, false},
        {RewardReason::OfflineEarningClaim, 0, 0, 0, 0, false},
        {RewardReason::None, 0, 0, 0, 0, false},
    };
    GameManager* manager = StartWithAds();
    for (const Case& c : cases) {
        // The manager and Registry are shared by all rows, so each starts from zero. Clearing
        // WaitingForReward also shows that the grant itself sets it for CoinRewardX.
        Registry::SetExtraDoughCount(0);
        Registry::SetExtraDoughLevel(0);
        Registry::SetOfflineEarningLevel(0);
        manager->WaitingForReward = false;
        // The handlers hold references to these counters. Being declared before the connections,
        // the counters are destroyed after them at the end of each round.
        int moneyUpdates = 0, upgrades = 0;
        engine::Connection money =
            game::EventManager::TotalMoneyUpdatedEvent().Connect([&] { ++moneyUpdates; });
        engine::Connection upgraded =
            game::EventManager::CustomerUpgradedEvent().Connect([&] { ++upgrades; });
        Publisher().ClearEvents();

        Ads().PushResult(RewardedResult::Finished);
        manager->PlayRewardedVideo(c.reason);
        Frames(1);
        const std::string name = game::RewardReasonName(c.reason);
        EXPECT_EQ(Registry::ExtraDoughCount(), c.extraDough) << name;
        EXPECT_EQ(Registry::ExtraDoughLevel(), c.extraDough) << name;
        EXPECT_EQ(Registry::OfflineEarningLevel(), c.offlineLevel) << name;
        EXPECT_EQ(moneyUpdates, c.moneyUpdates) << name;
        EXPECT_EQ(upgrades, c.customerUpgrades) << name;
        EXPECT_EQ(manager->WaitingForReward, c.waiting) << name;
        EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::None) << name;
        // Granted or not, a finished video is reported under its reason.
        EXPECT_EQ(CustomEvents(),
                  (std::vector<std::string>{"rw_" + name + "_impression", "rw_" + name + "_ad_completed"}))
            << name;
    }
}

// The first show takes the error and the second takes the finished result. Only one result
// arrives, and it is granted under the later reason, CustomerUpgrade.
TEST_F(GameManagerRewardTest, ALaterStartReplacesTheReasonOfAPendingVideo) {
    GameManager* manager = StartWithAds();
    int upgrades = 0;
    engine::Connection upgraded = game::EventManager::CustomerUpgradedEvent().Connect([&] { ++upgrades; });
    Ads().PushShowError("held back");  // the first show delivers nothing of its own
    Ads().PushResult(RewardedResult::Finished);
    manager->PlayRewardedVideo(RewardReason::ExtraDough);
    manager->PlayRewardedVideo(RewardReason::CustomerUpgrade);
    Frames(1);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(Registry::ExtraDoughCount(), 0);
}

TEST_F(GameManagerRewardTest, FailedAndSkippedVideosGrantNothingAndKeepTheReason) {
    const struct {
        RewardedResult result;
        const char* event;
    } cases[] = {{RewardedResult::Failed, "rw_CoinRewardX_ad_failed"},
                 {RewardedResult::Skipped, "rw_CoinRewardX_ad_skipped"}};
    GameManager* manager = StartWithAds();
    for (const auto& c : cases) {
        Publisher().ClearEvents();
        // Set again in each round so that the false expected below must come from the failed or
        // skipped result.
        manager->WaitingForReward = true;
        Ads().PushResult(c.result);
        manager->PlayRewardedVideo(RewardReason::CoinRewardX);
        Frames(1);
        EXPECT_FALSE(manager->WaitingForReward) << c.event;
        EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::CoinRewardX) << c.event;
        EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"rw_CoinRewardX_impression", c.event}));
    }
}

// With neither the flag nor the service ready, all three ways of asking stop before anything
// happens: no reason is set, nothing is shown and no impression is reported.
TEST_F(GameManagerRewardTest, NoVideoStartsWhileNoneIsReady) {
    GameManager* manager = StartWithAds(false);
    Publisher().ClearEvents();
    manager->PlayRewardedVideo(RewardReason::GiftReward);
    manager->WatchRewardedAndGift();
    manager->WatchRewardedGetCoin();
    EXPECT_FALSE(manager->RewardedReady());
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 0u);
    EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::None);
    EXPECT_FALSE(engine::Debug::Contains("ShowRewarded"));
    EXPECT_TRUE(CustomEvents().empty());

    manager->SimulatedRewardVideoReady = true;  // ready whatever the service says
    EXPECT_TRUE(manager->IsRewardedVideoReady());
    // No result is queued from here on. The two shortcuts are told apart only by the reason they
    // leave behind, GiftReward and then WatchAndGetCoin.
    manager->WatchRewardedAndGift();
    EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::GiftReward);
    manager->WatchRewardedGetCoin();
    EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::WatchAndGetCoin);
}

// The impression is reported although the show fails. No result follows to clear the reason, so it
// stays until another video replaces it.
TEST_F(GameManagerRewardTest, AShowThatFailsIsSwallowedAndStillReported) {
    GameManager* manager = StartWithAds();
    Publisher().ClearEvents();
    Ads().PushShowError("no fill");
    manager->PlayRewardedVideo(RewardReason::OfflineEarningClaim);
    EXPECT_TRUE(engine::Debug::Contains("ShowRewarded"));
    EXPECT_EQ(CustomEvents(), std::vector<std::string>{"rw_OfflineEarningClaim_impression"});
    Frames(2);
    EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::OfflineEarningClaim);  // no result follows
}

TEST_F(GameManagerRewardTest, TheServiceIsAskedForAVideoEverySixtiethFrameAndErrorsKeepTheLastAnswer) {
    GameManager* manager = StartWithAds(false);
    // A baseline, so the counts below measure only the polls made from here on.
    const size_t asked = Ads().CallCount("IsRewardedReady");
    Ads().SetRewardedReady(true);
    while (engine::Time::FrameCount() % 60 != 59) Frames(1);
    // The frame counter now stands just before a multiple of 60. The service has been ready for a
    // while, but the manager still holds the old answer until the next frame polls.
    EXPECT_FALSE(manager->RewardedReady());
    Frames(1);
    EXPECT_TRUE(manager->RewardedReady());
    EXPECT_EQ(Ads().CallCount("IsRewardedReady"), asked + 1);

    Ads().SetRewardedReady(false);
    // The error hits the next poll, at frame 120, which leaves the answer at true. The poll at
    // frame 180 succeeds and brings false. The failed one counts as asked, which makes three.
    Ads().FailNext(1);
    Frames(60);
    EXPECT_TRUE(manager->RewardedReady());  // the failed poll kept the last answer
    Frames(60);
    EXPECT_FALSE(manager->RewardedReady());
    EXPECT_EQ(Ads().CallCount("IsRewardedReady"), asked + 3);
}

// No ads settings are given, so the service never comes up. On a polling frame the manager's
// update then ends before it loads the level, which appears on frame 61.
TEST_F(GameManagerRewardTest, AFirstFrameOnAPollingFrameWithoutAdsWaitsOneFrameForItsLevel) {
    RegisterLevels(1);
    Frames(59);
    GameManager* manager = MakeManager(1);
    Frames(1);  // frame 60: the ads service is not up, so this update stops early
    EXPECT_FALSE(manager->CurrentLevel);
    EXPECT_EQ(Ads().CallCount("IsRewardedReady"), 0u);
    Frames(1);
    EXPECT_TRUE(manager->CurrentLevel);
}

TEST_F(GameManagerRewardTest, TheAdsStartHandsThePublisherUserToTheAppAnalytics) {
    // Called only to create the backend. It must be initialized before the manager starts, so that
    // it can take the user id when the ads service comes up.
    game::AnalyticsBackend::Instance();
    Frames(1);  // the dependency check answers
    ASSERT_TRUE(game::AnalyticsBackend::Instance()->IsInitialized());
    GameManager* manager = StartWithAds();
    // A cast to a reference throws if another implementation is installed, so the test fails here
    // and does not go on with a null pointer.
    auto& appAnalytics = dynamic_cast<engine::HeadlessAppAnalytics&>(engine::Services::AppAnalytics());
    EXPECT_EQ(appAnalytics.UserId(), Publisher().UserId());
    (void)manager;
}

// The error leaves ExtraDough pending without a result. Were the destroyed manager still
// listening, the later finished video would raise the count to 1.
TEST_F(GameManagerRewardTest, ResultsStopReachingADestroyedManager) {
    GameManager* manager = StartWithAds();
    Ads().PushShowError("held back");
    manager->PlayRewardedVideo(RewardReason::ExtraDough);
    engine::Destroy(&manager->GetGameObject());
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), nullptr);

    Ads().PushResult(RewardedResult::Finished);
    Ads().ShowRewarded("late");
    Frames(1);
    EXPECT_EQ(Registry::ExtraDoughCount(), 0);
}

// The stored form is id-value pairs joined by ';'. The empty entry and "idB-x", whose value is no
// number, are dropped, which leaves idA 2 and idC 4.
TEST_F(GameManagerRewardTest, CustomerRecordsAreReadWithTheCatalogueOnlyWhenTheRestaurantIsUsed) {
    RegisterLevels(1);
    Registry::SetCustomerData("idA-2;;idB-x;idC-4");
    Registry::SetCustomerRewardeds("idA-1");
    GameManager* manager = StartManager(1);
    EXPECT_EQ(manager->CustomerLevels, (game::CustomerMap{{"idA", 2}, {"idC", 4}}));
    EXPECT_EQ(manager->CustomerRewardedAdCount, (game::CustomerMap{{"idA", 1}}));

    // Each update writes the whole map back in id order, so the dropped idB disappears from the
    // stored text as well. A value of 0 is kept as an entry.
    manager->UpdateCustomerData("idD", 0);
    manager->UpdateCustomerData("idA", 3);
    EXPECT_EQ(Registry::CustomerData(), "idA-3;idC-4;idD-0");
    manager->UpdateRewardedCount("idA", 2);
    EXPECT_EQ(Registry::CustomerRewardeds(), "idA-2");

    engine::Destroy(&manager->GetGameObject());
    Frames(1);
    // The stored text still holds three customers, so empty maps show that it was not read, and
    // the unchanged text shows that no empty map was written over it.
    GameManager* without = MakeManager(1, [](GameManager& m) { m.UseRestaurant = false; });
    EXPECT_TRUE(without->CustomerLevels.empty());
    EXPECT_TRUE(without->CustomerRewardedAdCount.empty());
    EXPECT_EQ(Registry::CustomerData(), "idA-3;idC-4;idD-0");
}

}  // namespace
