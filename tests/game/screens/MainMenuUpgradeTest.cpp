// The menu upgrades in the booted game: prices and levels on the buttons, buying with coins or a
// rewarded video, the video-readiness rule and the extra-dough cap.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/AdsService.h"
#include "game/core/Registry.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/MainMenuSceneFixture.h"

namespace main_menu_testing {
namespace {

using Settings = game::MainMenuPanel::ButtonSettings;

// Drives the two menu upgrades from the tap to the stored result. Each test stores coins and
// remote settings, boots into the main menu, taps the buttons through the event system and then
// compares the registry, the food stack and the button texts. A purchase goes either straight
// through the coin balance or through a rewarded video whose reason is kept in the game manager
// until the result arrives. Stored values and remote settings have to be in place before the boot,
// while the simulated video can only be switched on afterwards, when the manager exists.
class MainMenuUpgradeTest : public MainMenuSceneTest {
protected:
    // Upgrades on, `coins` stored, a rewarded video ready from the first menu frame on.
    void StartWithUpgrades(int32_t coins, nlohmann::json extra = nlohmann::json::object()) {
        game::Registry::SetCoinCount(coins);
        game::Registry::Save();
        extra["menuUpgradesActive"] = 1;
        Remote(extra);
        StartGame();
        // Readiness is picked up by the menu during a frame, so without the frame that follows the
        // buttons would still be closed.
        manager->SimulatedRewardVideoReady = true;
        Frames(1);
    }

    // Tests compare this size before and after a purchase, so they don't depend on how many foods
    // the player starts with.
    size_t Stack() const { return manager->PlayerBehaviour->FoodBehaviours().size(); }

    // Price or video, as the button shows it.
    static std::string Offer(const Settings& button) {
        const bool price = Shown(button.PriceParent.Get());
        const bool video = Shown(button.VideoParent.Get());
        // Exactly one of the two must be visible. Otherwise the returned text matches no expected
        // offer, and the failing comparison tells which way it went wrong.
        if (price == video) return "price and video both " + std::string(price ? "shown" : "hidden");
        return price ? TextOf(button.PriceText) : "video";
    }
};

// The balance sits exactly on the boundary: 100 coins against a price of 100 must count as
// affordable and leave 0.
TEST_F(MainMenuUpgradeTest, ABalanceEqualToThePriceBuysTheExtraDoughAtOnce) {
    StartWithUpgrades(100);
    const Settings& dough = menu->m_ExtraDoughButton;
    const Settings& offline = menu->m_OfflineEarningButton;
    ASSERT_TRUE(Shown(dough.Button.Get()) && Shown(offline.Button.Get()));
    // The dough button shows the stored level as it is and the next one with a plus sign.
    EXPECT_EQ(TextOf(dough.CurrentLevel), "0");
    EXPECT_EQ(TextOf(dough.NextLevel), "+1");
    EXPECT_EQ(Offer(dough), "100");
    // The offline upgrade counts its levels from 1 and costs more than the balance.
    EXPECT_EQ(TextOf(offline.CurrentLevel), "1");
    EXPECT_EQ(TextOf(offline.NextLevel), "2");
    EXPECT_EQ(Offer(offline), "video");
    EXPECT_FALSE(Shown(dough.DisableSprite.Get()));
    EXPECT_TRUE(dough.Button->IsInteractable() && offline.Button->IsInteractable());

    const size_t before = Stack();
    Press(dough.Button.Get());
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(game::Registry::CoinCount(), 0);
    EXPECT_EQ(gui->TotalMoney(), 0);
    EXPECT_EQ(game::Registry::ExtraDoughLevel(), 1);
    EXPECT_EQ(game::Registry::ExtraDoughCount(), 1);
    EXPECT_EQ(Stack(), before + 1);
    // No reason is set, which shows that the coins paid and no video was requested.
    EXPECT_EQ(manager->CurrentRewardReason(), game::RewardReason::None);
    // The spent balance refreshed the buttons: the next level costs 150 and is offered for a video.
    EXPECT_EQ(TextOf(dough.CurrentLevel), "1");
    EXPECT_EQ(TextOf(dough.NextLevel), "+2");
    EXPECT_EQ(Offer(dough), "video");
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// The configured prices arrive as strings. With 20 coins both upgrades are affordable at first,
// and buying the offline one for 20 leaves too little for either: its next level costs 20 + 7 = 27
// and the dough still 10.
TEST_F(MainMenuUpgradeTest, ConfiguredPricesApplyAndAnUnaffordableTapAsksForTheMatchingVideo) {
    StartWithUpgrades(20, {{"menuUpgradeConfig",
                            {{"DoughPrice", "10"},
                             {"DoughPriceAddition", "5"},
                             {"OfflineEarningPrice", "20"},
                             {"OfflineEarningPriceAddition", "7"}}}});
    const Settings& dough = menu->m_ExtraDoughButton;
    const Settings& offline = menu->m_OfflineEarningButton;
    EXPECT_EQ(Offer(dough), "10");
    EXPECT_EQ(Offer(offline), "20");

    Press(offline.Button.Get());
    EXPECT_EQ(game::Registry::OfflineEarningLevel(), 1);
    EXPECT_EQ(game::Registry::CoinCount(), 0);
    EXPECT_EQ(TextOf(offline.CurrentLevel), "2");
    EXPECT_EQ(TextOf(offline.NextLevel), "3");
    EXPECT_EQ(Offer(offline), "video");
    // Spending on one upgrade must refresh the other button too, as both draw on the same balance.
    EXPECT_EQ(Offer(dough), "video");

    // Short of coins, the tap buys nothing and starts a video; its reward refreshes the button.
    Press(offline.Button.Get());
    EXPECT_EQ(game::Registry::OfflineEarningLevel(), 1);
    EXPECT_EQ(manager->CurrentRewardReason(), game::RewardReason::OfflineEarningUpgrade);
    // Reports the finished video directly to the manager, which picks the upgrade to grant by the
    // current reward reason.
    manager->OnRewardResult(engine::RewardedResult::Finished);
    EXPECT_EQ(game::Registry::OfflineEarningLevel(), 2);
    EXPECT_EQ(TextOf(offline.CurrentLevel), "3");

    const size_t before = Stack();
    Press(dough.Button.Get());
    // The tap alone grants nothing; the level and the stack change only once the finished result
    // is reported.
    EXPECT_EQ(game::Registry::ExtraDoughLevel(), 0);
    EXPECT_EQ(manager->CurrentRewardReason(), game::RewardReason::ExtraDough);
    manager->OnRewardResult(engine::RewardedResult::Finished);
    EXPECT_EQ(game::Registry::ExtraDoughLevel(), 1);
    EXPECT_EQ(Stack(), before + 1);
    EXPECT_EQ(TextOf(dough.NextLevel), "+2");
    EXPECT_EQ(game::Registry::CoinCount(), 0);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// Readiness gates coin purchases as well: 1000 coins cover both 100 and 200, and the prices stay
// visible, yet the buttons are disabled.
TEST_F(MainMenuUpgradeTest, WithoutAReadyVideoNeitherButtonRespondsEvenWhenAffordable) {
    game::Registry::SetCoinCount(1000);
    game::Registry::Save();
    Remote({{"menuUpgradesActive", 1}});
    StartGame();
    Frames(2);
    const Settings& dough = menu->m_ExtraDoughButton;
    const Settings& offline = menu->m_OfflineEarningButton;
    EXPECT_EQ(Offer(dough), "100");
    EXPECT_EQ(Offer(offline), "200");
    for (const Settings* button : {&dough, &offline}) {
        EXPECT_FALSE(button->Button->IsInteractable());
        EXPECT_TRUE(Shown(button->DisableSprite.Get()));
    }
    // The taps land on the buttons, so they do not start the level either.
    Press(dough.Button.Get());
    Press(offline.Button.Get());
    EXPECT_EQ(game::Registry::CoinCount(), 1000);
    EXPECT_EQ(game::Registry::ExtraDoughLevel(), 0);
    EXPECT_EQ(game::Registry::OfflineEarningLevel(), 0);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);

    // A video becoming ready opens both on the next frame, and going away closes them again.
    manager->SimulatedRewardVideoReady = true;
    Frames(1);
    EXPECT_TRUE(menu->RewardedReadySeen());
    for (const Settings* button : {&dough, &offline}) {
        EXPECT_TRUE(button->Button->IsInteractable());
        EXPECT_FALSE(Shown(button->DisableSprite.Get()));
    }
    Press(offline.Button.Get());
    EXPECT_EQ(game::Registry::OfflineEarningLevel(), 1);
    // The offline upgrade costs 200 at level 0, so 1000 - 200 = 800 remain.
    EXPECT_EQ(game::Registry::CoinCount(), 800);
    manager->SimulatedRewardVideoReady = false;
    Frames(1);
    EXPECT_FALSE(dough.Button->IsInteractable());
    EXPECT_FALSE(offline.Button->IsInteractable());
}

// The level is both the stored upgrade level and the cap expected under the given remote settings;
// the name becomes the test's suffix.
struct CapCase {
    const char* name;
    nlohmann::json remote;
    int32_t level;
};

class MainMenuCapTest : public MainMenuUpgradeTest, public testing::WithParamInterface<CapCase> {};

TEST_P(MainMenuCapTest, AtTheCapTheButtonReadsMaxedTwiceAndATapDoesNothing) {
    game::Registry::SetExtraDoughLevel(GetParam().level);
    game::Registry::SetExtraDoughCount(GetParam().level);
    // Coins and a ready video are both provided, so only the cap can stop the purchase: even level
    // 15 would cost just 100 + 50 * 15 * 4 = 3100.
    StartWithUpgrades(100000, GetParam().remote);
    const Settings& dough = menu->m_ExtraDoughButton;
    // Sizes are read while the button is maxed, since the maxed texts use fixed sizes of their
    // own.
    const float levelSize = dough.NextLevel->GetFontSize();
    const float priceSize = dough.PriceText->GetFontSize();
    EXPECT_EQ(TextOf(dough.CurrentLevel), std::to_string(GetParam().level));
    EXPECT_EQ(TextOf(dough.NextLevel), "MAXED");
    EXPECT_FLOAT_EQ(levelSize, 25.0f);
    EXPECT_EQ(Offer(dough), "MAXED");
    EXPECT_FLOAT_EQ(priceSize, 50.0f);

    const size_t before = Stack();
    Press(dough.Button.Get());
    EXPECT_EQ(game::Registry::ExtraDoughLevel(), GetParam().level);
    EXPECT_EQ(game::Registry::ExtraDoughCount(), GetParam().level);
    EXPECT_EQ(game::Registry::CoinCount(), 100000);
    EXPECT_EQ(Stack(), before);
    EXPECT_EQ(manager->CurrentRewardReason(), game::RewardReason::None);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);

    // One level below the cap, the next showing offers it again in the layout's own sizes.
    game::Registry::SetExtraDoughLevel(GetParam().level - 1);
    // Hiding and showing the menu makes it read the lowered level. The stored dough count stays at
    // the cap, so the offer must follow the level, not the count.
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    EXPECT_EQ(TextOf(dough.NextLevel), "+" + std::to_string(GetParam().level));
    EXPECT_GT(dough.NextLevel->GetFontSize(), 25.0f);
    // For the default cap this is level 14 at 100 + 50 * 14 * 3 = 2200, for the remote one level 2
    // at 200.
    EXPECT_EQ(Offer(dough), std::to_string(game::MainMenuPanel::UpgradePrice(100, 50, GetParam().level - 1)));
    EXPECT_NE(dough.PriceText->GetFontSize(), 50.0f);
}

// Without a remote value the cap is 15; the second case lowers it to 3.
INSTANTIATE_TEST_SUITE_P(Caps, MainMenuCapTest,
                         testing::Values(CapCase{"Default", nlohmann::json::object(), 15},
                                         CapCase{"Remote", {{"maximumExtraDoughCount", 3}}, 3}),
                         [](const testing::TestParamInfo<CapCase>& info) { return info.param.name; });

class MainMenuUpgradesOffTest : public MainMenuUpgradeTest,
                                public testing::WithParamInterface<nlohmann::json> {};

// Coins and a ready video are provided here too, which leaves the switch as the only reason for
// nothing to happen.
TEST_P(MainMenuUpgradesOffTest, TheButtonsStayHiddenAndBuyingDoesNothing) {
    game::Registry::SetCoinCount(5000);
    game::Registry::Save();
    Remote(GetParam());
    StartGame();
    manager->SimulatedRewardVideoReady = true;
    Frames(1);
    const Settings& dough = menu->m_ExtraDoughButton;
    const Settings& offline = menu->m_OfflineEarningButton;
    EXPECT_FALSE(Shown(dough.Button.Get()));
    EXPECT_FALSE(Shown(offline.Button.Get()));
    const std::string levelBefore = TextOf(dough.CurrentLevel);
    // A changed level would show up in the text if the update still wrote to the hidden button. It
    // is put back to 0 below so that the later check can detect a purchase.
    game::Registry::SetExtraDoughLevel(4);
    menu->UpdateButtons();
    EXPECT_EQ(TextOf(dough.CurrentLevel), levelBefore);
    EXPECT_FALSE(Shown(dough.Button.Get()));
    game::Registry::SetExtraDoughLevel(0);

    // The handlers are called directly because a hidden button gets no taps; they must check the
    // switch themselves.
    menu->ExtraDoughButton();
    menu->OfflineEarningButton();
    EXPECT_EQ(game::Registry::CoinCount(), 5000);
    EXPECT_EQ(game::Registry::ExtraDoughLevel(), 0);
    EXPECT_EQ(game::Registry::OfflineEarningLevel(), 0);
    EXPECT_EQ(manager->CurrentRewardReason(), game::RewardReason::None);
    // Where the button would be, the start area takes the tap.
    Press(dough.Button.Get());
    EXPECT_EQ(manager->GameState(), game::GameState::Playing);
}

// A setting that was never delivered and an explicit 0 both mean that upgrades are off.
INSTANTIATE_TEST_SUITE_P(Settings, MainMenuUpgradesOffTest,
                         testing::Values(nlohmann::json::object(),
                                         nlohmann::json{{"menuUpgradesActive", 0}}));

}  // namespace
}  // namespace main_menu_testing
