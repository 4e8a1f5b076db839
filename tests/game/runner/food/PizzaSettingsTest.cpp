/*
 * Checks that looking up a pizza by tier and bake count gives the right record out of three
 * arrays. One table of cases runs against a single settings object, and every record has its own
 * price, so the price alone tells which array and position an answer came from. A miss has to give
 * a null pointer and a log line.
 */
#include "game/runner/food/PizzaSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using game::PizzaSettings;
using Tier = game::FoodBehaviour::FoodTier;

namespace {

class PizzaSettingsTest : public testing_support::EngineTest {
protected:
    static PizzaSettings::Pizza Record(Tier tier, int32_t price) {
        return {tier,
                std::make_shared<engine::Template>("M" + std::to_string(price), [](engine::GameObject&) {}),
                price, 0};
    }
};

struct PizzaLookupCase {
    Tier tier;
    int32_t bakeCount;
    int32_t expectedPrice;  // -1: no record
};

TEST_F(PizzaSettingsTest, TheBakeCountPicksTheArrayAndTheTierTheFirstMatchingRecord) {
    PizzaSettings settings;
    // Dough is listed twice, so getting 10 and not 99 shows that the first match wins.
    settings.UncookedPizzas = {Record(Tier::Type1, 11), Record(Tier::Dough, 10), Record(Tier::Dough, 99)};
    settings.CookedPizzas = {Record(Tier::Dough, 20), Record(Tier::Type1, 21)};
    settings.BurntPizzas = {Record(Tier::Dough, 30)};

    // Dough at 2, 3 and -1 gives the burnt price 30, while Type1 at 2 misses although the other
    // two arrays hold that tier.
    const PizzaLookupCase cases[] = {
        {Tier::Dough, 0, 10},  {Tier::Type1, 0, 11}, {Tier::Dough, 1, 20},
        {Tier::Type1, 1, 21},  {Tier::Dough, 2, 30}, {Tier::Dough, 3, 30},
        {Tier::Dough, -1, 30}, {Tier::Type2, 0, -1}, {Tier::Type1, 2, -1},
    };
    for (const PizzaLookupCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.tier)) + " baked " + std::to_string(c.bakeCount));
        // Without this, the line logged by one miss would satisfy the check of the next.
        engine::Debug::ClearLines();
        const PizzaSettings::Pizza* pizza = settings.GetPizza(c.tier, c.bakeCount);
        if (c.expectedPrice < 0) {
            EXPECT_EQ(pizza, nullptr);
            EXPECT_TRUE(engine::Debug::Contains("PizzaSettings: no pizza of tier"));
        } else {
            ASSERT_NE(pizza, nullptr);
            EXPECT_EQ(pizza->AdditionalPrice, c.expectedPrice);
            EXPECT_EQ(pizza->FoodTier, c.tier);
        }
    }
}

}  // namespace
