/*
 * Checks how the game manager takes over remotely delivered settings, and how it behaves when they
 * come early, late, incomplete or not at all. Early settings are read by the configuration before
 * the manager is created; late ones reach a running manager on a following frame and must not
 * disturb the level in play. Scene defaults hold until a read is made. The last test covers the
 * coin total, its stored copy and the event announcing it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/config/Config.h"
#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "tests/game/core/GameManagerFixture.h"

namespace {

using game::GameManager;
using game::Registry;

class GameManagerConfigTest : public game_testing::GameManagerTest {
protected:
    // Values differ from the scene defaults wherever a test compares the two, for example 7
    // against 5 for the gift box start, so a setting that was not applied shows up.
    static std::map<std::string, std::string> Settings() {
        return {
            {"restaurantAreaActive", "0"},
            {"giftBoxStart", "7"},
            {"giftBoxFrequency", "3"},
            {"useShadowsOnAndroid", "0"},
            {"chestItemSet", "hand1, shovel2"},
            {"restaurantConfig", R"({"Prices":"0-1-0, 500-1.5-2"})"},
            {"menuUpgradeConfig",
             R"({"DoughPrice":"100","DoughPriceAddition":"10","OfflineEarningPrice":"200","OfflineEarningPriceAddition":"20"})"},
            {"levelConfig",
             R"({"LevelOrder":"25-1","LevelSet":"Set2","FoodStarts":"Donut-3","LoopStartLevel":5})"},
        };
    }
    // Remote settings delivered and read by the configuration before anything else runs.
    void DeliverNow(const std::map<std::string, std::string>& values) {
        // The values must be in place before loading is marked complete, and the configuration
        // then gets a frame to read them. A failed `ASSERT_TRUE` here leaves only this helper; the
        // calling test carries on.
        Remote().SetValues(values);
        Remote().MarkLoaded();
        game::Config::Instance();
        Frames(1);
        ASSERT_TRUE(game::Config::Instance()->RemoteConfigInited());
    }
    engine::Light* MakeLight() { return engine::GameObject::Create("Sun")->AddComponent<engine::Light>(); }
};

TEST_F(GameManagerConfigTest, SettingsAlreadyReadAreTakenOverAtCreation) {
    DeliverNow(Settings());
    RegisterLevels(25, "Set2");
    engine::Light* light = MakeLight();
    GameManager* manager = StartManager(25, [&](GameManager& m) { m.DirectionalLight = light; });

    EXPECT_FALSE(manager->UseRestaurant);
    EXPECT_EQ(GameManager::GiftBoxStart(), 7);
    EXPECT_EQ(GameManager::GiftBoxFrequency(), 3);
    EXPECT_EQ(light->GetShadows(), engine::Light::Shadows::None);
    EXPECT_EQ(GameManager::ChestItemSet(), (std::vector<std::string>{"hand1", "shovel2"}));
    ASSERT_TRUE(manager->RestaurantData.has_value());
    // Each comma-separated entry contributes its first number as the unlock price: `0-1-0` gives 0
    // and `500-1.5-2` gives 500.
    EXPECT_EQ(manager->RestaurantData->UnlockPrices, (std::vector<int32_t>{0, 500}));
    ASSERT_TRUE(manager->MenuUpgradeData.has_value());
    EXPECT_EQ(manager->MenuUpgradeData->OfflineEarningAdditionalPrice, 20);

    ASSERT_EQ(manager->ActiveLevels().size(), 25u);
    // The order `25-1` runs downwards, so level 25 comes first and level 1 last, each path
    // prefixed with the delivered set name.
    EXPECT_EQ(manager->ActiveLevels().front(), "Set2/Level025");
    EXPECT_EQ(manager->ActiveLevels().back(), "Set2/Level001");
    EXPECT_EQ(manager->LoopStartLevel(), 5);
    // Delivered food starts replace the defaults as a whole: `Donut` moves from 11 to 3 and
    // `Hotdog` is gone, not kept at 21.
    EXPECT_EQ(manager->FoodStarts, (std::map<std::string, int32_t>{{"Donut", 3}}));
    EXPECT_TRUE(manager->UseAllFood());
    EXPECT_EQ(CurrentPath(*manager), "Set2/Level025");
}

TEST_F(GameManagerConfigTest, WithoutRemoteValuesTheSceneDefaultsHold) {
    RegisterLevels(30);
    engine::Light* light = MakeLight();
    GameManager* manager = StartManager(30, [&](GameManager& m) { m.DirectionalLight = light; });
    EXPECT_TRUE(manager->UseRestaurant);
    EXPECT_EQ(GameManager::GiftBoxStart(), 5);
    EXPECT_EQ(GameManager::GiftBoxFrequency(), 10);
    EXPECT_FALSE(GameManager::ChestItemSet().has_value());
    EXPECT_NE(light->GetShadows(), engine::Light::Shadows::None);
    EXPECT_EQ(manager->LoopStartLevel(), 1);
    EXPECT_EQ(manager->ActiveLevels().size(), 30u);
    EXPECT_EQ(manager->FoodStarts, (std::map<std::string, int32_t>{{"Donut", 11}, {"Hotdog", 21}}));
    EXPECT_FALSE(manager->GetLevelData().has_value());
}

TEST_F(GameManagerConfigTest, ALateLevelConfigurationRebuildsTheCatalogueButKeepsTheLevelAndThePool) {
    RegisterLevels(25);
    RegisterLevels(25, "Set2");
    // One past the 25 levels of the catalogue, so the manager starts with a recurring pool that
    // the late read could disturb.
    Registry::SetCurrentLevelNo(26);
    GameManager* manager = StartManager(25);
    engine::Ref<game::Level> current = manager->CurrentLevel;
    // A copy, not a reference, so the comparison after the late read is against the pool as it was
    // before.
    const std::vector<int32_t> pool = manager->RecurringLevels();
    ASSERT_EQ(pool.size(), 24u);

    Remote().SetValues(Settings());
    Remote().MarkLoaded();
    Frames(1);
    EXPECT_EQ(manager->ActiveLevels().front(), "Set2/Level025");
    EXPECT_EQ(manager->CurrentLevel, current);
    EXPECT_EQ(manager->RecurringLevels(), pool);
    EXPECT_EQ(GameManager::GiftBoxStart(), 7);

    // The new catalogue counts down from 25, so its second entry is `Level024`. The path shows the
    // rebuilt list being used for the first time.
    manager->GoTo(2, -1);  // the next load maps to the new catalogue
    EXPECT_EQ(CurrentPath(*manager), "Set2/Level024");
}

TEST_F(GameManagerConfigTest, AReadWithoutLevelDataLeavesTheCatalogueAlone) {
    RegisterLevels(25);
    engine::Light* light = MakeLight();
    GameManager* manager = StartManager(25, [&](GameManager& m) { m.DirectionalLight = light; });
    // Makes an unwanted rebuild visible: the catalogue would drop from 25 entries to 5, while the
    // untouched one keeps 25.
    manager->LevelInfo->LevelCount = 5;  // a rebuild would shrink the catalogue

    Remote().SetValues(std::map<std::string, std::string>{{"giftBoxFrequency", "4"}});
    Remote().MarkLoaded();
    Frames(1);
    EXPECT_EQ(GameManager::GiftBoxFrequency(), 4);
    EXPECT_EQ(manager->ActiveLevels().size(), 25u);
    // "useShadowsOnAndroid" falls back to 0 when not delivered: shadows go off once a read is made.
    EXPECT_EQ(light->GetShadows(), engine::Light::Shadows::None);
}

TEST_F(GameManagerConfigTest, ADestroyedManagerHearsNoMoreReads) {
    RegisterLevels(25);
    GameManager* manager = StartManager(25);
    engine::Destroy(&manager->GetGameObject());
    Frames(1);
    Remote().SetValues(Settings());
    Remote().MarkLoaded();
    Frames(1);
    // The delivered start is 7. Seeing the default 5 shows that the late read no longer reaches
    // the manager's static values.
    EXPECT_EQ(GameManager::GiftBoxStart(), 5);
}

TEST_F(GameManagerConfigTest, CoinUpdatesStoreAnnounceAndSaturate) {
    RegisterLevels(1);
    GameManager* manager = StartManager(1);
    int announced = 0;
    engine::Connection money = game::EventManager::TotalMoneyUpdatedEvent().Connect([&] { ++announced; });

    // The second argument decides whether the total is also stored. Without it the manager holds
    // 100 while the registry still has 0, but the change is announced either way.
    manager->UpdateCoins(100, false);
    EXPECT_EQ(manager->CoinCount, 100);
    EXPECT_EQ(Registry::CoinCount(), 0);
    manager->UpdateCoins(100, true);
    EXPECT_EQ(Registry::CoinCount(), 100);
    EXPECT_EQ(announced, 2);

    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t diff;
        int32_t total;
    } steps[] = {
        {-101, 100},                                  // below zero: ignored
        {-100, 0},                                    // exactly zero is allowed
        {kMax, kMax},                                 //
        {5, kMax},                                    // saturates instead of wrapping
        {std::numeric_limits<int32_t>::min(), kMax},  // the sum is -1: ignored
    };
    // The steps build on each other, each starting from the total the previous one left, so their
    // order matters. An ignored step must leave both the live and the stored total as they were.
    for (const auto& step : steps) {
        manager->UpdateCoinsDiff(step.diff, true);
        EXPECT_EQ(manager->CoinCount, step.total) << step.diff;
        EXPECT_EQ(Registry::CoinCount(), step.total) << step.diff;
    }
    // Two announcements come from the direct updates above and three from the accepted steps:
    // -100, the maximum, and 5. The step of 5 is announced even though the total was already at
    // its limit; the two ignored steps are silent.
    EXPECT_EQ(announced, 2 + 3);
}

}  // namespace
