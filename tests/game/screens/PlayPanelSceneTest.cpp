// The in-level panel in the booted game: its level caption and the serve button that follows the
// serving offer by a second.
#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "game/screens/MainMenuSceneFixture.h"

namespace main_menu_testing {
namespace {

// Boots the game, starts a level and checks what the in-level panel shows and when. The serve
// button is looked up afresh through the panel, inactive objects included, because its part starts
// hidden. Offers are raised as events, and frames are then run to let the wait pass, so a level
// has to be started first.
class PlayPanelSceneTest : public MainMenuSceneTest {
protected:
    engine::GameObject* ServePanel() const { return play->m_ServePanel.Get(); }
    engine::Button* ServeButton() const {
        return ServePanel() ? ServePanel()->GetComponentInChildren<engine::Button>(true) : nullptr;
    }
};

TEST_F(PlayPanelSceneTest, TheCaptionShowsTheLevelNumberUnpadded) {
    // The level is stored before the boot so that the game comes up on it.
    game::Registry::SetCurrentLevelNo(7);
    game::Registry::Save();
    StartGame();
    Tap({540.0f, 1200.0f});
    ASSERT_EQ(manager->GameState(), game::GameState::Playing);
    EXPECT_TRUE(Shown(play));
    EXPECT_EQ(TextOf(play->LevelText), "关卡7");
}

TEST_F(PlayPanelSceneTest, TheServeButtonComesASecondAfterTheOfferAndServesOnce) {
    StartGame();
    gui->OnMainMenuStartClicked();
    Frames(1);
    ASSERT_TRUE(Shown(play));
    ASSERT_NE(ServeButton(), nullptr);
    EXPECT_FALSE(Shown(ServePanel()));
    int pressed = 0;
    const engine::Connection listen =
        game::EventManager::ServeButtonPressedEvent().Connect([&pressed] { ++pressed; });

    game::EventManager::ServeButtonReadyEvent().Raise(game::CustomerRefs{});
    // At 60 frames a second, 58 frames fall just short of the wait and two more complete it.
    Frames(58);
    EXPECT_FALSE(Shown(ServePanel()));
    Frames(2);
    EXPECT_TRUE(Shown(ServePanel()));

    Press(ServeButton());
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(Shown(ServePanel()));
    // Serving hid the button, so a further click is refused and the count stays at 1.
    EXPECT_FALSE(ServeButton()->Click());
    EXPECT_EQ(pressed, 1);
}

TEST_F(PlayPanelSceneTest, AnOfferPendingWhenTheLevelIsLeftDoesNotReachTheNextRun) {
    StartGame();
    gui->OnMainMenuStartClicked();
    Frames(1);
    game::EventManager::ServeButtonReadyEvent().Raise(game::CustomerRefs{});
    Frames(30);
    manager->Restart();
    Frames(3);
    ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_FALSE(Shown(play));
    gui->OnMainMenuStartClicked();
    // 90 frames outlast the 30 left of the old offer's second, so a wait that survived the restart
    // would show here.
    Frames(90);
    EXPECT_TRUE(Shown(play));
    EXPECT_FALSE(Shown(ServePanel()));

    // While the panel is hidden it does not listen.
    manager->GameOver();
    ASSERT_FALSE(Shown(play));
    game::EventManager::ServeButtonReadyEvent().Raise(game::CustomerRefs{});
    Frames(90);
    EXPECT_FALSE(ServePanel()->IsActiveSelf());
}

}  // namespace
}  // namespace main_menu_testing
