/*
 * Tests which template a GameManager puts in the scene for a level number, and what it stores,
 * announces and applies while doing so. Most tests register templates in code, seed Registry,
 * start a manager and pass levels through the fixture, then compare the current catalogue index
 * with the pool of undrawn indices and the stored one. Registry keeps the level number and the
 * last drawn index outside the manager, so seeding has to come before StartManager, whose first
 * frame loads the first level. Level numbers count from 1 and catalogue indices from 0: level 20
 * is index 19.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderEnvironment.h"
#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "game/core/ThemeSettings.h"
#include "tests/game/core/GameManagerFixture.h"

namespace {

using game::GameManager;
using game::GameState;
using game::Registry;

// PlayUpTo relies on each PassLevel raising the stored level number, and does not return if that
// number stops short of `levelNo`. At or past the target it does nothing.
class GameManagerLevelTest : public game_testing::GameManagerTest {
protected:
    // Passes levels until level number `levelNo` is in the scene.
    void PlayUpTo(GameManager& manager, int levelNo) {
        while (Registry::CurrentLevelNo() < levelNo) PassLevel(manager);
    }
};

// With 20 templates, level 21 is the first past the catalogue. It fills a pool with all 20 indices
// and draws one, leaving 19; level 40 draws the last and leaves 0.
TEST_F(GameManagerLevelTest, LevelsPastTheCatalogueUseEachIndexOnceBeforeThePoolRefills) {
    RegisterLevels(20);
    GameManager* manager = StartManager(20);
    PlayUpTo(*manager, 20);
    EXPECT_EQ(CurrentIndex(*manager), 19);
    EXPECT_TRUE(manager->RecurringLevels().empty());

    std::vector<int> drawn;
    for (int levelNo = 21; levelNo <= 40; ++levelNo) {
        PassLevel(*manager);
        ASSERT_EQ(Registry::CurrentLevelNo(), levelNo);
        drawn.push_back(CurrentIndex(*manager));
        EXPECT_EQ(Registry::ExtendedLevelLastIndex(), drawn.back());
        EXPECT_EQ(manager->RecurringLevels().size(), size_t(40 - levelNo));
    }
    // Only a copy is sorted: the copy shows that every index came up exactly once, while `drawn`
    // keeps the order of play for the shuffle check.
    std::vector<int> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    EXPECT_NE(drawn, all);  // shuffled, not replayed in order

    PassLevel(*manager);  // level 41 refills the pool
    EXPECT_EQ(manager->RecurringLevels().size(), 19u);
}

// Loop start level 16 is index 15, so the pool holds the five indices 15 to 19 instead of all 20.
TEST_F(GameManagerLevelTest, WithoutLoopingAllLevelsThePoolStartsAtTheLoopStart) {
    RegisterLevels(20);
    Registry::SetCurrentLevelNo(21);
    GameManager* manager = StartManager(20, [](GameManager& m) {
        m.SetLoopAllLevels(false);
        m.SetLoopStartLevel(16);
    });
    // Starting at level 21 already draws once, which leaves four. Four more passes empty the pool,
    // and the set can reach five members only if no draw repeats.
    std::set<int> drawn{CurrentIndex(*manager)};
    EXPECT_EQ(manager->RecurringLevels().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        PassLevel(*manager);
        drawn.insert(CurrentIndex(*manager));
    }
    EXPECT_EQ(drawn, (std::set<int>{15, 16, 17, 18, 19}));
}

// Level 25 lies past the 20 entries, so the stored index 13 picks the template directly. The pool
// stays empty because it is filled only when a draw is needed.
TEST_F(GameManagerLevelTest, AStoredExtendedIndexAboveZeroIsReplayedAfterARestart) {
    RegisterLevels(20);
    Registry::SetCurrentLevelNo(25);
    Registry::SetExtendedLevelLastIndex(13);
    GameManager* manager = StartManager(20);
    EXPECT_EQ(CurrentIndex(*manager), 13);
    EXPECT_TRUE(manager->RecurringLevels().empty());  // nothing was drawn

    // The same after a failed run and after Restart.
    manager->ProgressGame();
    // A failed run leads back to the menu without raising the level number, so the same stored
    // index applies again.
    manager->GameOver();
    manager->ProgressGame();
    Frames(1);
    EXPECT_EQ(CurrentIndex(*manager), 13);
    manager->Restart();
    EXPECT_EQ(CurrentIndex(*manager), 13);
    EXPECT_EQ(Registry::CurrentLevelNo(), 25);
}

// A stored 0 does not count as a level to replay, although index 0 is a valid entry that a draw
// can produce.
TEST_F(GameManagerLevelTest, AStoredExtendedIndexOfZeroIsDrawnAnew) {
    RegisterLevels(20);
    Registry::SetCurrentLevelNo(25);
    Registry::SetExtendedLevelLastIndex(0);
    GameManager* manager = StartManager(20);
    // 19 left out of 20 shows that a draw took place. The drawn index itself may be 0 again, so it
    // is compared with the stored one and not with a fixed value.
    EXPECT_EQ(manager->RecurringLevels().size(), 19u);
    EXPECT_EQ(Registry::ExtendedLevelLastIndex(), CurrentIndex(*manager));
}

TEST_F(GameManagerLevelTest, QuittingDuringAnExtendedLevelComesBackToTheSameTemplate) {
    RegisterLevels(20);
    Registry::SetCurrentLevelNo(21);
    GameManager* first = StartManager(20);
    // The loop needs one pass at most: an index leaves the pool when drawn, so after a 0 the
    // remaining 19 are all above it.
    int index = CurrentIndex(*first);
    while (index == 0) {  // an index of 0 is not preferred; move on to one that is
        PassLevel(*first);
        index = CurrentIndex(*first);
    }
    const int levelNo = Registry::CurrentLevelNo();
    // The first manager has to be gone before the second starts. Only what Registry holds carries
    // over, and that must be enough to find the same template.
    engine::Destroy(&first->GetGameObject());
    Frames(1);

    GameManager* second = StartManager(20);
    EXPECT_EQ(Registry::CurrentLevelNo(), levelNo);
    EXPECT_EQ(CurrentIndex(*second), index);
}

TEST_F(GameManagerLevelTest, APathWithoutATemplateLeavesTheLevelAndTheStoredNumberAlone) {
    RegisterLevels(2);  // the catalogue names three
    GameManager* manager = StartManager(3);
    engine::Ref<game::Level> current = manager->CurrentLevel;
    int announced = 0;
    engine::Connection loaded = game::EventManager::LevelLoadedEvent().Connect([&](auto) { ++announced; });

    manager->GoTo(3, -1);
    EXPECT_TRUE(LogHasError("FoodLevels/Level003"));
    EXPECT_EQ(manager->CurrentLevel, current);
    EXPECT_EQ(Registry::CurrentLevelNo(), 1);
    EXPECT_EQ(announced, 0);
    // Destruction takes effect as frames are stepped, so a level wrongly marked for removal would
    // still look alive before this frame.
    Frames(1);
    EXPECT_TRUE(current);

    // Passing level 2 leads to the missing level 3: the passed level stays in the scene.
    manager->GoTo(2, -1);
    PassLevel(*manager);
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    EXPECT_EQ(CurrentPath(*manager), "FoodLevels/Level002");
    EXPECT_TRUE(manager->CurrentLevel);
}

// Loop start 30 is index 29, while the last entry is index 19, so refilling adds nothing and level
// 21 has nothing to draw from.
TEST_F(GameManagerLevelTest, AnEmptyPoolAfterRefillingIsAnErrorAndTheLevelStays) {
    RegisterLevels(20);
    GameManager* manager = StartManager(20, [](GameManager& m) {
        m.SetLoopAllLevels(false);
        m.SetLoopStartLevel(30);  // past the last entry
    });
    PlayUpTo(*manager, 20);
    engine::Ref<game::Level> last = manager->CurrentLevel;
    const int storedIndex = Registry::ExtendedLevelLastIndex();

    PassLevel(*manager);
    EXPECT_TRUE(LogHasError("no level to draw for level 21"));
    EXPECT_EQ(manager->CurrentLevel, last);
    EXPECT_TRUE(last);
    EXPECT_EQ(Registry::ExtendedLevelLastIndex(), storedIndex);
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
}

// With five entries the valid preferred indices are 0 to 4: level 2 with index 4 plays Level005,
// while index 5 is ignored and level 4 plays Level004.
TEST_F(GameManagerLevelTest, APreferredIndexInsideTheCatalogueWinsOverTheLevelNumber) {
    RegisterLevels(5);
    GameManager* manager = StartManager(5);
    const struct {
        int levelNo;
        int preferred;
        const char* path;
    } cases[] = {
        {2, 4, "FoodLevels/Level005"},
        {3, -1, "FoodLevels/Level003"},
        {4, 5, "FoodLevels/Level004"},   // outside the catalogue: the level number decides
        {0, -1, "FoodLevels/Level001"},  // numbers below 1 play the first level
    };
    for (const auto& c : cases) {
        manager->GoTo(c.levelNo, c.preferred);
        EXPECT_EQ(CurrentPath(*manager), c.path) << c.levelNo << " " << c.preferred;
        // The number is stored as requested, even when a preferred index chose the template or
        // when it is 0.
        EXPECT_EQ(Registry::CurrentLevelNo(), c.levelNo);
    }
}

TEST_F(GameManagerLevelTest, TemplatesAreLoadedOncePerPathAndKeptForTheScene) {
    RegisterLevels(2);
    GameManager* manager = StartManager(2);
    // Comparing the pointer proves that the same template object is reused, which an equal name
    // alone would not.
    const engine::TemplatePtr first = manager->CurrentLevel->SourcePrefab;

    // A different template under the same path is not seen: the cached one is used.
    engine::Resources::Register(
        "FoodLevels/Level001",
        engine::Template("replacement", [](engine::GameObject& root) { root.AddComponent<game::Level>(); }));
    manager->Restart();
    EXPECT_EQ(manager->CurrentLevel->SourcePrefab, first);
    EXPECT_EQ(manager->CurrentLevel->GetGameObject().GetName(), "FoodLevels/Level001");
}

TEST_F(GameManagerLevelTest, ATemplateWithoutALevelComponentIsCreatedButNotAnnounced) {
    engine::Resources::Register("FoodLevels/Level001", engine::Template("bare", [](engine::GameObject& root) {
                                    root.SetTag("Bare");
                                }));
    RegisterLevels(1, "Unused");
    // A stored balance other than 0 makes the skipped coin sync visible: the manager's CoinCount
    // stays 0.
    Registry::SetCoinCount(40);
    int announced = 0;
    engine::Connection loaded = game::EventManager::LevelLoadedEvent().Connect([&](auto) { ++announced; });
    GameManager* manager = StartManager(1);
    EXPECT_FALSE(manager->CurrentLevel);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(manager->CoinCount, 0);  // coins not touched
    EXPECT_TRUE(LogHasError("has no Level component"));
    engine::Ref<engine::GameObject> bare = engine::World::Get().Find("bare");
    ASSERT_TRUE(bare);

    // The bare object still goes with the next level change, which makes a new one.
    manager->Restart();
    // The Ref empties once the old object is destroyed, while a search by the same name finds the
    // one Restart made.
    Frames(1);
    EXPECT_FALSE(bare);
    EXPECT_NE(engine::World::Get().Find("bare"), nullptr);
}

// Both handlers are connected before the manager starts because the first level is loaded, and
// announced, during its first frame.
TEST_F(GameManagerLevelTest, LoadingALevelSyncsTheCoinsAndAnnouncesIt) {
    RegisterLevels(2);
    Registry::SetCoinCount(250);
    std::vector<std::string> announced;
    int moneyUpdates = 0;
    engine::Connection loaded = game::EventManager::LevelLoadedEvent().Connect(
        [&](engine::Ref<game::Level> level) { announced.push_back(level->SourcePrefab->GetName()); });
    engine::Connection money = game::EventManager::TotalMoneyUpdatedEvent().Connect([&] { ++moneyUpdates; });
    GameManager* manager = StartManager(2);
    EXPECT_EQ(manager->CoinCount, 250);
    EXPECT_EQ(announced, std::vector<std::string>{"FoodLevels/Level001"});
    EXPECT_EQ(moneyUpdates, 1);
}

// The food type indexes Themes from 0, so type 2 selects the third entry, "Hotdog" with fog 0.3.
TEST_F(GameManagerLevelTest, ALevelAppliesTheThemeOfItsFoodTypeBeforeItsFirstFrame) {
    auto theme = [](const char* sky, float fog) {
        return game::Theme{nullptr, nullptr, engine::Material::Create(sky), glm::vec4(fog, fog, fog, 1.0f)};
    };
    auto themes = std::make_shared<game::ThemeSettings>();
    themes->Themes = {theme("Pizza", 0.1f), theme("Donut", 0.2f), theme("Hotdog", 0.3f),
                      theme("Hamburger", 0.4f)};
    RegisterLevels(1, "FoodLevels", 2);
    // This set is not in the manager's catalogue. Its level is instantiated by hand further down,
    // and its type 9 lies beyond the four themes, 0 to 3.
    RegisterLevels(1, "Odd", 9);
    GameManager* manager = MakeManager(1, [&](GameManager& m) { m.ThemeSettings = themes; });
    Frames(2);
    ASSERT_NE(engine::RenderEnvironment::GetSkyMaterial(), nullptr);
    EXPECT_EQ(engine::RenderEnvironment::GetSkyMaterial()->GetName(), "Hotdog");
    EXPECT_EQ(engine::RenderEnvironment::GetFogColor(), glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));

    // A food type without a theme is reported and changes nothing.
    engine::Instantiate(*engine::Resources::Load("Odd/Level001"));
    Frames(1);
    EXPECT_TRUE(LogHasError("no theme for food type 9"));
    EXPECT_EQ(engine::RenderEnvironment::GetSkyMaterial()->GetName(), "Hotdog");
    (void)manager;
}

}  // namespace
