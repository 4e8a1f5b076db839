/*
 * Steps a game manager through its states with ProgressGame, GameOver and Restart, then checks the
 * state, the loaded level, the stored level number and the analytics events. Level templates are
 * registered before the manager is made. Frames are run by hand, because leaving the loading state
 * and destroying replaced levels take a frame to finish. Subscribers to GameStateChanged record
 * what is visible at the moment of the call, which pins down the order of the manager's own steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "game/core/EventManager.h"
#include "game/core/GameState.h"
#include "game/core/Registry.h"
#include "tests/game/core/GameManagerFixture.h"

namespace {

using engine::HeadlessPublisherAnalytics;
using game::GameManager;
using game::GameState;
using game::Registry;

// Listen fills heard, and a test compares the whole list at once, so a missing, extra or swapped
// notification fails it.
class GameManagerStateTest : public game_testing::GameManagerTest {
protected:
    // Every state assignment with the level number stored at that moment.
    struct Heard {
        GameState state;
        int levelNo;
        // Needed for comparing whole vectors of entries with EXPECT_EQ.
        bool operator==(const Heard&) const = default;
    };
    // The level number is read inside the callback, not after the call, because passing a level
    // changes it as soon as the listeners have run. Call this after StartManager, so that heard
    // begins with the test's own transitions.
    void Listen(GameManager& manager) {
        m_Connection = manager.GameStateChanged.Connect([this](GameState state) {
            heard.push_back({state, Registry::CurrentLevelNo()});
        });
    }
    std::vector<Heard> heard;

private:
    // Declared after heard, so it is destroyed before the vector its callback writes to.
    engine::Connection m_Connection;
};

TEST_F(GameManagerStateTest, CreationSetsTheInstanceAndTheFrameRateAndStartsInTheMainMenu) {
    RegisterLevels(3);
    // No instance may be left over from another test, or the next check would prove nothing.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    GameManager* manager = MakeManager(3);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(manager->FirstUpdate);
    EXPECT_FALSE(manager->CurrentLevel);  // the first level waits for the first frame

    // The first update runs in this frame: it clears FirstUpdate and loads the level that was
    // still empty above.
    Frames(1);
    EXPECT_FALSE(manager->FirstUpdate);
    EXPECT_EQ(CurrentPath(*manager), "FoodLevels/Level001");  // a fresh install: level 1, index 0
    EXPECT_EQ(Registry::CurrentLevelNo(), 1);

    // The instance is checked one frame later, when the destroyed manager is gone.
    engine::Destroy(&manager->GetGameObject());
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

// Three calls make one round: main menu to playing, playing to passed, passed back to the main
// menu. The number moves from 1 to 2 on the second call, but the level object is swapped only on
// the third, so in between the store says 2 while Level001 is still loaded.
TEST_F(GameManagerStateTest, APassedLevelWalksTheTableAndListenersSeeTheOldLevelNumber) {
    RegisterLevels(3);
    GameManager* manager = StartManager(3);
    Listen(*manager);

    manager->ProgressGame();
    EXPECT_EQ(manager->GameState(), GameState::Playing);
    manager->ProgressGame();
    EXPECT_EQ(manager->GameState(), GameState::LevelPassed);
    EXPECT_EQ(Registry::CurrentLevelNo(), 2);  // incremented right after the listeners ran
    EXPECT_EQ(CurrentPath(*manager), "FoodLevels/Level001");

    manager->ProgressGame();
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    EXPECT_EQ(CurrentPath(*manager), "FoodLevels/Level002");

    // LevelPassed is paired with 1 although the store reads 2 once the call returns. Incrementing
    // before notifying would turn that entry into {LevelPassed, 2}.
    const std::vector<Heard> expected{
        {GameState::Playing, 1}, {GameState::LevelPassed, 1}, {GameState::MainMenu, 2}};
    EXPECT_EQ(heard, expected);

    // Analytics reports the number of the level played, passed at 1.
    const auto& events = Publisher().Events();
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].EventKind, HeadlessPublisherAnalytics::Kind::LevelStarted);
    EXPECT_EQ(events[0].Level, 1);
    EXPECT_EQ(events[1].EventKind, HeadlessPublisherAnalytics::Kind::LevelCompleted);
    EXPECT_EQ(events[1].Level, 1);
}

// Both subscribers append to one list, which is what makes their relative order visible. Loading
// after the notification would swap the two entries, and the second would still name Level001.
TEST_F(GameManagerStateTest, TheNextLevelIsLoadedAndAnnouncedBeforeListenersHearOfTheMainMenu) {
    RegisterLevels(3);
    GameManager* manager = StartManager(3);
    std::vector<std::string> order;
    engine::Connection loaded = game::EventManager::LevelLoadedEvent().Connect(
        [&](engine::Ref<game::Level> level) { order.push_back("loaded " + level->SourcePrefab->GetName()); });
    engine::Connection state = manager->GameStateChanged.Connect([&](GameState s) {
        // The path is read during the callback, so it shows which level a listener would find. The
        // first two calls announce other states and are left out.
        if (s == GameState::MainMenu) order.push_back("main menu with " + CurrentPath(*manager));
    });
    manager->ProgressGame();
    manager->ProgressGame();
    manager->ProgressGame();
    const std::vector<std::string> expected{"loaded FoodLevels/Level002",
                                            "main menu with FoodLevels/Level002"};
    EXPECT_EQ(order, expected);
}

TEST_F(GameManagerStateTest, TheOldLevelObjectIsGoneAtTheEndOfTheFrameThatReplacedIt) {
    RegisterLevels(3);
    GameManager* manager = StartManager(3);
    // A Ref tests false once its object is destroyed, so it can be kept across the swap and asked
    // later.
    engine::Ref<game::Level> first = manager->CurrentLevel;
    manager->ProgressGame();
    manager->ProgressGame();
    manager->ProgressGame();
    EXPECT_TRUE(manager->CurrentLevel);
    EXPECT_NE(manager->CurrentLevel, first);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(manager->CurrentLevel);
}

// Unlike a passed level, a failed one is not replaced in the call that leaves the state.
// ProgressGame only enters Loading, and the next frame rebuilds the level and returns to the main
// menu.
TEST_F(GameManagerStateTest, AFailedRunPassesThroughLoadingForExactlyOneFrameAndReturnsToTheSameLevel) {
    RegisterLevels(3);
    GameManager* manager = StartManager(3);
    Listen(*manager);
    engine::Ref<game::Level> failed = manager->CurrentLevel;

    manager->ProgressGame();
    manager->GameOver();
    EXPECT_EQ(manager->GameState(), GameState::GameOver);
    manager->ProgressGame();
    EXPECT_EQ(manager->GameState(), GameState::Loading);
    manager->ProgressGame();  // nothing happens while loading
    manager->GameOver();
    EXPECT_EQ(manager->GameState(), GameState::Loading);
    EXPECT_EQ(manager->CurrentLevel, failed);

    // The rebuilt level has the same path but is a different object, so the path must match while
    // the Ref must differ.
    Frames(1);
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    EXPECT_EQ(CurrentPath(*manager), "FoodLevels/Level001");
    EXPECT_NE(manager->CurrentLevel, failed);
    EXPECT_EQ(Registry::CurrentLevelNo(), 1);
    Frames(1);
    EXPECT_FALSE(failed);

    // The two ignored calls during loading leave no entry, and the number stays at 1 because
    // failing does not advance it.
    const std::vector<Heard> expected{
        {GameState::Playing, 1}, {GameState::GameOver, 1}, {GameState::Loading, 1}, {GameState::MainMenu, 1}};
    EXPECT_EQ(heard, expected);
    // Four states were announced but only two events reported: the start of the run and its
    // failure.
    ASSERT_EQ(Publisher().Events().size(), 2u);
    EXPECT_EQ(Publisher().Events()[1].EventKind, HeadlessPublisherAnalytics::Kind::LevelFailed);
}

// GameOver is tried from the main menu and from a passed level; both times the state must stay as
// it was.
TEST_F(GameManagerStateTest, GameOverOnlyEndsAPlayingRun) {
    RegisterLevels(3);
    GameManager* manager = StartManager(3);
    manager->GameOver();
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    manager->ProgressGame();
    manager->ProgressGame();
    manager->GameOver();
    EXPECT_EQ(manager->GameState(), GameState::LevelPassed);
}

TEST_F(GameManagerStateTest, RestartInTheMainMenuRebuildsTheLevelAndStillNotifies) {
    RegisterLevels(3);
    GameManager* manager = StartManager(3);
    Listen(*manager);
    engine::Ref<game::Level> before = manager->CurrentLevel;
    manager->Restart();
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    EXPECT_NE(manager->CurrentLevel, before);
    EXPECT_EQ(CurrentPath(*manager), "FoodLevels/Level001");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(heard, (std::vector<Heard>{{GameState::MainMenu, 1}}));

    // Assigning the state it already has still notifies, taking the count from 1 to 2.
    manager->SetGameState(GameState::MainMenu);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(Publisher().Events().empty());  // the main menu reports nothing
}

// WaitingForReward holds ProgressGame back in the passed state. Nothing is queued: after the flag
// is cleared, the call has to be made again.
TEST_F(GameManagerStateTest, ALevelPassedWaitsWhileARewardIsBeingPaid) {
    RegisterLevels(3);
    GameManager* manager = StartManager(3);
    manager->ProgressGame();
    manager->ProgressGame();
    engine::Ref<game::Level> passed = manager->CurrentLevel;

    manager->WaitingForReward = true;
    manager->ProgressGame();
    EXPECT_EQ(manager->GameState(), GameState::LevelPassed);
    EXPECT_EQ(manager->CurrentLevel, passed);
    // A frame has to pass here, because a level marked for destruction would still look alive
    // before it.
    Frames(1);
    EXPECT_TRUE(passed);

    manager->WaitingForReward = false;
    manager->ProgressGame();
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    EXPECT_EQ(CurrentPath(*manager), "FoodLevels/Level002");
}

TEST_F(GameManagerStateTest, PausingAndQuittingStoreThePauseDate) {
    RegisterLevels(1);
    StartManager(1);
    const engine::LocalDateTime paused{2024, 3, 7, 18, 5, 9};
    engine::WallClock::SetFixed(paused);
    engine.SetApplicationPaused(true);
    EXPECT_EQ(Registry::PauseDate(), paused);

    const engine::LocalDateTime resumed{2024, 3, 7, 20, 0, 0};
    // PauseDate reads as the current time when nothing is stored, so moving the clock on is what
    // shows that the date was really written at the pause.
    engine::WallClock::SetFixed(resumed);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(Registry::PauseDate(), paused);  // resuming only offers offline earnings

    const engine::LocalDateTime quit{2024, 3, 8, 9, 30, 0};
    engine::WallClock::SetFixed(quit);
    engine.RequestQuit();
    EXPECT_EQ(Registry::PauseDate(), quit);
}

}  // namespace
