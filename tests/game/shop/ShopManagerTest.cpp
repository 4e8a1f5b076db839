// The shop catalogue: loading ownership and equipment, equipping into the food settings, prices,
// remote price groups, gifts, the preview stand and the turntable.
#include "game/shop/ShopManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/shop/ShopFixture.h"

namespace shop_testing {
namespace {

using game::Registry;

class ShopManagerTest : public ShopTest {
protected:
    // Tests use positions in this list: 5 is D1a, 6 is D1b and 8 is D2b. New rows therefore belong
    // at the end. Seven of the items are owned from the start, one for each slot that occurs.
    static Items Catalogue() {
        return MakeItems({
            {"P1a", Category::Pizza, 1, true, true, 20},
            {"P1b", Category::Pizza, 1},
            {"P2a", Category::Pizza, 2, true},
            {"P2b", Category::Pizza, 2, false, true, 35},
            {"H1a", Category::Hotdog, 1, true, true, 15},
            {"D1a", Category::Donut, 1, true, true, 10},
            {"D1b", Category::Donut, 1},
            {"D2a", Category::Donut, 2, true},
            {"D2b", Category::Donut, 2},
            {"HandA", Category::Hand, 0, true},
            {"HandB", Category::Hand, 0, false, false},
            {"ShovelA", Category::Shovel, 0, true},
        });
    }

    // Replaces the whole remote configuration, so a key missing from the values counts as not
    // configured. The shop must already exist, and the frame at the end lets it read the new
    // values.
    void Deliver(const nlohmann::json& values) {
        auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
        remote.Clear();
        ASSERT_TRUE(remote.SetValues(values));
        remote.MarkLoaded();
        Frames(1);
    }

    bool Owned(const char* name) const { return shop->IsOwned(name); }
    bool Equipped(const char* name) const { return shop->IsEquipped(name); }
};

TEST_F(ShopManagerTest, TheFirstStartOwnsAndEquipsEveryStartingItemAndSavesBothLists) {
    Items items = Catalogue();
    // The list holds shared pointers, so the colour set here reaches the manager although MakeShop
    // receives a copy of the list.
    items[5]->SprinkleColor = {0.9f, 0.1f, 0.1f, 1.0f};
    MakeShop(items);

    // Names are stored in catalogue order, and each one is followed by a semicolon, the last
    // included.
    const std::string starting = "P1a;P2a;H1a;D1a;D2a;HandA;ShovelA;";
    EXPECT_EQ(Stored("OwnedAccessoriesKey"), starting);
    EXPECT_EQ(Stored("EquippedAccessoriesKey"), starting);
    for (const auto& item : shop->Items()) {
        SCOPED_TRACE(item->UniqueName);
        EXPECT_EQ(item->IsOwned, item->InitiallyOwned);
        EXPECT_EQ(item->IsEquipped, item->InitiallyOwned);
    }
    EXPECT_EQ(shop->GetEquippedItem(Category::Pizza, 2), shop->GetShopItem("P2a"));
    EXPECT_EQ(shop->GetEquippedItem(Category::Hand, 0), shop->GetShopItem("HandA"));
    // The catalogue has no hot dog of tier 2, and an empty slot answers with null.
    EXPECT_EQ(shop->GetEquippedItem(Category::Hotdog, 2), nullptr);

    // Entry number Tier of every bake state takes the skin's model and bonus; the others keep theirs.
    EXPECT_EQ(ModelName(pizza->UncookedPizzas[1]), "P1a/Uncooked");
    EXPECT_EQ(ModelName(pizza->CookedPizzas[1]), "P1a/Cooked");
    EXPECT_EQ(ModelName(pizza->BurntPizzas[1]), "P1a/Burnt");
    EXPECT_EQ(pizza->BurntPizzas[1].BonusPercentage, 20);
    EXPECT_EQ(ModelName(pizza->CookedPizzas[2]), "P2a/Cooked");
    EXPECT_EQ(ModelName(pizza->CookedPizzas[3]), "Default");
    EXPECT_EQ(pizza->CookedPizzas[3].BonusPercentage, 1);
    EXPECT_EQ(ModelName(hotdog->BurntHotdogs[1]), "H1a/Burnt");
    EXPECT_EQ(hotdog->UncookedHotdogs[1].BonusPercentage, 15);
    // The plain donut lists take the skin's filled models, and the lists with a hole take its hole
    // models.
    EXPECT_EQ(ModelName(donut->UncookedDonuts[1]), "D1a/UncookedFilled");
    EXPECT_EQ(ModelName(donut->BurntDonuts[1]), "D1a/BurntFilled");
    EXPECT_EQ(ModelName(donut->CookedDonutsWithHole[1]), "D1a/CookedHole");
    EXPECT_EQ(ModelName(donut->BurntDonutsWithHole[2]), "D2a/BurntHole");
    EXPECT_EQ(donut->SprinkleColor, glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));

    // The lists survive a fresh read of the store.
    Registry::Reset();
    EXPECT_TRUE(Registry::IsOwnedAccessory("ShovelA"));
    EXPECT_TRUE(Registry::IsEquippedAccessory("D2a"));
    EXPECT_FALSE(Registry::IsOwnedAccessory("P1b"));
}

TEST_F(ShopManagerTest, StoredOwnershipAndEquipmentWinOverTheStartingFlagsAndTheLaterItemKeepsASlot) {
    // Each case writes the two lists as an earlier session would have left them, then lets a new
    // manager load them. The other slots are not mentioned in any case, so their starting items
    // are added after P1b.
    struct Case {
        const char* name;
        std::vector<std::string> owned, equipped;
        std::vector<std::string> expectEquipped;  // in the store, in order
        const char* pizzaTier1;                   // the model the settings carry
    };
    const Case cases[] = {
        // A starting item already owned is not equipped again.
        {"stored choice",
         {"P1a", "P1b"},
         {"P1b"},
         {"P1b", "P2a", "H1a", "D1a", "D2a", "HandA", "ShovelA"},
         "P1b"},
        // Both listed as equipped: the later one in catalogue order stays.
        {"two in a slot",
         {"P1a", "P1b"},
         {"P1b", "P1a"},
         {"P1b", "P2a", "H1a", "D1a", "D2a", "HandA", "ShovelA"},
         "P1b"},
        // A fresh starting item is owned, but a stored later item of its slot takes the slot.
        {"fresh starting item",
         {"P1b"},
         {"P1b"},
         {"P1b", "P2a", "H1a", "D1a", "D2a", "HandA", "ShovelA"},
         "P1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences and the registry's loaded copy are both cleared, since either one would
        // carry the previous case into this one.
        engine::Services::Preferences().DeleteAll();
        Registry::Reset();
        for (const std::string& name : c.owned) Registry::AddToOwnedAccessories(name);
        for (const std::string& name : c.equipped) Registry::AddToEquippedAccessories(name);
        Registry::Save();
        // The settings outlive each manager, so without fresh records the model check could pass
        // on what the previous case left behind.
        pizza->UncookedPizzas = pizza->CookedPizzas = pizza->BurntPizzas = Records();
        MakeShop(Catalogue());

        std::string expected;
        for (const std::string& name : c.expectEquipped) expected += name + ";";
        EXPECT_EQ(Stored("EquippedAccessoriesKey"), expected);
        // The slot is counted over the items themselves, because a wrong load could leave two
        // flags set while the store looks right.
        int equippedInSlot = 0;
        for (const auto& item : shop->Items())
            if (item->ItemCategory == Category::Pizza && item->Tier == 1 && item->IsEquipped)
                ++equippedInSlot;
        EXPECT_EQ(equippedInSlot, 1);
        EXPECT_TRUE(shop->IsEquipped(c.pizzaTier1));
        EXPECT_EQ(ModelName(pizza->CookedPizzas[1]), std::string(c.pizzaTier1) + "/Cooked");
        // Losing the slot does not cost ownership: P1a stays owned in every case, also where it
        // was never stored and came in as a starting item.
        EXPECT_TRUE(Owned("P1a"));
        EXPECT_TRUE(Owned("P1b"));
        // The old manager has to be gone before the next case creates its own, and the frame lets
        // the destruction take effect.
        engine::Destroy(&shop->GetGameObject());
        Frames(1);
    }
}

TEST_F(ShopManagerTest, EquippingASecondSkinReplacesOnlyItsOwnSlotAndAnnouncesIt) {
    MakeShop(Catalogue());
    // Connected after the shop has loaded, so equipping the starting items does not count.
    int announced = 0;
    const engine::Connection heard = game::EventManager::ItemEquippedEvent().Connect([&] { ++announced; });

    shop->SetOwnedItem("P2b");
    shop->SetEquippedItem("P2b");
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(Equipped("P2b"));
    EXPECT_FALSE(Equipped("P2a"));
    // Same category but another tier: a slot is the pair of both, so P1a keeps its place.
    EXPECT_TRUE(Equipped("P1a"));
    EXPECT_EQ(shop->GetEquippedItem(Category::Pizza, 2), shop->GetShopItem("P2b"));
    EXPECT_EQ(ModelName(pizza->UncookedPizzas[2]), "P2b/Uncooked");
    EXPECT_EQ(pizza->CookedPizzas[2].BonusPercentage, 35);
    EXPECT_EQ(ModelName(pizza->CookedPizzas[1]), "P1a/Cooked");
    // The reset drops the values held in memory, so the checks after it read what was really
    // saved.
    Registry::Reset();
    EXPECT_TRUE(Registry::IsEquippedAccessory("P2b"));
    EXPECT_FALSE(Registry::IsEquippedAccessory("P2a"));
    EXPECT_TRUE(Registry::IsOwnedAccessory("P2a"));  // ownership only grows

    // Re-equipping the slot's own item keeps it equipped.
    shop->SetEquippedItem("P2b");
    EXPECT_TRUE(Equipped("P2b"));
    EXPECT_TRUE(Registry::IsEquippedAccessory("P2b"));
}

TEST_F(ShopManagerTest, OnlyADonutSkinOfTierOneChangesTheSprinkleColour) {
    Items items = Catalogue();
    // This is the colour of D1a, the starting donut of tier 1, which loading must copy into the
    // settings.
    const glm::vec4 start = items[5]->SprinkleColor;
    items[6]->SprinkleColor = {0.1f, 0.2f, 0.9f, 1.0f};  // D1b
    items[8]->SprinkleColor = {0.3f, 0.9f, 0.3f, 1.0f};  // D2b
    MakeShop(items);
    ASSERT_EQ(donut->SprinkleColor, start);

    // D2b changes its model entry like any other skin, which shows that the colour stays because
    // of the tier and not because the equipping failed.
    shop->SetEquippedItem("D2b");
    EXPECT_EQ(donut->SprinkleColor, start);
    EXPECT_EQ(ModelName(donut->CookedDonuts[2]), "D2b/CookedFilled");
    shop->SetEquippedItem("D1b");
    EXPECT_EQ(donut->SprinkleColor, glm::vec4(0.1f, 0.2f, 0.9f, 1.0f));
}

TEST_F(ShopManagerTest, NamesOutsideTheCatalogueChangeNothing) {
    MakeShop(Catalogue());
    // The stored lists are compared as whole texts, so a stray name, a lost one and a changed
    // order would all be noticed.
    const std::string owned = Stored("OwnedAccessoriesKey"), equipped = Stored("EquippedAccessoriesKey");
    shop->SetOwnedItem("Nope");
    shop->SetEquippedItem("Nope");
    shop->SetOwnedItem("");
    EXPECT_EQ(shop->GetShopItem("Nope"), nullptr);
    EXPECT_FALSE(shop->IsOwned("Nope"));
    EXPECT_FALSE(shop->IsEquipped("Nope"));
    EXPECT_EQ(Stored("OwnedAccessoriesKey"), owned);
    EXPECT_EQ(Stored("EquippedAccessoriesKey"), equipped);
    EXPECT_FALSE(Registry::IsOwnedAccessory("Nope"));
}

TEST_F(ShopManagerTest, AFoodSkinWithoutASettingsEntryIsReportedAndLeavesTheSettingsAlone) {
    // The settings hold entries 0 to 3, so tier 9 has nowhere to go. The hot dog behind it shows
    // that loading carries on after the report.
    Items items = MakeItems({{"P9", Category::Pizza, 9, true}, {"HNone", Category::Hotdog, 1, true}});
    MakeShop(items);
    EXPECT_TRUE(engine::Debug::Contains("ShopManager: the pizza settings has no entry 9 for \"P9\""));
    // The item still counts as equipped in the catalogue, and only the copy into the settings is
    // left out.
    EXPECT_TRUE(shop->IsEquipped("P9"));
    for (const auto& record : pizza->CookedPizzas) EXPECT_EQ(ModelName(record), "Default");
    EXPECT_EQ(ModelName(hotdog->CookedHotdogs[1]), "HNone/Cooked");
}

TEST_F(ShopManagerTest, UnlockKeysFollowTheCategoryAndTheFoodTier) {
    using K = game::ShopUnlockKey;
    // The tier matters for food alone, where 2 and 3 have keys of their own and other values, here
    // 0, 1 and 7, share Food1. Hand and shovel ignore the tier, and an unknown category falls back
    // to Food1 even with tier 3.
    const struct {
        Category category;
        int32_t tier;
        K key;
    } cases[] = {{Category::Pizza, 3, K::Food3},   {Category::Hotdog, 2, K::Food2},
                 {Category::Donut, 1, K::Food1},   {Category::Pizza, 0, K::Food1},
                 {Category::Donut, 7, K::Food1},   {Category::Hand, 3, K::Hand},
                 {Category::Shovel, 2, K::Shovel}, {Category(42), 3, K::Food1}};
    for (const auto& c : cases)
        EXPECT_EQ(game::ShopManager::GetUnlockKey(c.category, c.tier), c.key)
            << int(c.category) << " tier " << c.tier;
}

TEST_F(ShopManagerTest, TheRandomUnlockCostsMoreForEveryItemOwnedInTheSlot) {
    // Four pizzas share one slot so that the price can climb step by step, while the hot dog is
    // not owned and leaves its slot empty.
    MakeShop(MakeItems({{"A", Category::Pizza, 1, true},
                        {"B", Category::Pizza, 1},
                        {"C", Category::Pizza, 1},
                        {"D", Category::Pizza, 1},
                        {"E", Category::Hotdog, 3}}));
    // A slot with no owned item counts -1.
    EXPECT_EQ(shop->GetOwnedItemCount(Category::Hotdog, 3), -1);
    // The price is 600 + 50 * count, and the count is one less than the number of owned items.
    // With -1 that makes 550, and the default multiplier of 2 halves it to 275.
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Hotdog, 3), 550);
    EXPECT_EQ(shop->GetWatchAndRewardCoinPrice(Category::Hotdog, 3), 275);
    // The first step buys nothing and checks the starting state, where A alone gives a count of 0.
    // Each further item adds 50.
    const std::pair<const char*, int32_t> steps[] = {{nullptr, 600}, {"B", 650}, {"C", 700}, {"D", 750}};
    for (const auto& [own, price] : steps) {
        if (own) shop->SetOwnedItem(own);
        EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Pizza, 1), price);
        EXPECT_EQ(shop->GetWatchAndRewardCoinPrice(Category::Pizza, 1), price / 2);
    }
    // A slot without a single item in the catalogue is priced like one whose items are all still
    // to be won.
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Pizza, 2), 550);
}

TEST_F(ShopManagerTest, ConfiguredPriceGroupsReplaceTheDefaultsAndARepeatedReadReplacesThem) {
    // One owned item in each of these slots keeps the count at 0, so a price read below is the
    // base price of its group.
    MakeShop(MakeItems({{"P1", Category::Pizza, 1, true},
                        {"P2", Category::Pizza, 2, true},
                        {"P3", Category::Pizza, 3, true},
                        {"Hand", Category::Hand, 0, true},
                        {"Shovel", Category::Shovel, 0, true}}));
    Deliver(
        {{"newUnlockRandom", R"({"Default":{"Price":1000},"Food2":{"PriceIncrease":10},"Hand":{"Price":900,
              "PriceIncrease":100}})"},
         {"watchAndRewardCoinMultiplier", "3"}});
    // The group names only a price, so the increase keeps its built-in value of 50.
    EXPECT_EQ(shop->DefaultUnlockData(), (game::ShopUnlockData{1000, 50}));
    // One item owned in each slot: the count is 0, so the base price shows.
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Pizza, 1), 1000);
    // Food2 configures only the increase. Its missing price comes from the built-in 600, not from
    // the 1000 of the configured default.
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Pizza, 2), 600);
    // The hand has a group of its own, while the shovel and food of tier 1 have none and use the
    // default group.
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Hand, 0), 900);
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Shovel, 0), 1000);
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Hotdog, 2), 590);  // none owned: 600 - 10
    // The watch price is divided by 3 and loses its fraction: 1000 / 3 gives 333.
    EXPECT_EQ(shop->GetWatchAndRewardCoinPrice(Category::Pizza, 1), 333);
    EXPECT_EQ(shop->GetWatchAndRewardCoinPrice(Category::Hand, 0), 300);

    // This delivery has neither a default group nor a multiplier. The default returns to 600 and
    // 50, and the Food2 and Hand groups are dropped.
    Deliver({{"newUnlockRandom", R"({"Shovel":{"Price":700}})"}});
    EXPECT_EQ(shop->DefaultUnlockData(), (game::ShopUnlockData{600, 50}));
    EXPECT_EQ(shop->UnlockDataCollection().size(), 1u);
    // With its own group gone, the hand falls back to the default price.
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Hand, 0), 600);
    EXPECT_EQ(shop->GetUnlockRandomPrice(Category::Shovel, 0), 700);
    // The multiplier stays until a new one is configured.
    EXPECT_EQ(shop->GetWatchAndRewardCoinPrice(Category::Shovel, 0), 233);

    // A multiplier of zero is refused with a log line, and the 3 from the first delivery stays in
    // force.
    Deliver({{"watchAndRewardCoinMultiplier", "0"}});
    EXPECT_FLOAT_EQ(shop->WatchAndRewardCoinMultiplier(), 3.0f);
    EXPECT_TRUE(engine::Debug::Contains("ShopManager: a watch multiplier of 0 cannot divide a price"));
}

class ShopGiftTest : public ShopManagerTest {
protected:
    // P2, P3 and Hand2 are left to win. The only shovel is owned already, so that category has
    // nothing to give, and Hand2 is hidden from the shop.
    static Items GiftCatalogue() {
        return MakeItems({{"P1", Category::Pizza, 1, true},
                          {"P2", Category::Pizza, 1},
                          {"P3", Category::Pizza, 2},
                          {"Hand1", Category::Hand, 0, true},
                          {"Hand2", Category::Hand, 0, false, false},
                          {"Shovel1", Category::Shovel, 0, true}});
    }
};

TEST_F(ShopGiftTest, TheChestItemSetIsWalkedInOrderSkippingOwnedAndUnknownNames) {
    // In the first case P1 is passed over as owned and Nope as unknown, so the third name is the
    // gift. The last case lists P3 before P2, the reverse of the catalogue.
    const struct {
        const char* name;
        std::vector<std::string> set;
        const char* gift;
    } cases[] = {
        {"first unowned listed", {"P1", "Nope", "Hand2", "P2"}, "Hand2"},
        {"hidden items are won too", {"Hand2"}, "Hand2"},
        {"order of the set, not of the catalogue", {"P3", "P2"}, "P3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The gift is saved as owned, so without a clean store the second case would find Hand2
        // already taken.
        engine::Services::Preferences().DeleteAll();
        Registry::Reset();
        MakeShop(GiftCatalogue());
        // The set is held by GameManager and not by the shop, so each case must set its own.
        game::GameManager::SetChestItemSet(c.set);
        const game::ShopItemPtr gift = shop->GetGiftBoxItem();
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->UniqueName, c.gift);
        EXPECT_TRUE(gift->IsOwned);
        // Winning an item makes it owned but does not put it on.
        EXPECT_FALSE(gift->IsEquipped);
        // Checks that the gift was saved, not only marked on the item in memory.
        Registry::Reset();
        EXPECT_TRUE(Registry::IsOwnedAccessory(c.gift));
        engine::Destroy(&shop->GetGameObject());
        Frames(1);
    }
}

TEST_F(ShopGiftTest, OtherwiseOneCategoryIsDrawnAndItsFirstUnownedItemGiven) {
    // With the listed items all owned, and with no list at all.
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed items owned" : "no list");
        std::map<std::string, int> gifts;
        // A fixed range of seeds makes the test repeatable, and 40 draws are enough to meet both
        // groups.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Services::Preferences().DeleteAll();
            Registry::Reset();
            MakeShop(GiftCatalogue());
            // A list whose names are all owned must behave like no list at all and lead to the
            // random draw.
            game::GameManager::SetChestItemSet(
                listed ? std::optional<std::vector<std::string>>({"P1", "Shovel1"}) : std::nullopt);
            // Seeded after the shop has loaded and just before the draw, so random numbers used
            // during loading cannot shift the result.
            engine::Random::InitState(seed);
            const game::ShopItemPtr gift = shop->GetGiftBoxItem();
            ASSERT_NE(gift, nullptr);
            ++gifts[gift->UniqueName];
            engine::Destroy(&shop->GetGameObject());
            Frames(1);
        }
        // Groups: pizza (P2, P3) and hand (Hand2); P3 is never first of its group.
        EXPECT_EQ(gifts.size(), 2u);
        EXPECT_GT(gifts["P2"], 0);
        EXPECT_GT(gifts["Hand2"], 0);
    }
}

TEST_F(ShopGiftTest, WithEverythingOwnedThereIsNoGift) {
    MakeShop(GiftCatalogue());
    // These are the three items that do not start out owned, so the whole catalogue now belongs to
    // the player.
    for (const char* name : {"P2", "P3", "Hand2"}) shop->SetOwnedItem(name);
    EXPECT_TRUE(shop->IsAllOwned());
    // The listed item is owned and no group has anything left, so both ways of finding a gift end
    // empty.
    game::GameManager::SetChestItemSet(std::vector<std::string>{"P2"});
    EXPECT_EQ(shop->GetGiftBoxItem(), nullptr);

    engine::Destroy(&shop->GetGameObject());
    Frames(1);
    // An empty catalogue counts as completely owned, gives no gift, and must not fail on a slot
    // that has no items.
    MakeShop({});
    EXPECT_TRUE(shop->IsAllOwned());
    EXPECT_EQ(shop->GetGiftBoxItem(), nullptr);
    EXPECT_EQ(shop->GetOwnedItemCount(Category::Pizza, 0), -1);
}

class ShopPreviewTest : public ShopManagerTest {
protected:
    // A template of scale 2 with a child, and a hand whose animator knows "ThumbsUp".
    static engine::TemplatePtr Preview(const std::string& name, bool hand) {
        return std::make_shared<const engine::Template>(name, [hand](engine::GameObject& root) {
            root.GetTransform().SetLocalScale(glm::vec3(2.0f));
            // The offset must disappear when the model is placed, whereas the scale of 2 must
            // survive. The child is there to show that the layer reaches below the root.
            root.GetTransform().SetLocalPosition({5.0f, 5.0f, 5.0f});
            engine::GameObject::Create("Part", &root);
            if (hand) {
                engine::AnimatorController controller;
                controller.defaultState = "ShovelIdle";
                // The length of 1.5 s is what turns elapsed frames into normalized time in the
                // test below.
                controller.stateLengths = {{"ThumbsUp", 1.5f}};
                root.AddComponent<engine::Animator>()->SetController(controller);
            }
        });
    }

    // Every surface gets a start material with a name of its own, so a test can tell a surface
    // left alone from one that was dressed.
    engine::MeshRenderer* Surface(const char* name) {
        auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(engine::Material::Create(std::string(name) + "Start"));
        return renderer;
    }

    // Adds to the styles of a shop that already exists, so it is called after MakeShop. No
    // background material is set, which leaves one surface that a preview must not touch.
    void SetUpStage(game::ShopManager& s) {
        s.Stand = Surface("Stand");
        s.BGPlane = Surface("BG");
        s.PatternPlane = Surface("Pattern");
        // Only tier 1 pizza and the hand get a stand, so a pizza of tier 2 has no place to go.
        for (auto [category, tier] : {std::pair{Category::Pizza, 1}, {Category::Hand, 0}}) {
            engine::GameObject* parent = engine::GameObject::Create("Holder");
            // The holder is moved and scaled, so a model that was placed by world values instead
            // of local ones would show the wrong position or scale.
            parent->GetTransform().SetLocalScale(glm::vec3(3.0f));
            parent->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
            game::PlatformCategoryStyle style;
            style.Category = category;
            style.Tier = tier;
            style.Parent = parent;
            style.StandMaterial = engine::Material::Create("Stand" + std::to_string(int(category)));
            style.PatternMaterial = engine::Material::Create("Pattern" + std::to_string(int(category)));
            s.PlatformCategoryStyles.push_back(style);
        }
    }
};

TEST_F(ShopPreviewTest, APreviewPutsTheModelOnItsSlotsStandInThePlatformLayerAndDressesTheStand) {
    Items items = MakeItems({{"P1", Category::Pizza, 1, true},
                             {"HandA", Category::Hand, 0, true},
                             {"P2", Category::Pizza, 2, true}});
    items[0]->PreviewPrefab = Preview("PizzaPreview", false);
    items[1]->PreviewPrefab = Preview("HandPreview", true);
    items[2]->PreviewPrefab = Preview("NoStand", false);
    MakeShop(items);
    SetUpStage(*shop);
    std::vector<std::string> previewed;
    const engine::Connection heard = shop->PreviewItemChanged.Connect(
        [&](game::ShopItemPtr item) { previewed.push_back(item->UniqueName); });

    shop->PreviewItem(items[0]);
    // The reference points into the list of styles and stays valid because no style is added after
    // this.
    const auto& pizzaStyle = shop->PlatformCategoryStyles[0];
    ASSERT_EQ(pizzaStyle.Parent->GetChildCount(), 1u);
    engine::GameObject* model = pizzaStyle.Parent->GetChild(0);
    EXPECT_EQ(model->GetName(), "PizzaPreview");
    EXPECT_EQ(model->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(model->GetTransform().GetLocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(model->GetLayer(), game::ShopManager::kShopPlatformLayer);
    EXPECT_EQ(model->GetChild(0)->GetLayer(), game::ShopManager::kShopPlatformLayer);
    EXPECT_EQ(shop->Stand->GetSharedMaterial(), pizzaStyle.StandMaterial);
    EXPECT_EQ(shop->PatternPlane->GetSharedMaterial(), pizzaStyle.PatternMaterial);
    EXPECT_EQ(shop->BGPlane->GetSharedMaterial()->GetName(), "BGStart");  // the style has none

    // The second preview must remove the first model although it stood on another stand. One frame
    // passes before the count, so that the removal has taken effect.
    shop->PreviewItem(items[1]);
    Frames(1);
    EXPECT_EQ(pizzaStyle.Parent->GetChildCount(), 0u);
    engine::GameObject* hand = shop->PlatformCategoryStyles[1].Parent->GetChild(0);
    ASSERT_NE(hand, nullptr);
    const auto* animator = hand->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetCurrentStateName(), "ThumbsUp");
    // The gesture starts at 0.2 of its length. One frame adds 1/60/1.5, about 0.011, and the upper
    // bound allows two frames, so a start further along would fail.
    EXPECT_GE(animator->GetNormalizedTime(), 0.2f);
    EXPECT_LT(animator->GetNormalizedTime(), 0.2f + 2.0f / 60.0f / 1.5f);

    // No stand for tier 2: the event still goes out, the hand stays on its stand.
    shop->PreviewItem(items[2]);
    Frames(1);
    EXPECT_EQ(shop->PlatformCategoryStyles[1].Parent->GetChildCount(), 1u);
    // One event goes out for each request, in order, whether or not a stand was found.
    EXPECT_EQ(previewed, (std::vector<std::string>{"P1", "HandA", "P2"}));
}

TEST_F(ShopPreviewTest, TheTurntableTurnsFortyDegreesASecondUnlessThePlayerHoldsIt) {
    // The turntable needs no items, so an empty catalogue is enough.
    MakeShop({});
    engine::GameObject* turntable = engine::GameObject::Create("Turntable");
    shop->RotatorParent = turntable;
    // Sixty frames make one second and therefore 40 degrees.
    Frames(60);
    EXPECT_NEAR(turntable->GetTransform().GetLocalEulerAngles().y, 40.0f, 0.01f);
    // While this flag is set the automatic turning pauses. The next 30 frames would otherwise add
    // 20 degrees and bring the angle to 60.
    shop->MouseDownOnDummyArea = true;
    Frames(30);
    EXPECT_NEAR(turntable->GetTransform().GetLocalEulerAngles().y, 40.0f, 0.01f);
}

}  // namespace
}  // namespace shop_testing
