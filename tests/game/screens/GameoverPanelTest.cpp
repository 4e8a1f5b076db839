// A failed run in the booted "Game" scene: the game-over panel with its pulsing hint, and the
// restart tap that passes through Loading for one frame back to the same level's main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/scenes/GameScreens.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/screens/GameoverPanel.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/PlayPanel.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"

namespace {

// Drives the panel through the real game manager, and the restart through real pointer events.
// StartGame has to run first, as it fills in the pointers that the helpers use.
class GameoverPanelTest : public testing_support::EngineTest {
protected:
    void StartGame() {
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        gameover = gui->GameoverPanel.Get();
        ASSERT_NE(gameover, nullptr);
        ASSERT_TRUE(gameover->TapToRestartButton);
    }

    float HintScale() const { return gameover->TapToRestartButton->GetTransform().GetLocalScale().x; }
    static bool Shown(const engine::Component* component) {
        return component && component->GetGameObject().IsActiveSelf();
    }
    // Aims at the hint's centre on a 1080 by 1920 canvas, so the tap works only if the event
    // system really finds the button there. The rect is computed anew at each tap, since the pulse
    // changes its scale.
    void TapHint() {
        const glm::vec2 at = gameover->TapToRestartButton->GetWorldRect({1080.0f, 1920.0f}).Center();
        events.PointerDown(at);
        events.PointerUp(at);
    }

    engine::EventSystem events;
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::GameoverPanel* gameover = nullptr;
};

TEST_F(GameoverPanelTest, TheRestartHintPulsesBetweenItsSizeAndAFifthMoreForever) {
    StartGame();
    manager->GameOver();
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);  // only a run can fail
    EXPECT_FALSE(Shown(gameover));

    // Starts the run; the same GameOver call that was ignored in the menu now takes effect.
    manager->ProgressGame();
    manager->GameOver();
    ASSERT_EQ(manager->GameState(), game::GameState::GameOver);
    EXPECT_TRUE(Shown(gameover));
    EXPECT_EQ(HintScale(), 1.0f);
    Frames(27);  // 0.45 s
    EXPECT_GT(HintScale(), 1.0f);
    EXPECT_LT(HintScale(), 1.2f);
    // Frame 54, 0.9 s in, is the peak. Another 54 frames lead back to the start, so a full cycle
    // takes 108 frames.
    Frames(27);
    EXPECT_NEAR(HintScale(), 1.2f, 1e-3f);
    Frames(54);
    EXPECT_NEAR(HintScale(), 1.0f, 1e-3f);
    // Five more full cycles, to tell an endless loop from one with a few repeats.
    Frames(540);
    EXPECT_TRUE(engine::Tweens::IsTweening(gameover->TapToRestartButton->GetTransform()));

    // Animating again replaces the pulse rather than adding a second one.
    gameover->UpdatePanel();
    EXPECT_EQ(HintScale(), 1.0f);
    // Kill returns how many tweens it stopped, so 1 shows that the old pulse did not survive
    // beside the new one.
    EXPECT_EQ(engine::Tweens::Kill(gameover->TapToRestartButton->GetTransform()), 1);
}

TEST_F(GameoverPanelTest, RestartingPassesThroughLoadingForOneFrameToTheSameLevelsMenu) {
    // Saved before booting, because the game takes its starting level from the registry.
    game::Registry::SetCurrentLevelNo(2);
    game::Registry::Save();
    StartGame();
    // Kept only to be compared by address: the restart must build a new level, not reuse the
    // failed one.
    const game::Level* failed = manager->CurrentLevel.Get();
    manager->ProgressGame();
    manager->GameOver();
    Frames(30);

    TapHint();
    EXPECT_EQ(manager->GameState(), game::GameState::Loading);
    // The tap takes effect without a frame in between, so every one of these panels must already
    // be hidden here.
    const std::vector<const engine::Component*> panels{gui->MainMenuPanel.Get(), gui->PlayPanel.Get(),
                                                       gui->LevelPassedPanel.Get(), gameover};
    for (const engine::Component* panel : panels)
        EXPECT_FALSE(Shown(panel)) << panel->GetGameObject().GetName();
    // A second tap meanwhile does not start another reset.
    TapHint();

    Frames(1);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 2);
    EXPECT_TRUE(manager->CurrentLevel);
    EXPECT_NE(manager->CurrentLevel.Get(), failed);
    EXPECT_TRUE(Shown(gui->MainMenuPanel.Get()));
    EXPECT_EQ(gui->LevelText->GetText(), "关卡02");
    // A reset started by the second tap would show up in these frames as a return to Loading.
    Frames(2);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
}

}  // namespace
