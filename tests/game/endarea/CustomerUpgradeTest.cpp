// Unlocking and levelling the restaurant's customers through their buttons, with coins and with
// rewarded videos from the scripted ads service, in real frames.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessAds.h"
#include "engine/platform/HeadlessHaptics.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "game/core/RewardReason.h"
#include "tests/game/endarea/CustomerTestSupport.h"

namespace {

using customer_testing::CustomerTest;
using game::CustomerBehaviour;
using game::Registry;

// These tests pin the price rule with a table, then drive six customers through the shared fixture
// and check three things together: the coin balance, the stored records and what the customer's UI
// shows. A button press spends coins when the balance covers the price and otherwise plays a
// rewarded video, whose result arrives a frame later and is counted for the customer. The
// fixture's StartScene has to come first, followed by a setup call that hands out prices and
// indices; video presses also need MakeVideoReady, because without coins or a ready video the
// button is masked.
struct PriceCase {
    int32_t basePrice;
    int32_t level;
    int32_t price;
};

// The expected values follow two rules. At level 0 the price is the base itself. From level 1 on
// it is (base + 5000) * (level + 1) / 2, so base 500 at level 2 gives 5500 * 1.5 = 8250. A result
// above 1000 is then cut down to a whole hundred, here 8200, while 999 and -50 stay as they are.
TEST(CustomerPriceTest, FollowsTheBaseBelow1001AndRoundsDownToHundredsAbove) {
    const std::vector<PriceCase> cases{
        {200, 0, 200},
        {200, 1, 5200},
        {200, 2, 7800},
        {200, 3, 10400},
        {200, 4, 13000},
        {1250, 0, 1200},
        {1000, 0, 1000},
        {1001, 0, 1000},
        {999, 0, 999},
        {1099, 0, 1000},
        {500, 2, 8200},
        {0, 0, 0},
        {0, 1, 5000},
        {-50, 0, -50},
        // A product past the range clamps instead of wrapping.
        {std::numeric_limits<int32_t>::max(), 3, 2147483600},
    };
    for (const PriceCase& c : cases)
        EXPECT_EQ(CustomerBehaviour::PriceFor(c.basePrice, c.level), c.price)
            << "base " << c.basePrice << " level " << c.level;
}

// The starting balance is the exact sum of the purchases, 1200 + 5200 + 7800 + 10400 = 24600, so
// any wrong price leaves a remainder or blocks a later press.
TEST_F(CustomerTest, PaidUpgradesCostTheUnlockThenEachLevelsPriceAndKeepTheRecords) {
    StartScene(200 * 6 + 5200 + 7800 + 10400);
    SetupAll(200);
    CustomerBehaviour* first = C(0);
    EXPECT_EQ(first->UpgradePrice(), 200);
    EXPECT_EQ(TextOf(first->m_PriceTexts[0]), "200");
    EXPECT_EQ(TextOf(first->m_PriceTexts[1]), "200");

    std::vector<int32_t> paid;
    int32_t before = Registry::CoinCount();
    UnlockInOrder(6);
    paid.push_back(before - Registry::CoinCount());
    // The sixth unlock opened the level-up offers (the main menu counts as open).
    ASSERT_TRUE(Shown(first->m_Upgrade2UIParent));
    // Reaching a level costs the price of the level being left: going to level 2 takes the level 1
    // price of 5200, and going to level 4 takes the level 3 price of 10400.
    for (int32_t level = 2; level <= 4; ++level) {
        before = Registry::CoinCount();
        ASSERT_TRUE(first->m_Button2->Click()) << "to level " << level;
        Frames(1);
        paid.push_back(before - Registry::CoinCount());
        EXPECT_EQ(first->CustomerLevel(), level);
        EXPECT_EQ(TextOf(first->m_Level2Text), std::to_string(level));
    }
    EXPECT_EQ(paid, (std::vector<int32_t>{6 * 200, 5200, 7800, 10400}));
    EXPECT_EQ(Registry::CoinCount(), 0);
    EXPECT_EQ(gui->TotalMoney(), 0);
    EXPECT_EQ(Registry::CustomerData(), "Bistro01-4;Bistro02-1;Bistro03-1;Bistro04-1;Bistro05-1;Bistro06-1");
    EXPECT_EQ(Registry::CustomerRewardeds(),
              "Bistro01-0;Bistro02-0;Bistro03-0;Bistro04-0;Bistro05-0;Bistro06-0");
    // Customer 5 was the last one unlocked, so the 0 here shows that a level-up also writes this
    // index.
    EXPECT_EQ(Registry::LastOpenedCustomerIndex(), 0);
    // Each level above the first adds 0.2 to the factor applied to the base multiplier, so level 4
    // gives 1.6 and level 1 leaves 1.5 unchanged.
    EXPECT_FLOAT_EQ(first->Multiplier(), 1.5f * 1.6f);
    EXPECT_FLOAT_EQ(C(1)->Multiplier(), 1.5f);
    // Out of coins now: the next level is offered for a video.
    EXPECT_EQ(first->UpgradePrice(), 13000);
    EXPECT_EQ(TextOf(first->m_Price2Text), "0/1");
    EXPECT_TRUE(Shown(first->m_Mask2));
    EXPECT_FALSE(first->m_Button2->IsInteractable());
}

TEST_F(CustomerTest, AnUnlockCostingOverAThousandTakesTheRoundedPrice) {
    StartScene(5000);
    SetupAll(1250);
    EXPECT_EQ(TextOf(C(0)->m_PriceTexts[1]), "1200");
    ASSERT_TRUE(C(0)->m_Button->Click());
    EXPECT_EQ(Registry::CoinCount(), 3800);
    EXPECT_TRUE(C(0)->HasTable());
}

TEST_F(CustomerTest, CustomersUnlockInTableOrderAndAnOutOfOrderPressOnlyShowsThePopup) {
    // With the stored index at 1, customer 2 is the furthest one that may be opened, so pressing
    // customer 3 is out of order although the coins would cover it.
    StartScene(1000, [] { Registry::SetLastOpenedCustomerIndex(1); });
    SetupAll(200);
    int moneyUpdates = 0;
    engine::Connection money = game::EventManager::TotalMoneyUpdatedEvent().Connect([&] { ++moneyUpdates; });

    ASSERT_TRUE(C(3)->m_Button->Click());
    EXPECT_TRUE(popup->IsActiveSelf());
    EXPECT_FALSE(C(3)->HasTable());
    EXPECT_EQ(Registry::CoinCount(), 1000);
    EXPECT_EQ(Registry::CustomerData(), "");
    EXPECT_EQ(Registry::LastOpenedCustomerIndex(), 1);
    EXPECT_EQ(moneyUpdates, 0);

    // The popup is closed by hand so that the check after the next press can tell whether that
    // press raised it again.
    popup->SetActive(false);
    ASSERT_TRUE(C(2)->m_Button->Click());
    EXPECT_FALSE(popup->IsActiveSelf());
    EXPECT_TRUE(C(2)->HasTable());
    EXPECT_EQ(Registry::CoinCount(), 800);
    EXPECT_EQ(Registry::LastOpenedCustomerIndex(), 2);
    // The next one along is open now; the one before the last opened never was closed.
    ASSERT_TRUE(C(3)->m_Button->Click());
    EXPECT_TRUE(C(3)->HasTable());
    ASSERT_TRUE(C(0)->m_Button->Click());
    EXPECT_TRUE(C(0)->HasTable());
    EXPECT_FALSE(popup->IsActiveSelf());
    // The index holds the customer opened most recently, not the highest one: it falls from 3 to 0
    // here.
    EXPECT_EQ(Registry::LastOpenedCustomerIndex(), 0);
}

TEST_F(CustomerTest, AnOutOfOrderPressShortOfCoinsStartsNoVideo) {
    StartScene(0);
    SetupAll(200);
    // A ready video keeps the button interactable without coins, so the press gets through and it
    // is the table order that stops it.
    MakeVideoReady();
    ASSERT_TRUE(C(2)->m_Button->Click());
    EXPECT_TRUE(popup->IsActiveSelf());
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 0u);
    EXPECT_EQ(Registry::LockedCustomerId(), "");
}

TEST_F(CustomerTest, AThreeVideoCustomerCountsEachVideoAndLevelsUpOnTheThird) {
    StartScene(0, [] { Registry::SetVibrationEnabled(true); });
    SetupAll(200, 1.5f, 3);
    CustomerBehaviour* first = C(0);
    EXPECT_EQ(TextOf(first->m_PriceTexts[0]), "0/3");
    EXPECT_TRUE(Shown(first->m_VideoParent));
    EXPECT_FALSE(Shown(first->m_PriceParent));
    EXPECT_TRUE(Shown(first->m_Mask)) << "no coins and no video";
    EXPECT_FALSE(first->m_Button->Click());

    MakeVideoReady();
    EXPECT_FALSE(Shown(first->m_Mask));
    EXPECT_TRUE(first->m_Button->IsInteractable());
    auto& haptics = dynamic_cast<engine::HeadlessHaptics&>(engine::Services::Haptics());

    for (int watched = 1; watched <= 2; ++watched) {
        WatchVideoFor(0);
        // The id of the customer who asked for the video is kept in the registry, which ties the
        // reward to that customer when the result comes in.
        EXPECT_EQ(Registry::LockedCustomerId(), "Bistro01");
        EXPECT_EQ(first->WatchedRewardedCount(), watched);
        EXPECT_EQ(TextOf(first->m_PriceTexts[0]), std::to_string(watched) + "/3");
        EXPECT_EQ(Registry::CustomerRewardeds(), "Bistro01-" + std::to_string(watched));
        EXPECT_FALSE(first->HasTable());
        // The customer pulses to 1.2 and back.
        Frames(10);
        EXPECT_GT(first->GetTransform().GetLocalScale().x, 1.05f) << "video " << watched;
        Frames(30);
        EXPECT_FLOAT_EQ(first->GetTransform().GetLocalScale().x, 1.0f) << "video " << watched;
    }
    // The first two videos only raise the count. The heavy haptic belongs to the level-up, so it
    // must still be missing here.
    EXPECT_TRUE(haptics.Played().empty());
    WatchVideoFor(0);
    EXPECT_TRUE(first->HasTable());
    // Levelling up sets the count back to zero, in memory and in the stored record, so the next
    // level starts from no videos watched.
    EXPECT_EQ(first->WatchedRewardedCount(), 0);
    EXPECT_EQ(Registry::CustomerData(), "Bistro01-1");
    EXPECT_EQ(Registry::CustomerRewardeds(), "Bistro01-0");
    EXPECT_EQ(Registry::LastOpenedCustomerIndex(), 0);
    EXPECT_EQ(Registry::CoinCount(), 0) << "videos cost no coins";
    EXPECT_FALSE(Shown(first->m_UpgradeUIParent));
    EXPECT_TRUE(Shown(first->m_PropParent));
    EXPECT_EQ(haptics.Played(), std::vector<engine::HapticPreset>{engine::HapticPreset::HeavyImpact});
    // Nobody else counted those videos.
    for (int32_t i = 1; i < 6; ++i) EXPECT_EQ(C(i)->WatchedRewardedCount(), 0) << i;
}

TEST_F(CustomerTest, AFailedOrSkippedVideoCountsNothing) {
    StartScene(0);
    // Two videos are required so that a wrongly counted one would show as 1. With a single video
    // it would level the customer up and reset the count to 0, which the check below could not
    // tell apart.
    SetupAll(200, 1.5f, 2);
    MakeVideoReady();
    for (engine::RewardedResult result : {engine::RewardedResult::Failed, engine::RewardedResult::Skipped}) {
        Ads().PushResult(result);
        ASSERT_TRUE(C(0)->m_Button->Click());
        Frames(1);
        EXPECT_EQ(C(0)->WatchedRewardedCount(), 0);
    }
    EXPECT_EQ(Registry::CustomerRewardeds(), "");
}

TEST_F(CustomerTest, AVideoRewardForACustomerNotInTheLevelChangesNoCustomer) {
    StartScene(0);
    SetupAll(200);
    MakeVideoReady();
    Registry::SetLockedCustomerId("Bistro99");
    Ads().PushResult(engine::RewardedResult::Finished);
    // The video is started on the manager directly, since pressing a customer's button would
    // replace the unknown id with that customer's own.
    manager->PlayRewardedVideo(game::RewardReason::CustomerUpgrade);
    Frames(1);
    EXPECT_EQ(manager->CurrentRewardReason(), game::RewardReason::None) << "the reward was granted";
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(C(i)->WatchedRewardedCount(), 0) << i;
        EXPECT_FALSE(C(i)->HasTable()) << i;
    }
    EXPECT_EQ(Registry::CustomerRewardeds(), "");
    EXPECT_EQ(Registry::CustomerData(), "");
}

TEST_F(CustomerTest, StoredRecordsAreLoadedWhenTheCustomersAreSetUp) {
    StartScene(0, [] {
        Registry::SetCustomerData("Bistro02-3;Bistro03-1");
        Registry::SetCustomerRewardeds("Bistro01-2");
    });
    SetupAllPlain();
    EXPECT_FALSE(C(0)->HasTable());
    EXPECT_EQ(C(0)->WatchedRewardedCount(), 2);
    // The stored count is shown as loaded and not capped at the required number, hence 2 of 1.
    EXPECT_EQ(TextOf(C(0)->m_PriceTexts[0]), "2/1");
    EXPECT_EQ(C(1)->CustomerLevel(), 3);
    EXPECT_EQ(C(1)->UpgradePrice(), 11000) << "twice the 500 base plus 5000";
    // The first 1.4 is this customer's own multiplier and the second is the level 3 factor, 1 + 2
    // * 0.2.
    EXPECT_FLOAT_EQ(C(1)->Multiplier(), 1.4f * 1.4f);
    EXPECT_TRUE(C(2)->HasTable());
    EXPECT_FLOAT_EQ(C(2)->Multiplier(), 1.6f);
    EXPECT_EQ(TextOf(C(1)->m_Level2Text), "3");
}

TEST_F(CustomerTest, WithoutAGameManagerAnUpgradeIsRefusedAndNothingIsTaken) {
    StartScene(1000);
    SetupAll(200);
    engine::Destroy(&manager->GetGameObject());
    Frames(1);
    ASSERT_EQ(game::GameManager::Instance(), nullptr);
    C(0)->Upgrade();
    EXPECT_FALSE(C(0)->HasTable());
    EXPECT_EQ(Registry::CoinCount(), 1000);
}

TEST_F(CustomerTest, AnIdentifierThatCannotBeStoredIsRefusedBeforeAnyCoinIsTaken) {
    StartScene(1000);
    // The records join id and value with a dash and entries with a semicolon, so an id containing
    // either could not be read back unambiguously.
    for (const char* id : {"", "Bad-Id", "Bad;Id"}) {
        // Clearing the log on each pass makes sure the error found below was raised for this id
        // and not for an earlier one.
        engine::Debug::ClearLines();
        C(0)->m_UniqueID = id;
        SetupAll(200);
        C(0)->Upgrade();
        EXPECT_FALSE(C(0)->HasTable()) << "'" << id << "'";
        EXPECT_EQ(Registry::CoinCount(), 1000) << "'" << id << "'";
        EXPECT_TRUE(LogHasError("could not be kept")) << "'" << id << "'";
    }
    EXPECT_EQ(Registry::CustomerData(), "");
}

}  // namespace
