/*
 * MakeItem turns a short ItemDef into a full catalogue item, and ShopTest::MakeShop hands such
 * items and three settings objects to a manager that is still asleep before it wakes it. The
 * fixture and the manager share the settings through shared pointers, so a test reads what was
 * equipped from the fixture's own fields. The settings last as long as the fixture, not the
 * manager: a test that builds a second shop has to refill the records it wants untouched.
 */
#pragma once
// A small shop for the shop's unit tests: items whose models are templates named after the item
// and its state (so a test reads which model landed where), food settings of four tiers with
// "Default" models, and a ShopManager woken and started over a fresh engine.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/scene/Template.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/food/HotDogSettings.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/shop/ShopInventory.h"
#include "game/shop/ShopManager.h"
#include "support/EngineFixture.h"

namespace shop_testing {

using Category = game::ShopItemCategory;
using Items = std::vector<game::ShopItemPtr>;

// The builder adds nothing to the object, so the name is the only thing that tells one model from
// another.
inline engine::TemplatePtr Model(const std::string& name) {
    return std::make_shared<const engine::Template>(name, [](engine::GameObject&) {});
}

// Tests fill this by position, as in {"P2b", Category::Pizza, 2, false, true, 35}, so the order of
// the fields must stay as it is.
struct ItemDef {
    std::string name;
    Category category = Category::Pizza;
    int32_t tier = 1;
    bool initiallyOwned = false;
    bool visible = true;
    int32_t bonus = 0;
};

// Every model field named "<name>/<Field>", whatever the category.
inline game::ShopItemPtr MakeItem(const ItemDef& def) {
    auto item = std::make_shared<game::ShopItem>();
    item->UniqueName = def.name;
    item->Title = def.name;
    item->ItemCategory = def.category;
    item->Tier = def.tier;
    item->InitiallyOwned = def.initiallyOwned;
    item->IsVisible = def.visible;
    item->BonusPercentage = def.bonus;
    item->Icon = "Icon_" + def.name;
    const std::string& n = def.name;
    item->UncookedPrefab = Model(n + "/Uncooked");
    item->CookedPrefab = Model(n + "/Cooked");
    item->BurntPrefab = Model(n + "/Burnt");
    item->UncookedFilledPrefab = Model(n + "/UncookedFilled");
    item->CookedFilledPrefab = Model(n + "/CookedFilled");
    item->BurntFilledPrefab = Model(n + "/BurntFilled");
    item->UncookedHolePrefab = Model(n + "/UncookedHole");
    item->CookedHolePrefab = Model(n + "/CookedHole");
    item->BurntHolePrefab = Model(n + "/BurntHole");
    item->HandPrefab = Model(n + "/Hand");
    item->ShovelPrefab = Model(n + "/Shovel");
    return item;
}

// The order is kept, and tests rely on it when they reach an item by its index.
inline Items MakeItems(const std::vector<ItemDef>& defs) {
    Items items;
    for (const ItemDef& def : defs) items.push_back(MakeItem(def));
    return items;
}

// Entry t stands for tier t, so the valid tiers are 0 to 3. The closing 1 is the bonus that tests
// expect in an entry no skin has touched.
inline std::vector<game::PizzaSettings::Pizza> Records() {
    std::vector<game::PizzaSettings::Pizza> records;
    for (int t = 0; t < 4; ++t) records.push_back({game::FoodBehaviour::FoodTier(t), Model("Default"), 0, 1});
    return records;
}

// An entry without a model gives an empty name, so a comparison fails cleanly where following the
// pointer would crash.
inline std::string ModelName(const game::PizzaSettings::Pizza& record) {
    return record.ModelPrefab ? record.ModelPrefab->GetName() : "";
}

class ShopTest : public testing_support::EngineTest {
protected:
    ShopTest() {
        pizza = std::make_shared<game::PizzaSettings>();
        // Each list gets its own copy of the records, so a change to one bake state does not show
        // in the others.
        pizza->UncookedPizzas = pizza->CookedPizzas = pizza->BurntPizzas = Records();
        hotdog = std::make_shared<game::HotDogSettings>();
        hotdog->UncookedHotdogs = hotdog->CookedHotdogs = hotdog->BurntHotdogs = Records();
        donut = std::make_shared<game::DonutSettings>();
        donut->UncookedDonuts = donut->CookedDonuts = donut->BurntDonuts = Records();
        // Donuts need a second set of three lists, because a skin has separate models for the
        // filled donut and the one with a hole.
        donut->UncookedDonutsWithHole = donut->CookedDonutsWithHole = donut->BurntDonutsWithHole = Records();
    }

    // The manager wakes with the items and settings and runs its first-frame load.
    game::ShopManager* MakeShop(Items items) {
        engine::GameObject* object = engine::GameObject::Create("ShopManager");
        // Adding the component to an active object would wake the manager before it had its
        // inventory and settings.
        object->SetActive(false);
        shop = object->AddComponent<game::ShopManager>();
        shop->ShopInventory = std::make_shared<game::ShopInventory>();
        shop->ShopInventory->Items = std::move(items);
        shop->PizzaSettings = pizza;
        shop->HotdogSettings = hotdog;
        shop->DonutSettings = donut;
        object->SetActive(true);
        Frames(1);
        return shop;
    }

    // Reads the raw stored text and bypasses the registry, so a test can check exactly what was
    // saved.
    static std::string Stored(std::string_view key) { return engine::Services::Preferences().GetString(key); }

    std::shared_ptr<game::PizzaSettings> pizza;
    std::shared_ptr<game::HotDogSettings> hotdog;
    std::shared_ptr<game::DonutSettings> donut;
    // Set by MakeShop and null before it. The game object owns the manager, so after that object
    // is destroyed the pointer must not be used until MakeShop runs again.
    game::ShopManager* shop = nullptr;
};

}  // namespace shop_testing
