// The chest-opening view in the booted "Game" scene, reached by passing level 5 with items left
// to win: the choices, the gift video, the opening, and leaving by equip or next.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/screens/ShopElementContainer.h"
#include "game/screens/ShopPanel.h"
#include "game/shop/Chest.h"
#include "game/shop/ShopFilter.h"
#include "tests/game/screens/LevelPassedSceneSupport.h"

namespace level_passed_testing {
namespace {

using content::LevelPassedScreen;

// 0.625 is five eighths and exact in a float, so the colours can be compared with plain equality.
constexpr glm::vec4 kGrey{0.625f, 0.625f, 0.625f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// Plays through the end of a level for real instead of opening the chest view directly, so each
// test starts from the state a player would reach. Call EnterChestView first; the other helpers
// rely on the view being open.
class ChestOpenLevelPassedPanelTest : public LevelPassedSceneTest {
protected:
    // Level 5 passed, the plain earnings taken; the chest view has just opened.
    void EnterChestView(bool videoReady = false) {
        StartGame(5);
        // Set before the level is passed, because the panel decides on opening whether the plain
        // get button has to wait.
        manager->SimulatedRewardVideoReady = videoReady;
        PassLevel();
        // With a video ready the get button is held back for 1.5 s by default, so the click needs
        // 1.55 s; without one it is there at once.
        Wait(videoReady ? 1.55f : 0.0f);
        ASSERT_TRUE(Named(LevelPassedScreen::GetButton).GetComponent<engine::Button>()->Click());
        // The flight lands 1.1 s later; the view opens in that frame.
        for (int i = 0; i < 90 && panel->State() != State::ChestOpen; ++i) Frames(1);
        ASSERT_EQ(panel->State(), State::ChestOpen);
        ASSERT_TRUE(chestView->GetGameObject().IsActiveSelf());
        levelsLoaded = 0;
        // Connected only now, so the load of level 5 itself is not counted and a test sees just
        // the loads caused by leaving the view.
        levelLoaded = game::EventManager::LevelLoadedEvent().Connect(
            [this](engine::Ref<game::Level>) { ++levelsLoaded; });
    }

    // The gift video, finished.
    void WatchGift() {
        // Queued before the click, so that the outcome is waiting when the video is shown.
        Ads().PushResult(engine::RewardedResult::Finished);
        ASSERT_TRUE(chestView->OpenButton->Click());
        Frames(2);
    }

    // Compares all four buttons at once, so one that is shown by mistake fails the test as surely
    // as one that is missing.
    bool Choices(bool open, bool loseIt, bool equip, bool next) const {
        return Shown(chestView->OpenButton) == open && Shown(chestView->LoseItButton) == loseIt &&
               Shown(chestView->EquipButton) == equip && Shown(chestView->NextButton) == next;
    }

    int levelsLoaded = 0;
    engine::Connection levelLoaded;
};

TEST_F(ChestOpenLevelPassedPanelTest, TheChestShakesAndOffersItsChoicesTwoSecondsAfterEntry) {
    EnterChestView();
    game::Chest* chest = chestView->CurrentChest();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetGameObject().GetParent(), chestView->ChestParent.Get());
    EXPECT_TRUE(chest->ProgressAnimation.IsPlaying());
    EXPECT_TRUE(Choices(false, false, false, false));
    EXPECT_FALSE(Shown(chestView->ProgressBar.Get()));
    EXPECT_FALSE(Shown(chestView->PercentageText));
    // 1.9 s and then 0.15 s more give 2.05 s, which brackets the two-second mark from both sides.
    Wait(1.9f);
    EXPECT_TRUE(Choices(false, false, false, false));
    Wait(0.15f);
    EXPECT_TRUE(Choices(true, true, false, false));
    EXPECT_TRUE(chest->ShakeAnimation.IsPlaying());
    EXPECT_EQ(chestView->PercentageText->GetText(), "%100");
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(ChestOpenLevelPassedPanelTest, WithoutAVideoTheOpenButtonIsGreyUntilOneBecomesReady) {
    EnterChestView(false);
    Wait(2.1f);
    EXPECT_EQ(chestView->m_AdIcon->GetColor(), kGrey);
    EXPECT_EQ(chestView->m_OpenText->GetColor(), kGrey);
    // A refused click returns false, and the call count confirms that no video was asked for
    // behind it.
    EXPECT_FALSE(chestView->OpenButton->Click());
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 0u);
    EXPECT_FALSE(chestView->IsOpenButtonPulsing());

    manager->SimulatedRewardVideoReady = true;
    // One frame is enough, because the view looks at the video's availability while it is open and
    // not just on entry.
    Frames(1);
    EXPECT_EQ(chestView->m_AdIcon->GetColor(), kWhite);
    EXPECT_EQ(chestView->m_OpenText->GetColor(), kWhite);
    EXPECT_TRUE(chestView->m_OpenButton->IsInteractable());
    EXPECT_FALSE(chestView->IsOpenButtonPulsing()) << "the pulse starts only with the next entry";
}

TEST_F(ChestOpenLevelPassedPanelTest, LosingItTwiceMovesTheGameOnOnce) {
    EnterChestView();
    Wait(2.1f);
    ASSERT_TRUE(chestView->LoseItButton->Click());
    // Calls the handler directly, as the button may no longer accept a click. The second call must
    // not load another level: the count stays 1 and the level goes from 5 to 6, not 7.
    chestView->LoseItClick();
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(levelsLoaded, 1);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 6);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(ChestOpenLevelPassedPanelTest, AFailedGiftVideoLeavesTheChoicesAsTheyWere) {
    EnterChestView(true);
    Wait(2.1f);
    EXPECT_TRUE(chestView->IsOpenButtonPulsing());
    Ads().PushResult(engine::RewardedResult::Failed);
    ASSERT_TRUE(chestView->OpenButton->Click());
    Frames(3);
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 1u);
    EXPECT_TRUE(Choices(true, true, false, false));
    // Input has to come back after a failure, or the player would be stuck with two visible but
    // dead buttons.
    EXPECT_FALSE(chestView->InputDisabled());
    EXPECT_EQ(chestView->Reward(), nullptr);
    EXPECT_EQ(manager->LastReceivedGift(), nullptr);
}

TEST_F(ChestOpenLevelPassedPanelTest, WithNothingLeftToWinAFinishedVideoOpensNothingAndLoseItStillWorks) {
    EnterChestView(true);
    Wait(2.1f);
    // Done after entry, since the chest view is reached only while something is left to win. The
    // video then finishes with no gift to hand out.
    OwnEverything();
    WatchGift();
    EXPECT_EQ(manager->LastReceivedGift(), nullptr);
    EXPECT_EQ(chestView->Reward(), nullptr);
    EXPECT_TRUE(Choices(true, true, false, false));
    ASSERT_TRUE(chestView->LoseItButton->Click());
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
}

TEST_F(ChestOpenLevelPassedPanelTest, TheGiftRisesOnItsPedestalAndASecondOpeningIsIgnored) {
    EnterChestView(true);
    Wait(2.1f);
    WatchGift();
    const game::ShopItemPtr gift = manager->LastReceivedGift();
    ASSERT_NE(gift, nullptr);
    // Ownership is granted when the video finishes, before the opening animation has played, so
    // leaving early cannot lose the gift.
    EXPECT_TRUE(game::ShopManager::Instance()->IsOwned(gift->UniqueName));
    engine::GameObject* reward = chestView->Reward();
    ASSERT_NE(reward, nullptr);
    game::Chest* chest = chestView->CurrentChest();
    ASSERT_NE(chest, nullptr);
    // The reward starts out inside the chest and moves to a pedestal of the view later, which lets
    // it outlive the chest.
    EXPECT_EQ(reward->GetParent(), chest->RewardParent.Get());
    EXPECT_EQ(reward->GetLayer(), 10);
    EXPECT_TRUE(chest->OpenAnimation.IsPlaying());
    EXPECT_FALSE(chest->ShakeAnimation.IsPlaying());
    EXPECT_TRUE(chestView->InputDisabled());
    EXPECT_FALSE(chestView->IsOpenButtonPulsing());
    // Stopping the pulse must also restore the scale, or the button would keep whatever size it
    // had in that frame.
    EXPECT_EQ(chestView->OpenButton->GetTransform().GetLocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(Choices(false, false, false, false));

    // Bypasses the hidden button to reach the guard in the method itself. The same pointer
    // afterwards shows that the first reward was neither replaced nor rebuilt.
    chestView->OpenChest(*gift);
    EXPECT_EQ(chestView->Reward(), reward) << "a second opening makes no second reward";

    Wait(1.5f);
    EXPECT_FALSE(chest->OpenAnimation.IsPlaying());
    // Each category has its own pedestal; a Donut gift, for example, ends under DonutParent. The
    // last branch takes whatever is left, so a new category would be expected on the pizza
    // pedestal until it is added here.
    engine::GameObject* pedestal =
        gift->ItemCategory == game::ShopItemCategory::Hand     ? chestView->HandParent.Get()
        : gift->ItemCategory == game::ShopItemCategory::Shovel ? chestView->ShovelParent.Get()
        : gift->ItemCategory == game::ShopItemCategory::Hotdog ? chestView->HotdogParent.Get()
        : gift->ItemCategory == game::ShopItemCategory::Donut  ? chestView->DonutParent.Get()
                                                               : chestView->PizzaParent.Get();
    EXPECT_EQ(reward->GetParent(), pedestal);
    EXPECT_TRUE(Choices(false, false, true, true));
    EXPECT_TRUE(chestView->IsRewardTurning());
    Wait(2.1f);
    // Height is local to the pedestal, so zero means that the rise has ended exactly on it.
    EXPECT_NEAR(reward->GetTransform().GetLocalPosition().y, 0.0f, 1e-4f) << "the gift has settled";
    EXPECT_EQ(chestView->CurrentChest(), nullptr) << "the chest sank and is gone";
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(ChestOpenLevelPassedPanelTest, EquippingOpensTheShopOnTheGiftAndTheGameMovesOnWhenItCloses) {
    EnterChestView(true);
    Wait(2.1f);
    WatchGift();
    // Gives the opening time to finish; the equip button appears only after it.
    Wait(1.6f);
    const game::ShopItemPtr gift = manager->LastReceivedGift();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(chestView->EquipButton->Click());
    game::ShopManager* shop = game::ShopManager::Instance();
    EXPECT_TRUE(shop->IsEquipped(gift->UniqueName));
    EXPECT_TRUE(shop->IsShopOpen());
    EXPECT_FALSE(chestView->IsRewardTurning());
    const game::ShopPanel* shopPanel = gui->ShopPanel.Get();
    ASSERT_NE(shopPanel, nullptr);
    const game::ShopElementContainer* grid = shopPanel->ElementContainer.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->SelectedShopItem(), gift);
    const game::ShopFilter* tab = shopPanel->ActiveFilter();
    ASSERT_NE(tab, nullptr);
    const auto& items = tab->GetItems();
    const auto at = std::find(items.begin(), items.end(), gift);
    // Must hold before the index is worked out below, as a distance to end() would name no real
    // item.
    ASSERT_NE(at, items.end()) << "the open tab holds the gift";
    ASSERT_TRUE(game::ShopElementContainer::PageItemCount().has_value());
    // Integer division turns the position into a page counted from zero: with six items a page,
    // position 7 gives page 1.
    EXPECT_EQ(grid->CurrentPage(), int(at - items.begin()) / *game::ShopElementContainer::PageItemCount());

    // Equipping alone must not leave the level-passed state; closing the shop is what moves the
    // game on, and exactly one level is loaded.
    Wait(1.0f);
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed) << "waits for the shop to close";
    gui->CloseShop();
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(levelsLoaded, 1);
    EXPECT_TRUE(shop->IsOwned(gift->UniqueName));
}

TEST_F(ChestOpenLevelPassedPanelTest, LeavingWithNextKeepsTheGift) {
    EnterChestView(true);
    Wait(2.1f);
    WatchGift();
    Wait(1.6f);
    const game::ShopItemPtr gift = manager->LastReceivedGift();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(chestView->NextButton->Click());
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_FALSE(game::ShopManager::Instance()->IsShopOpen());
    EXPECT_TRUE(game::ShopManager::Instance()->IsOwned(gift->UniqueName));
    // Checked in the registry as well as in the shop manager, so the gift is recorded in the
    // player's data too.
    EXPECT_TRUE(game::Registry::IsOwnedAccessory(gift->UniqueName));
    EXPECT_FALSE(chestView->IsRewardTurning());
}

}  // namespace
}  // namespace level_passed_testing
