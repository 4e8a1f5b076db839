// The level-passed flow in the booted "Game" scene: the main view's chest and next-food bars, the
// way on from the coin flight (next level, chest view or chest popup) and the shop over it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Registry.h"
#include "tests/game/screens/LevelPassedSceneSupport.h"

namespace level_passed_testing {
namespace {

using content::LevelPassedScreen;

// A tap on the plain get button pays and starts the flight whose landing moves the flow on 1.1 s
// later.
class LevelPassedFlowTest : public LevelPassedSceneTest {
protected:
    // The origin is the bottom left, as Tap expects. If the layout moves the button away from this
    // pixel, the WaitingForReward check in GetAndLand is the one that fails.
    static constexpr glm::vec2 kGetButton{540.0f, 355.0f};

    // Tap runs one frame and the wait 72 more, just past the 1.1 s landing, so callers see the
    // state right after the flow has moved on. A failed ASSERT here leaves only this helper; the
    // test body still runs on.
    void GetAndLand() {
        ASSERT_TRUE(Shown(claim->m_GetButton.Get()));
        // Both amounts are read before the tap because the total is raised by the tap itself, not
        // by the landing coins.
        const int32_t coins = gui->TotalMoney();
        const int32_t earnings = runner->EndMoney();
        Tap(kGetButton);
        ASSERT_TRUE(manager->WaitingForReward) << "the tap reached the get button";
        EXPECT_EQ(gui->TotalMoney(), coins + earnings);
        Wait(1.2f);
    }

    engine::Text* MainChestText() const { return mainView->ChestPercentageText.Get(); }
};

// Chest texts carry the percent sign in front. With the first chest at level 5, passing level 4
// moves the bar from 3/5, "%60", to 4/5, "%80".
struct ChestBarCase {
    int32_t level;
    const char* before;
    const char* after;
    bool glow;
};

class LevelPassedChestBarTest : public LevelPassedFlowTest,
                                public testing::WithParamInterface<ChestBarCase> {};

TEST_P(LevelPassedChestBarTest, TheMainBarMovesFromTheLevelBeforeToTheLevelJustPassed) {
    const ChestBarCase c = GetParam();
    StartGame(c.level);
    PassLevel();
    // The comparison is exact, down to the two spaces that end the caption.
    EXPECT_EQ(panel->LevelCompletedText->GetText(), "关卡 " + std::to_string(c.level) + " 完成  ");
    EXPECT_TRUE(Shown(mainView->ProgressParent.Get()));
    EXPECT_FALSE(Shown(mainView->m_UnlockableParent.Get()));
    EXPECT_EQ(mainView->ChestIcon->GetSprite(), "ChestIconWooden");
    EXPECT_EQ(MainChestText()->GetText(), c.before);
    EXPECT_EQ(Shown(mainView->Glow.Get()), c.glow) << "the glow shows at once when the chest will be full";
    // These 30 frames end while the old value still shows; the 63 after them bring the total to
    // 1.55 s, by which time the fill must be done.
    Wait(0.5f);
    EXPECT_EQ(MainChestText()->GetText(), c.before) << "the fill waits half a second";
    Wait(1.05f);
    EXPECT_EQ(MainChestText()->GetText(), c.after);
    // Nobody has tapped the get button, so a finished bar alone must not move the flow on.
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed);
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// Level 6 is the first after the chest at 5, so the bar starts over and counts in tenths up to the
// next chest at 15.
INSTANTIATE_TEST_SUITE_P(DefaultGiftBoxes, LevelPassedChestBarTest,
                         testing::Values(ChestBarCase{1, "%0", "%20", false},
                                         ChestBarCase{4, "%60", "%80", false},
                                         ChestBarCase{5, "%80", "%100", true},
                                         ChestBarCase{6, "%0", "%10", false},
                                         ChestBarCase{15, "%90", "%100", true}));

TEST_F(LevelPassedFlowTest, ALevelThatFillsNoChestGoesStraightOnWhenTheCoinsLand) {
    StartGame(4);
    PassLevel();
    GetAndLand();
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 5);
    EXPECT_FALSE(chestView->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(LevelPassedFlowTest, TheFifthLevelOpensTheChestViewUnlessEveryItemIsOwned) {
    StartGame(5);
    PassLevel();
    GetAndLand();
    // The bar is full after level 5, so the landing swaps the main view for the chest view and the
    // game stays in LevelPassed instead of going to the menu.
    EXPECT_EQ(panel->State(), State::ChestOpen);
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed);
    EXPECT_TRUE(chestView->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(mainView->GetGameObject().IsActiveSelf());
    EXPECT_NE(chestView->CurrentChest(), nullptr);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(LevelPassedFlowTest, WithEveryItemOwnedTheChestBarIsHiddenAndTheFifthLevelMovesOn) {
    StartGame(5);
    // This needs the booted scene's ShopManager, so it follows StartGame, and it comes before
    // PassLevel because the bar is checked as soon as the level is passed.
    OwnEverything();
    PassLevel();
    EXPECT_FALSE(Shown(mainView->ProgressParent.Get()));
    GetAndLand();
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 6);
    EXPECT_EQ(chestView->CurrentChest(), nullptr) << "no chest was made";
}

// With food unlocking on, the main view shows the next food's bar until every food has started.
struct NextFoodCase {
    int32_t level;
    const char* food;  // empty: the chest bar instead
    // Food texts carry the percent sign behind the number, unlike the chest texts in the last
    // case.
    const char* before;
    const char* after;
};

class LevelPassedNextFoodTest : public LevelPassedFlowTest,
                                public testing::WithParamInterface<NextFoodCase> {};

TEST_P(LevelPassedNextFoodTest, TheNextFoodsBarFillsTowardsItsFirstLevel) {
    const NextFoodCase c = GetParam();
    StartGame(c.level, {{"showEndFoodUnlock", "1"}});
    PassLevel();
    const std::string food = c.food;
    EXPECT_EQ(Shown(mainView->m_UnlockableParent.Get()), !food.empty());
    EXPECT_EQ(Shown(mainView->ProgressParent.Get()), food.empty());
    // Named also finds inactive objects, so each picture can be checked either way. With an empty
    // food no name matches and all four must be off.
    for (const char* name : {"Pizza", "Donut", "Hotdog", "Hamburger"})
        EXPECT_EQ(Named(name).IsActiveSelf(), food == name) << name;
    engine::Text* text = food.empty() ? MainChestText() : mainView->m_Percentage.Get();
    EXPECT_EQ(text->GetText(), c.before);
    // The food bar is done within 33 frames, while the chest bar first waits half a second and
    // needs 93.
    Wait(food.empty() ? 1.55f : 0.55f);
    EXPECT_EQ(text->GetText(), c.after);
    if (!food.empty()) {
        // Cases that end at 10% are checked too, so this glow does not depend on a full bar as the
        // chest's does.
        EXPECT_EQ(mainView->m_Glow->GetGameObject().IsActiveSelf(), true);
        EXPECT_FLOAT_EQ(mainView->m_Glow->GetTransform().GetLocalScale().x, 1.0f);
    }
}

// The donut starts at level 11, so levels 1 to 10 add a tenth each; the hot dog at 21 takes levels
// 11 to 20. Level 21 is the sixth since the chest at 15, which gives 5/10 and then 6/10.
INSTANTIATE_TEST_SUITE_P(DefaultFoodStarts, LevelPassedNextFoodTest,
                         testing::Values(NextFoodCase{1, "Donut", "0%", "10%"},
                                         NextFoodCase{10, "Donut", "90%", "100%"},
                                         NextFoodCase{11, "Hotdog", "0%", "10%"},
                                         NextFoodCase{20, "Hotdog", "90%", "100%"},
                                         NextFoodCase{21, "", "%50", "%60"}));

const nlohmann::json kPopupOn = {{"showEndFoodUnlock", "1"}, {"showChestPopup", "1"}};

TEST_F(LevelPassedFlowTest, ThePopupBarRunsAfterTheCoinsAndIgnoresASecondProgress) {
    StartGame(3, kPopupOn);
    // With 50 carried, a tap that leaked through the popup to the get button would change the
    // total compared below.
    PassLevel(50);
    GetAndLand();
    ASSERT_EQ(panel->State(), State::ChestPopup);
    ASSERT_TRUE(Shown(panel->ProgressParent.Get()));
    EXPECT_EQ(panel->ChestIcon->GetSprite(), "ChestIconWooden");
    // Level 3 of 5 starts from 2/5. Only about 0.1 s has passed since the landing, so the fill has
    // not begun.
    EXPECT_EQ(panel->ChestPercentageText->GetText(), "%40");

    // A second call while the popup is up must neither skip its bar nor start the next level.
    panel->ProgressPanel();
    EXPECT_EQ(panel->State(), State::ChestPopup);
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed);
    // The popup covers the get button still showing under it.
    const int32_t coins = gui->TotalMoney();
    Tap(kGetButton);
    EXPECT_EQ(gui->TotalMoney(), coins);
    EXPECT_FALSE(manager->WaitingForReward);

    Wait(1.55f);
    EXPECT_EQ(panel->ChestPercentageText->GetText(), "%60");
    EXPECT_FLOAT_EQ(panel->ChestProgress->GetFillAmount(), 0.6f);
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed) << "half a second after the bar";
    Wait(0.5f);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 4);
    EXPECT_FALSE(Shown(panel->ProgressParent.Get()));
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

class LevelPassedPopupSkipTest : public LevelPassedFlowTest, public testing::WithParamInterface<int32_t> {};

TEST_P(LevelPassedPopupSkipTest, NoPopupOnceTheLastFoodIsUnlocked) {
    // None of these levels fills a chest, the nearest being 15 and 25, so only a popup could keep
    // the flow from reaching the menu.
    StartGame(GetParam(), kPopupOn);
    PassLevel();
    GetAndLand();
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), GetParam() + 1);
    EXPECT_FALSE(Shown(panel->ProgressParent.Get()));
}

// Level 20 completes the hot dog's bar; from 21 on nothing is left to unlock.
INSTANTIATE_TEST_SUITE_P(LastFoodStart21, LevelPassedPopupSkipTest, testing::Values(20, 21, 24));

TEST_F(LevelPassedFlowTest, TheShopOverThePopupHidesItAndClosingItRecomputesTheMainView) {
    StartGame(3, kPopupOn);
    PassLevel();
    EXPECT_EQ(mainView->m_Percentage->GetText(), "20%");
    GetAndLand();
    ASSERT_EQ(panel->State(), State::ChestPopup);
    gui->OpenShop();
    // Shown reads an object's own active flag, so the popup must be switched off itself; an
    // inactive panel above it would not be enough.
    EXPECT_FALSE(panel->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Shown(panel->ProgressParent.Get()));
    gui->CloseShop();
    EXPECT_TRUE(panel->GetGameObject().IsActiveSelf());
    // Level 4 now: the donut bar starts from 30 %.
    EXPECT_EQ(mainView->m_Percentage->GetText(), "30%");
}

}  // namespace
}  // namespace level_passed_testing
