// The screen manager in the booted "Game" scene: its canvas wiring, taps through the event system,
// the runner's starting money and a reward flight that ends the level-passed screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/scenes/GameScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/GameoverPanel.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/OfflineEarningPanel.h"
#include "game/screens/PlayPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopPanel.h"
#include "game/shop/ShopManager.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace gui_testing {
namespace {

using content::GameScreens;

// Errors but the ads' start-up one: tests run without a settings file.
std::vector<std::string> ErrorLines() {
    return testing_support::ErrorLines("Intro: ");
}

// Works on the scene the game boots, with its real panels, so results are read from active flags,
// texts and the registry, not from a journal.
class GuiManagerSceneTest : public testing_support::EngineTest {
protected:
    // Boot, "Intro", "Game" and its first frame: level 1 in the main menu.
    void StartGame() {
        // Called by each test, not by a SetUp, so that a test can first store a balance, a rating
        // or remote values for the boot to find.
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        ASSERT_NE(gui, nullptr);
        ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
    }

    // A press and release at `pixel` (origin bottom left), then a frame.
    void Tap(glm::vec2 pixel) {
        // Press and release fall in the same frame at the same point; the frame afterwards lets
        // their effects run.
        events.PointerDown(pixel);
        events.PointerUp(pixel);
        Frames(1);
    }

    std::vector<engine::RectTransform*> LiveCoins() const {
        std::vector<engine::RectTransform*> coins;
        // The scene offers no pointer to the coin holder, so it is reached as the parent of the
        // counter icon.
        const engine::GameObject* parent = gui->m_TargetTransform->GetGameObject().GetParent();
        for (size_t i = 0; i < parent->GetChildCount(); ++i) {
            engine::GameObject* child = parent->GetChild(i);
            // The template has the same name without the suffix, so it is not taken for a flying
            // coin.
            if (child->GetName() == std::string(GameScreens::FlyingCoin) + " (Clone)" &&
                !child->IsDestroyRequested())
                coins.push_back(child->GetComponent<engine::RectTransform>());
        }
        return coins;
    }

    // Null counts as not shown, and only the object's own flag is read, not those of its parents.
    static bool Shown(const engine::Component* component) {
        return component && component->GetGameObject().IsActiveSelf();
    }

    engine::EventSystem events;
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
};

TEST_F(GuiManagerSceneTest, TheCanvasHoldsEveryElementTheManagerSwitches) {
    StartGame();
    // The message after the check is evaluated only when it fails, that is, when there is a first
    // line to print.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
    const engine::Canvas* canvas = gui->GetGameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetReferenceResolution(), glm::vec2(1080.0f, 1920.0f));
    EXPECT_EQ(gui->GetGameObject().GetName(), GameScreens::Canvas);

    EXPECT_TRUE(gui->LevelText && gui->MainMenuPanel && gui->LevelPassedPanel && gui->PlayPanel &&
                gui->GameoverPanel && gui->SettingsPanel && gui->SettingsButton && gui->RestartButton &&
                gui->OfflineEarningPanel && gui->ShopPanel && gui->m_RectTransform &&
                gui->m_TargetTransform && gui->m_FpsText && gui->m_BistroPopup);
    // This scene has a single counter text. The fatal check guards the index in the next line.
    ASSERT_EQ(gui->m_CoinTexts.size(), 1u);
    EXPECT_EQ(gui->m_CoinTexts[0]->GetText(), "0");
    EXPECT_EQ(gui->LevelText->GetText(), "关卡01");
    // Coins clone the hidden icon beside the counter icon they fly to.
    EXPECT_FALSE(gui->m_RectTransform->GetGameObject().IsActiveSelf());
    // The clones are looked for under the counter icon's parent, so the hidden coin has to live
    // there as well.
    EXPECT_EQ(gui->m_RectTransform->GetGameObject().GetParent(),
              gui->m_TargetTransform->GetGameObject().GetParent());

    EXPECT_TRUE(Shown(gui->MainMenuPanel.Get()));
    // Naming the element tells which one failed. The name is read only on failure, when Shown has
    // already ruled out a null pointer.
    for (const engine::Component* hidden : std::vector<const engine::Component*>{
             gui->PlayPanel.Get(), gui->LevelPassedPanel.Get(), gui->GameoverPanel.Get(),
             gui->SettingsPanel.Get(), gui->ShopPanel.Get(), gui->OfflineEarningPanel.Get(),
             gui->RestartButton.Get(), gui->m_FpsText.Get()})
        EXPECT_FALSE(Shown(hidden)) << hidden->GetGameObject().GetName();
    EXPECT_TRUE(Shown(gui->SettingsButton.Get()));
    EXPECT_FALSE(gui->m_BistroPopup->IsActiveSelf());
}

// One run through the menu: each overlay is closed before the next tap, since an open one could
// take a tap meant for something below it.
TEST_F(GuiManagerSceneTest, TapsOnTheScreenOpenAndCloseTheOverlaysAndStartTheLevel) {
    // A player who has rated already: the first menu's rating prompt would take these taps.
    game::Registry::SetRateusGiven(true);
    StartGame();
    // Settings button in the top-left corner, its close button on the pop-up's top-right corner.
    Tap({95.0f, 1825.0f});
    EXPECT_TRUE(Shown(gui->SettingsPanel.Get()));
    EXPECT_TRUE(gui->SettingsPanelActive);
    // If the tap on the close button reached the menu underneath, the level would start and the
    // later check for the main menu would fail.
    Tap({910.0f, 1380.0f});
    EXPECT_FALSE(Shown(gui->SettingsPanel.Get()));
    EXPECT_FALSE(gui->SettingsPanelActive);

    // The shop button at the bottom right, the shop's exit at the top right.
    Tap({950.0f, 350.0f});
    EXPECT_TRUE(Shown(gui->ShopPanel.Get()));
    EXPECT_TRUE(game::ShopManager::Instance()->IsShopOpen());
    // The shop covers the menu panel, which must be back before the level can be started from it.
    EXPECT_FALSE(Shown(gui->MainMenuPanel.Get()));
    Tap({985.0f, 1695.0f});
    EXPECT_FALSE(game::ShopManager::Instance()->IsShopOpen());
    EXPECT_TRUE(Shown(gui->MainMenuPanel.Get()));

    // Ten taps on the invisible bottom-left corner show the frame rate.
    for (int i = 0; i < 10; ++i) Tap({60.0f, 60.0f});
    EXPECT_TRUE(Shown(gui->m_FpsText.Get()));

    gui->PushRestaurantErrorText();
    EXPECT_TRUE(gui->m_BistroPopup->IsActiveSelf());
    // The centre of the screen also belongs to the start area, so the pop-up must use up this tap:
    // it closes, and the game stays in the main menu.
    Tap({540.0f, 960.0f});
    EXPECT_FALSE(gui->m_BistroPopup->IsActiveSelf());
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);

    // Anywhere else on the main menu starts the level.
    Tap({540.0f, 1200.0f});
    // With no overlay left, a tap a little above the centre reaches the menu and starts the level.
    EXPECT_EQ(manager->GameState(), game::GameState::Playing);
    EXPECT_TRUE(Shown(gui->PlayPanel.Get()));
    EXPECT_TRUE(Shown(gui->RestartButton.Get()));
    EXPECT_FALSE(Shown(gui->SettingsButton.Get()));
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(GuiManagerSceneTest, TheRunnersStartingMoneyAddsToTheLoadedBalanceOnce) {
    // The balance is saved before the boot, so it is loaded first and the starting money comes on
    // top.
    game::Registry::SetCoinCount(40);
    game::Registry::Save();
    auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
    // The amount is given as text, and the values are set and marked as loaded before the boot, so
    // the runner finds them at its start.
    ASSERT_TRUE(remote.SetValues(nlohmann::json{{"initialMoney", "250"}}));
    remote.MarkLoaded();
    StartGame();
    EXPECT_TRUE(game::Registry::EarnedInitialMoney());
    // 40 + 250 makes 290. A second payment would give 540, and a payment that replaced the balance
    // 250.
    EXPECT_EQ(gui->TotalMoney(), 290);
    EXPECT_EQ(game::Registry::CoinCount(), 290);
    EXPECT_EQ(gui->m_CoinTexts[0]->GetText(), "290");
}

TEST_F(GuiManagerSceneTest, AClaimFromBelowTheRunnerFliesIntoTheCounterAndEndsTheLevelPassedScreen) {
    StartGame();
    // From the main menu the first step starts the level and the second ends it as passed.
    manager->ProgressGame();
    manager->ProgressGame();
    ASSERT_EQ(manager->GameState(), game::GameState::LevelPassed);
    EXPECT_TRUE(Shown(gui->LevelPassedPanel.Get()));

    const game::PlayerBehaviour* runner = manager->PlayerBehaviour.Get();
    ASSERT_NE(runner, nullptr);
    // The claim starts 7 units below the runner, so the coins must come from a point that depends
    // on where the runner stands.
    const glm::vec3 from = runner->GetTransform().GetPosition() - glm::vec3(0.0f, 7.0f, 0.0f);
    const engine::Canvas* canvas = gui->GetGameObject().GetComponent<engine::Canvas>();
    // Uses the game's own camera and canvas scale, so the expected point holds for whatever camera
    // position the scene has.
    const glm::vec2 expected =
        glm::vec2(manager->MainCamera->WorldToScreenPoint(from)) / canvas->GetScaleFactor();

    gui->UpdateTotalMoney(120, false, from, true, true);
    const std::vector<engine::RectTransform*> coins = LiveCoins();
    // A reward claim runs two flights, and each releases its first coin within the call. Both
    // leave from the same point.
    ASSERT_EQ(coins.size(), 2u);
    for (const engine::RectTransform* coin : coins) {
        const glm::vec2 at = coin->GetWorldRect(canvas->GetCanvasSize()).Center();
        EXPECT_NEAR(at.x, expected.x, 1e-2f);
        EXPECT_NEAR(at.y, expected.y, 1e-2f);
    }
    EXPECT_TRUE(manager->WaitingForReward);
    // 60 frames are 1.0 s. The last coins left at 0.5 s and fly for 0.6 s, so they are still in
    // the air and the screen must stay.
    Frames(60);
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed);
    // Now 72 frames or 1.2 s have passed, beyond the landing at 1.1 s, so the hold is gone and the
    // game has moved on by itself, without a tap.
    Frames(12);
    EXPECT_FALSE(manager->WaitingForReward);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 2);
    // The caption has to follow the new level, so returning to the menu must also refresh it.
    EXPECT_EQ(gui->LevelText->GetText(), "关卡02");
    // The stored balance is exactly the claim: the two flights are only a display and do not add
    // the amount twice.
    EXPECT_EQ(game::Registry::CoinCount(), 120);
    EXPECT_TRUE(LiveCoins().empty());
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

}  // namespace
}  // namespace gui_testing
