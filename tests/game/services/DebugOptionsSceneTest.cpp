// The debug options in the booted "Game" scene: coins reach the on-screen balance at once, the
// camera switch flips and comes back, and the level actions drive the real game manager.
#include <gtest/gtest.h>

#include <string>

#include "content/Boot.h"
#include "engine/platform/HeadlessDebugOptions.h"
#include "engine/platform/Services.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/services/DebugOptions.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"

namespace game_testing {
namespace {

// Runs the options against the real booted scene, so a panel write has to travel through the game
// manager to the user interface, the cameras and the player. Each test calls StartGame first,
// which fills the two pointers below.
class DebugOptionsSceneTest : public testing_support::EngineTest {
protected:
    // Boot, "Intro", "Game" and its first frame: level 1 in the main menu; then the options.
    void StartGame() {
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        ASSERT_NE(gui, nullptr);
        // The coin test reads the first counter by index, so the scene must supply exactly one.
        ASSERT_EQ(gui->m_CoinTexts.size(), 1u);
        game::DebugOptions::OnStartup();
    }

    static engine::HeadlessDebugOptions& Panel() {
        // A cast to a reference throws if another kind of panel is installed, which fails the test
        // at once.
        return dynamic_cast<engine::HeadlessDebugOptions&>(engine::Services::DebugOptions());
    }

    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
};

TEST_F(DebugOptionsSceneTest, CoinsAreStoredAndShownOnTheCounterAtOnce) {
    StartGame();
    ASSERT_TRUE(Panel().SetInt("Coins", 500));
    // No frame in between: the counter shows the balance as soon as it is set.
    EXPECT_EQ(game::Registry::CoinCount(), 500);
    EXPECT_EQ(gui->TotalMoney(), 500);
    EXPECT_EQ(gui->m_CoinTexts[0]->GetText(), "500");
    EXPECT_EQ(Panel().GetInt("Coins"), 500);

    // The second, lower amount shows that a write replaces the balance: 500 then 120 gives 120,
    // not 620. The thirty frames check that later updates leave the counter alone.
    ASSERT_TRUE(Panel().SetInt("Coins", 120));
    Frames(30);
    EXPECT_EQ(game::Registry::CoinCount(), 120);
    EXPECT_EQ(gui->m_CoinTexts[0]->GetText(), "120");
}

TEST_F(DebugOptionsSceneTest, SwitchCameraTwiceReturnsToTheStartingCamera) {
    StartGame();
    game::CameraManager* cameras = game::CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_FALSE(cameras->VirtualCameras.empty());
    engine::VirtualCamera* runnerCamera = cameras->VirtualCameras[0].Get();
    ASSERT_NE(runnerCamera, nullptr);
    const bool zoomed = game::Registry::CameraZoomed();
    // Copies taken before the first press, since the live camera changes underneath.
    const glm::vec3 offset = runnerCamera->GetFollowOffset();
    const glm::vec3 angles = runnerCamera->GetTransform().GetLocalEulerAngles();

    ASSERT_TRUE(Panel().Press("SwitchCamera"));
    EXPECT_EQ(game::Registry::CameraZoomed(), !zoomed);
    EXPECT_NE(runnerCamera->GetFollowOffset(), offset);

    ASSERT_TRUE(Panel().Press("SwitchCamera"));
    EXPECT_EQ(game::Registry::CameraZoomed(), zoomed);
    EXPECT_EQ(runnerCamera->GetFollowOffset(), offset);
    const glm::vec3 back = runnerCamera->GetTransform().GetLocalEulerAngles();
    // The offset must return exactly, while the angle is allowed a small rounding difference.
    EXPECT_NEAR(back.x, angles.x, 1e-4f);
}

TEST_F(DebugOptionsSceneTest, LevelActionsDriveTheGameManager) {
    StartGame();
    ASSERT_TRUE(Panel().Press("ProgressGame"));
    EXPECT_EQ(manager->GameState(), game::GameState::Playing);
    Frames(2);

    // Kept just to compare identity; the old level may be gone by then, so it must not be
    // dereferenced.
    const game::Level* before = manager->CurrentLevel.Get();
    ASSERT_TRUE(Panel().Press("Restart"));
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    // The state changes during the press itself, but a frame is run before the new level is looked
    // up.
    Frames(1);
    ASSERT_TRUE(manager->CurrentLevel);
    EXPECT_NE(manager->CurrentLevel.Get(), before);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 1);

    // 55 lies inside the slider's range of 25 to 100, so it arrives at the player unclamped.
    ASSERT_TRUE(Panel().SetInt("Speed", 55));
    ASSERT_TRUE(manager->PlayerBehaviour);
    EXPECT_FLOAT_EQ(manager->PlayerBehaviour->LateralSpeed(), 55.0f);
}

}  // namespace
}  // namespace game_testing
