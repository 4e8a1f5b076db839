// The tutorial query by level number, and the manager's one-instance life across scene changes.
#include <gtest/gtest.h>

#include "content/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Registry.h"
#include "game/screens/TutorialManager.h"
#include "support/EngineFixture.h"

namespace {

using game::TutorialManager;

class TutorialManagerTest : public testing_support::EngineTest {};

TEST_F(TutorialManagerTest, TheFirstTwoLevelsAndLevelSixAreTutorials) {
    const struct {
        int level;
        bool tutorial;
    } cases[] = {{1, true}, {2, true}, {3, false}, {5, false}, {6, true}, {7, false}, {12, false}};
    for (const auto& c : cases) {
        // The query takes no argument, so the level reaches it through Registry. The loop keeps
        // one fixture for all the rows, so the answer has to follow each new level and cannot be
        // fixed when the manager is made.
        game::Registry::SetCurrentLevelNo(c.level);
        EXPECT_EQ(TutorialManager::Instance()->IsTutorialActive(), c.tutorial) << c.level;
    }
}

TEST_F(TutorialManagerTest, OneManagerIsMadeOnDemandAndALaterOneDestroysItself) {
    TutorialManager* made = TutorialManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().GetName(), "TutorialManager");
    EXPECT_EQ(TutorialManager::Instance(), made);

    engine::GameObject* duplicate = engine::GameObject::Create("Duplicate");
    duplicate->AddComponent<TutorialManager>();
    // Taken before the frame, because the raw pointer cannot be tested once the object is gone,
    // while the engine reference then reads as false.
    const engine::Ref<engine::GameObject> duplicateRef = duplicate;
    Frames(1);
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(TutorialManager::Instance(), made);

    engine::Destroy(&made->GetGameObject());
    Frames(1);
    // Asking again after the destruction must build a fresh manager and not hand back the dead
    // one; the name check shows it is set up like the first.
    const engine::Ref<TutorialManager> remade = TutorialManager::Instance();
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->GetGameObject().GetName(), "TutorialManager");
}

TEST_F(TutorialManagerTest, TheScenesManagerOutlivesASceneChange) {
    ASSERT_TRUE(content::Boot());
    // Booting needs some frames to reach the Game scene. The loop stops as soon as it is active
    // and gives up after ten, which the next assertion then reports.
    for (int i = 0; i < 10 && engine::SceneManager::Get().ActiveSceneName() != "Game"; ++i) Frames(1);
    ASSERT_EQ(engine::SceneManager::Get().ActiveSceneName(), "Game");
    const engine::Ref<TutorialManager> placed = TutorialManager::Instance();
    ASSERT_TRUE(placed);
    // Game is loaded over itself, so the manager found before the load must still be alive and
    // still be the instance afterwards.
    ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("Game"));
    Frames(2);
    EXPECT_TRUE(placed);
    EXPECT_EQ(TutorialManager::Instance(), placed.Get());
}

}  // namespace
