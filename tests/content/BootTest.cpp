/*
 * Boots the content for real and follows it frame by frame from the intro into the game scene. The
 * fixture's frame counter waits until a game manager exists, and the tests then read levels,
 * themes and camera through that manager. One test boots with a data root that does not exist and
 * checks that the scenes still come up, only without levels.
 */
#include "content/Boot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "content/scenes/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/Intro.h"
#include "support/EngineFixture.h"

namespace content {
namespace {

class BootTest : public testing_support::EngineTest {
protected:
    // Steps frames until "Game" is up, at most `limit`; the frames it took.
    int FramesUntilGame(int limit = 10) {
        // Counts from 1, so a manager that appears during the third frame gives 3. Running out of
        // frames gives -1, which is why callers assert a result above 0 before they use the
        // manager.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (game::GameManager::Instance()) return i;
        }
        return -1;
    }
};

TEST_F(BootTest, IntroLeadsToTheGameSceneWithTheFileCatalogueAndTheFirstLevel) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "Intro");
    EXPECT_NE(engine.GetWorld().FindObjectOfType<game::Intro>(), nullptr);
    EXPECT_EQ(game::GameManager::Instance(), nullptr);

    ASSERT_GT(FramesUntilGame(), 0);
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "Game");
    game::GameManager* manager = game::GameManager::Instance();
    // Has to be an ASSERT: the checks below index the list up to 2.
    ASSERT_GE(manager->ActiveLevels().size(), 3u);
    EXPECT_EQ(manager->LevelInfo->LevelCount, int32_t(manager->ActiveLevels().size()));
    EXPECT_EQ(manager->ActiveLevels()[0], "FoodLevels/Level001");
    EXPECT_EQ(manager->ActiveLevels()[2], "FoodLevels/Level003");
    EXPECT_EQ(manager->MainCamera.Get(), engine::Camera::Main());
    ASSERT_TRUE(manager->MainCamera);
    EXPECT_TRUE(manager->DirectionalLight);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);

    // First frame of the manager: level 1 is built from its file; then the level applies its theme.
    Frames(2);
    ASSERT_TRUE(manager->CurrentLevel);
    EXPECT_EQ(manager->CurrentLevel->SourcePrefab->GetName(), "FoodLevels/Level001");
    EXPECT_EQ(manager->CurrentLevel->Type, 0);
    const game::Theme& pizza = manager->ThemeSettings->Themes.at(0);
    EXPECT_EQ(engine::RenderEnvironment::GetSkyMaterial(), pizza.Skybox);
    EXPECT_EQ(engine::RenderEnvironment::GetFogColor(), pizza.FogColor);
}

TEST_F(BootTest, EveryFoodKindHasItsOwnTheme) {
    ASSERT_TRUE(Boot());
    ASSERT_GT(FramesUntilGame(), 0);
    const auto& themes = game::GameManager::Instance()->ThemeSettings->Themes;
    ASSERT_EQ(themes.size(), 4u);
    // A set drops duplicates, so four entries at the end mean that no two themes share a fog
    // colour.
    std::set<std::tuple<float, float, float>> fogs;
    for (const game::Theme& theme : themes) {
        ASSERT_TRUE(theme.PlatformMaterial && theme.PlatformEdgeMaterial && theme.Skybox);
        fogs.insert({theme.FogColor.r, theme.FogColor.g, theme.FogColor.b});
    }
    EXPECT_EQ(fogs.size(), 4u);
}

TEST_F(BootTest, ABadDataRootIsReportedAndTheScenesStillComeUp) {
    BootOptions options;
    options.DataRoot = "/no/such/kitchen";
    EXPECT_FALSE(Boot(options));
    EXPECT_TRUE(engine::Debug::Contains("Boot: the data root /no/such/kitchen is not a folder"));
    ASSERT_GT(FramesUntilGame(), 0);
    // The manager exists even though the root was bad; what is missing is its list of levels.
    EXPECT_TRUE(game::GameManager::Instance()->ActiveLevels().empty());

    BootOptions quiet;
    // Boots again in the same test, with the data root left at its default: the earlier failure
    // must not stick.
    quiet.LoadIntro = false;
    EXPECT_TRUE(Boot(quiet));
    EXPECT_TRUE(engine::SceneManager::Get().HasScene(std::string(SceneNames::Game)));
}

}  // namespace
}  // namespace content
