// The screens following the game state, the shop overlay, the settings pop-up, the button handlers,
// the screen queries and the hidden frame-rate toggle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManagerFixture.h"

namespace gui_testing {
namespace {

using game::GameState;

// Each test starts in the main menu with the first frame done, so the journal already holds the
// start-up lines.
class GuiManagerPanelsTest : public GuiManagerTest {
protected:
    void SetUp() override { SetUpScene(); }

    // Which of the four state panels are on screen, in the order main menu, play, level passed, game over.
    std::vector<bool> StatePanels() const {
        return {Shown(mainMenu), Shown(play), Shown(levelPassed), Shown(gameover)};
    }
};

TEST_F(GuiManagerPanelsTest, TheFirstFrameShowsTheMainMenuThenAnimatesItThenInitialisesTheSettings) {
    EXPECT_EQ(StatePanels(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(Shown(gui->SettingsButton));
    EXPECT_FALSE(Shown(gui->RestartButton));
    EXPECT_FALSE(Shown(settings));
    EXPECT_EQ(gui->LevelText->GetText(), "关卡01");
    const int animate = journal.IndexOf("MainMenu.AnimateStart");
    // Needed before the order check: a negative index, for a line that is absent, would let any
    // later position pass as coming after it.
    ASSERT_GE(animate, 0);
    EXPECT_GT(journal.IndexOf("Settings.InitPanel"), animate);
    EXPECT_EQ(journal.Count("Settings.InitPanel"), 1);
}

// Sets each state directly, without playing the game to it, and checks panels, corner buttons and
// journal together.
TEST_F(GuiManagerPanelsTest, EveryStateShowsExactlyItsPanelAndRunsItsEntry) {
    struct Case {
        GameState state;
        std::vector<bool> panels;
        bool settingsButton;
        const char* entry;  // nullptr: no entry call
    };
    // The scene starts in the main menu and each row names a state different from the one before,
    // so each call is a real change. The main menu comes last for that reason.
    const std::vector<Case> cases{
        {GameState::Playing, {false, true, false, false}, false, "Play.UpdatePanel"},
        {GameState::LevelPassed, {false, false, true, false}, true, "LevelPassed.UpdatePanel"},
        {GameState::GameOver, {false, false, false, true}, true, "Gameover.AnimateTapToRestart"},
        {GameState::Loading, {false, false, false, false}, true, nullptr},
        {GameState::MainMenu, {true, false, false, false}, true, "MainMenu.AnimateStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::GameStateName(c.state));
        // Marks the journal's end, so that only lines added by this change are looked at.
        const size_t before = journal.lines.size();
        manager->SetGameState(c.state);
        EXPECT_EQ(StatePanels(), c.panels);
        EXPECT_EQ(Shown(gui->SettingsButton), c.settingsButton);
        // Exactly one of the two corner buttons is on screen: restart while playing, settings in
        // the other states, loading included.
        EXPECT_EQ(Shown(gui->RestartButton), !c.settingsButton);
        std::vector<std::string> entries;
        // Enable lines are dropped because only the main menu and level-passed panels write them;
        // what remains is the entry call alone.
        for (size_t i = before; i < journal.lines.size(); ++i)
            if (journal.lines[i].find(".OnEnable") == std::string::npos) entries.push_back(journal.lines[i]);
        // Compares the whole list, so a second entry call or one to another panel fails as well as
        // a missing one.
        EXPECT_EQ(entries, c.entry ? std::vector<std::string>{c.entry} : std::vector<std::string>{});
    }
}

// Two digits are a minimum, not a limit: 5 becomes 05, while 123 keeps all three digits.
TEST_F(GuiManagerPanelsTest, TheLevelCaptionPadsTheLevelNumberToTwoDigits) {
    const std::vector<std::pair<int, std::string>> cases{
        {5, "关卡05"}, {7, "关卡07"}, {42, "关卡42"}, {123, "关卡123"}};
    for (const auto& [level, text] : cases) {
        game::Registry::SetCurrentLevelNo(level);
        gui->RefreshMainUI();
        EXPECT_EQ(gui->LevelText->GetText(), text);
    }
}

TEST_F(GuiManagerPanelsTest, TheShopHidesTheStatePanelAndTheSettingsButtonAndClosingRestoresThem) {
    struct Seen {
        bool opened;
        bool shopOpen;
        bool statePanel;
        bool settingsButton;
    };
    std::vector<Seen> seen;
    // The listener captures this variable by reference, so it looks at the panel of the case being
    // run. It must be set before the shop opens.
    engine::Component* statePanel = nullptr;
    // Takes its snapshot inside the event, which shows what a listener would find at that moment.
    // Declared after the variables it captures, the connection is destroyed before them.
    const engine::Connection listening = gui->OnShopStateChanged.Connect([&](bool opened) {
        seen.push_back({opened, shop->IsShopOpen(), Shown(statePanel), Shown(gui->SettingsButton)});
    });

    struct Case {
        GameState state;
        engine::Component* panel;
        const char* enable;  // the panel's enable step, run again when the shop closes
    };
    const std::vector<Case> cases{
        {GameState::MainMenu, mainMenu, "MainMenu.OnEnable"},
        {GameState::LevelPassed, levelPassed, "LevelPassed.OnEnable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::GameStateName(c.state));
        manager->SetGameState(c.state);
        statePanel = c.panel;
        seen.clear();
        // Counted after the state change, which can enable the panel itself; only the enabling on
        // close should make the difference.
        const int enables = journal.Count(c.enable);

        gui->ShopOpenClick();
        EXPECT_TRUE(Shown(gui->ShopPanel));
        EXPECT_TRUE(shop->IsShopOpen());
        EXPECT_EQ(StatePanels(), (std::vector<bool>{false, false, false, false}));
        EXPECT_FALSE(Shown(gui->SettingsButton));
        // Neither of these states shows the restart button, so with the settings button hidden the
        // corner is empty.
        EXPECT_FALSE(Shown(gui->RestartButton));

        gui->CloseShop();
        EXPECT_FALSE(Shown(gui->ShopPanel));
        EXPECT_FALSE(shop->IsShopOpen());
        EXPECT_TRUE(Shown(c.panel));
        EXPECT_TRUE(Shown(gui->SettingsButton));
        // Hiding the panel under the shop and showing it again enables it exactly once more.
        EXPECT_EQ(journal.Count(c.enable), enables + 1);

        // Raised after the overlay is in place, once each way.
        ASSERT_EQ(seen.size(), 2u);
        // The first snapshot belongs to opening, with the panel and button already gone; the
        // second to closing, with both already back.
        EXPECT_TRUE(seen[0].opened && seen[0].shopOpen && !seen[0].statePanel && !seen[0].settingsButton);
        EXPECT_TRUE(!seen[1].opened && !seen[1].shopOpen && seen[1].statePanel && seen[1].settingsButton);
    }
}

// Opened while playing, the shop covers the play panel but leaves the restart button on screen,
// unlike the settings button in the test above.
TEST_F(GuiManagerPanelsTest, TheShopLeavesTheRestartButtonAloneAndClosesIntoTheStateOfThatMoment) {
    manager->SetGameState(GameState::Playing);
    gui->OpenShop();
    EXPECT_TRUE(Shown(gui->RestartButton));
    EXPECT_FALSE(Shown(play));
    // The state moves on twice while the shop is open. Closing must show the game-over panel, so
    // the panel hidden on opening cannot simply be brought back.
    manager->SetGameState(GameState::Loading);
    manager->SetGameState(GameState::GameOver);
    gui->CloseShop();
    EXPECT_EQ(StatePanels(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(Shown(gui->SettingsButton));
    EXPECT_FALSE(Shown(gui->RestartButton));
}

// The flag SettingsPanelActive is what other code can read, so it is checked at each step beside
// the panel itself.
TEST_F(GuiManagerPanelsTest, TheSettingsPopUpStopsTheRunnerWhileItIsOnScreen) {
    EXPECT_FALSE(gui->SettingsPanelActive);
    gui->OnSettingsPressed();
    EXPECT_TRUE(Shown(settings));
    EXPECT_TRUE(gui->SettingsPanelActive);
    EXPECT_FALSE(Shown(gui->SettingsButton));
    EXPECT_EQ(CustomCount("settings_tapped"), 1);

    gui->OnSettingsCloseClicked();
    EXPECT_FALSE(Shown(settings));
    EXPECT_FALSE(gui->SettingsPanelActive);
    EXPECT_TRUE(Shown(gui->SettingsButton));
    // Still 1: closing is not reported as a tap on settings.
    EXPECT_EQ(CustomCount("settings_tapped"), 1);
}

// Tries each of the three handlers in each of the five states. In one state per handler the press
// moves the game; in the other four it must leave the state as it was.
TEST_F(GuiManagerPanelsTest, EachProgressButtonActsOnlyInItsOwnState) {
    struct Case {
        const char* handler;
        std::function<void()> press;
        GameState acting;
        GameState after;
    };
    const std::vector<Case> cases{
        {"start", [this] { gui->OnMainMenuStartClicked(); }, GameState::MainMenu, GameState::Playing},
        {"restart after game over", [this] { gui->OnGameOverRestartClicked(); }, GameState::GameOver,
         GameState::Loading},
        {"level passed", [this] { gui->OnLevelPassedClicked(); }, GameState::LevelPassed,
         GameState::MainMenu},
    };
    const GameState states[] = {GameState::MainMenu, GameState::Playing, GameState::LevelPassed,
                                GameState::GameOver, GameState::Loading};
    for (const Case& c : cases)
        for (GameState state : states) {
            SCOPED_TRACE(std::string(c.handler) + " in " + game::GameStateName(state));
            // Sets the state afresh for each pair, since the press before may have moved the game.
            manager->SetGameState(state);
            c.press();
            EXPECT_EQ(manager->GameState(), state == c.acting ? c.after : state);
            Frames(2);  // lets a restart's reset finish
        }
}

TEST_F(GuiManagerPanelsTest, TheRestartButtonReportsTheTapAndTheErrorPopupShowsUntilDismissed) {
    gui->RestartButtonClick();
    EXPECT_EQ(CustomCount("ingame_restart_tapped"), 1);
    // The restart tap must not raise the pop-up, so its later appearance is due to the call below.
    EXPECT_FALSE(popup->IsActiveSelf());
    gui->PushRestaurantErrorText();
    EXPECT_TRUE(popup->IsActiveSelf());
}

TEST_F(GuiManagerPanelsTest, ScreenQueriesReadTheScreenAndTheCanvas) {
    struct Case {
        int width;
        int height;
        bool phoneX;
        bool tall;
    };
    // The height-to-width ratios are about 1.78, 2.0, 2.15 and 2.165. The tall limit lies above
    // the first and no higher than the second, while the notch test needs more than 2.15.
    const std::vector<Case> cases{
        {1080, 1920, false, false},
        {1080, 2160, false, true},
        {1080, 2322, false, true},  // 2.15 exactly: tall but no notch
        {1125, 2436, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::Set(c.width, c.height, 440.0f);
        // No frame runs after the size change, so the queries have to read the current screen, not
        // a value kept from start-up.
        EXPECT_FLOAT_EQ(game::GuiManager::GetAspect(), float(c.height) / float(c.width));
        EXPECT_EQ(game::GuiManager::IsPhoneX(), c.phoneX);
        EXPECT_EQ(game::GuiManager::IsTallScreen(), c.tall);
        // The canvas follows the width: 1080 units across, as tall as the screen's shape.
        EXPECT_FLOAT_EQ(gui->CanvasSize().x, 1080.0f);
        // For 1125 by 2436 the canvas is 1080 wide and about 2338.6 high, which gives the screen's
        // 2.165 again. The division goes through canvas units, hence the small tolerance.
        EXPECT_NEAR(gui->AspectRatio(), float(c.height) / float(c.width), 1e-4f);
    }
}

class GuiManagerFpsTest : public GuiManagerTest {
protected:
    void SetUp() override { SetUpScene(); }

    // `taps` taps of the frame-rate button, `gapFrames` 60 fps frames after each.
    void Tap(int taps, int gapFrames = 6) {
        // The gap also follows the last tap, so a pause run by the caller adds to it. The default
        // of 6 frames is 0.1 s.
        for (int i = 0; i < taps; ++i) {
            gui->FpsButtonPressed();
            Frames(gapFrames);
        }
    }
    bool FpsShown() const { return gui->m_FpsText->GetGameObject().IsActiveSelf(); }
};

TEST_F(GuiManagerFpsTest, NineQuickTapsDoNothingTheTenthTogglesAndAPauseStartsTheCountAgain) {
    Tap(9);
    EXPECT_FALSE(FpsShown());
    Tap(1);
    EXPECT_TRUE(FpsShown());

    // 0.5 s between the fifth and sixth tap: the count starts again at the sixth.
    Tap(5);
    // Together with the 6 frames after the fifth tap this makes 30 frames, or 0.5 s.
    Frames(24);
    Tap(5);
    // Had the pause not restarted the count, this would have been the tenth tap and the display
    // would be hidden. It is the fifth, so four more make nine and one more toggles.
    EXPECT_TRUE(FpsShown());
    Tap(4);
    EXPECT_TRUE(FpsShown());
    Tap(1);
    EXPECT_FALSE(FpsShown());
}

TEST_F(GuiManagerFpsTest, EachTapMustFollowThePreviousWithinTheWindow) {
    struct Case {
        int gapFrames;
        bool toggles;
    };
    // At 60 fps: 23 frames is 0.383 s, 25 frames 0.417 s.
    const std::vector<Case> cases{{1, true}, {23, true}, {25, false}, {40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapFrames);
        const bool before = FpsShown();
        Tap(10, c.gapFrames);
        // Compared with the state before, because the display stays as the previous case left it.
        EXPECT_EQ(FpsShown() != before, c.toggles);
        // Parts the cases: even after a gap of 1 frame the pause is 31 frames, about 0.52 s, so
        // the next case begins a new count.
        Frames(30);
    }
}

TEST_F(GuiManagerFpsTest, TheDisplayShowsTheWholeFramesPerSecondOfTheLastFrame) {
    Tap(10);
    ASSERT_TRUE(FpsShown());
    // One frame of 1/32 s gives 32 at once, although the frames before ran at 60 fps, so no
    // average is shown.
    Frames(1, 1.0f / 32.0f);
    EXPECT_EQ(gui->m_FpsText->GetText(), "32 FPS");
    // 1 / 0.04 is 25, and the text follows again after a single frame.
    Frames(1, 0.04f);
    EXPECT_EQ(gui->m_FpsText->GetText(), "25 FPS");
}

}  // namespace
}  // namespace gui_testing
