// The bot's belief about an item against the game's own items: the same doors on a real item of
// the content and on the bot's copy must leave the same tier, bake state and worth; and the
// machines' additions follow the kinds' rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "support/EngineFixture.h"
#include "tools/autoplay/ItemModel.h"

namespace autoplay {
namespace {

using Tier = game::FoodBehaviour::FoodTier;

// Up() asks for the next tier, Up(true, 3) for tier 3 directly. The tier is narrowed to int8_t, so
// it has to stay a small number.
EffectParams Up(bool specific = false, int tier = 0) {
    return {Effect::Upgrade, specific, int8_t(tier)};
}
const EffectParams kOpen{Effect::Open}, kCrust{Effect::Crust}, kBake{Effect::Bake};

// What the door or press asks of the real item.
void ApplyToGame(game::FoodBehaviour& food, const EffectParams& effect) {
    // Counterpart of Apply on the bot's copy: a further door effect needs a case here before the
    // comparison below can use it.
    switch (effect.kind) {
        case Effect::Upgrade:
            food.GetUpgraded(effect.specific, static_cast<Tier>(effect.tier));
            break;
        case Effect::Open:
            food.GetOpened();
            break;
        case Effect::Crust:
            // Only a pizza has a crust to get: for other foods the cast gives null and the effect
            // passes without a change.
            if (auto* pizza = dynamic_cast<game::PizzaBehaviour*>(&food)) pizza->GetCrust(true, false);
            break;
        case Effect::Bake:
            food.GetBaked();
            break;
        default:
            // FAIL returns from the function it stands in, which therefore has to return void; the
            // calling test carries on with its next checks.
            FAIL() << "not a door effect";
    }
}

class ItemModelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content::BootOptions options;
        options.LoadIntro = false;
        ASSERT_TRUE(content::Boot(options));
    }
};

// The belief is read from the game once, before the first door, and from then on changed by Apply
// alone, while the real item is read anew after each door. The cases hold no expected values,
// since the game's item is the reference, and a drift shows at the first door that causes it.
TEST_F(ItemModelTest, DoorsChangeTheBotsCopyAsTheyChangeTheGamesItem) {
    struct Case {
        const char* what;
        const char* item;
        std::vector<EffectParams> effects;
        // True opens the item before the belief is read, so opening is part of the start; kOpen
        // among the effects puts the opening itself to the comparison.
        bool opened;  // placed opened
    };
    const Case cases[] = {
        {"a closed pizza takes no upgrade", "Pizza", {Up()}, false},
        {"an opened pizza is upgraded with its crust again", "Pizza", {kOpen, Up(), Up()}, false},
        {"a specific door skips tiers, a lower one does nothing",
         "Pizza",
         {kOpen, kCrust, Up(true, 3), Up(true, 2)},
         false},
        {"a cooked pizza's upgrade adds the cooked price", "Pizza", {kCrust, kBake, Up()}, true},
        {"the second bake burns, a fourth is ignored", "Pizza", {kBake, kBake, kBake, kBake}, true},
        {"a burnt pizza's toppings add nothing", "Pizza", {kBake, kBake, Up()}, true},
        {"a closed donut is upgraded", "Donut", {Up(), Up(true, 3), Up()}, false},
        {"a donut opens for one more", "Donut", {kOpen, kOpen, kBake}, false},
        {"a closed hot dog takes no upgrade", "HotDog", {Up(), kBake}, false},
        {"a hot dog goes no further than the third tier", "HotDog", {kOpen, Up(), Up(), Up(), Up()}, false},
        {"a hamburger bakes then burns", "Hamburger", {kOpen, Up(true, 2), kBake, kBake}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::Instantiate(*content::ObjectTemplates::Find(c.item));
        auto* food = object->GetComponent<game::FoodBehaviour>();
        ASSERT_NE(food, nullptr);
        if (c.opened) food->GetOpened();
        // The new item gets one frame before its first reading. Between the doors no frame passes,
        // so each comparison sees the direct result of the calls.
        Frames(1);
        ItemState belief = ReadItem(*food);
        for (const EffectParams& effect : c.effects) {
            ApplyToGame(*food, effect);
            Apply(belief, effect, TierPrices{});
            const ItemState seen = ReadItem(*food);
            EXPECT_EQ(belief.tier, seen.tier);
            EXPECT_EQ(belief.bakes, seen.bakes);
            EXPECT_EQ(belief.opened, seen.opened);
            EXPECT_EQ(belief.crust, seen.crust);
            EXPECT_EQ(belief.price, seen.price);
            EXPECT_EQ(belief.Value(), food->Price());
        }
        engine::DestroyImmediate(object);
    }
}

TEST(ItemModelRulesTest, MachinesAddOnlyToTheKindsTheyServeAndOnlyOnce) {
    struct Case {
        const char* what;
        Food food;
        bool opened, crust;
        // 0 is raw, 1 baked, 2 burnt.
        int8_t bakes;
        Effect effect;
        // What the first pass adds to the price: a saver on a crusted pizza baked once takes it
        // from 5 to 7, a gain of 2, while the same pizza baked twice stays at 5.
        int32_t gain;
    };
    const Case cases[] = {
        {"tomato on a crusted pizza", Food::Pizza, true, true, 0, Effect::Tomato, 1},
        {"tomato needs the crust", Food::Pizza, true, false, 0, Effect::Tomato, 0},
        {"a saver on a crusted pizza", Food::Pizza, true, true, 1, Effect::Saver, 2},
        {"a saver on a burnt pizza adds nothing", Food::Pizza, true, true, 2, Effect::Saver, 0},
        {"ketchup on an opened hot dog", Food::Hotdog, true, false, 0, Effect::Ketchup, 1},
        {"ketchup needs the bun opened", Food::Hamburger, false, false, 0, Effect::Ketchup, 0},
        {"a burnt hamburger's mustard still counts", Food::Hamburger, true, false, 2, Effect::Mustard, 1},
        {"a flag on a closed hot dog", Food::Hotdog, false, false, 0, Effect::Flag, 2},
        {"fruit on a donut", Food::Donut, false, false, 1, Effect::Fruit, 2},
        {"paper serves the donut only", Food::Hamburger, true, false, 0, Effect::Paper, 0},
        {"a crust door passes a donut", Food::Donut, true, false, 0, Effect::Crust, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemState item;
        item.food = c.food;
        item.opened = c.opened;
        item.crust = c.crust;
        item.bakes = c.bakes;
        item.price = 5;
        const int32_t before = item.price;
        Apply(item, {c.effect}, TierPrices{});
        EXPECT_EQ(item.price - before, c.gain);
        // The same item goes through again, still measured from the price before the first pass:
        // ketchup on an opened hot dog takes 5 to 6 and must leave it at 6, where a second helping
        // would show a gain of 2.
        Apply(item, {c.effect}, TierPrices{});
        EXPECT_EQ(item.price - before, c.gain) << "a second pass adds nothing";
    }
    // These three effects take the item away; the two below must leave it in play.
    EXPECT_TRUE(Removes(Effect::Sell) && Removes(Effect::Kill) && Removes(Effect::Steal));
    EXPECT_FALSE(Removes(Effect::Bake) || Removes(Effect::Collect));
}

}  // namespace
}  // namespace autoplay
