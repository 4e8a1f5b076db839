// The hamburger's and the hot dog's settings look records up the same way.
#include "game/runner/food/HamburgerSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/runner/food/HotDogSettings.h"
#include "support/EngineFixture.h"

using Tier = game::FoodBehaviour::FoodTier;
using Record = game::PizzaSettings::Pizza;

namespace {

// Supplies records whose price is unique, so a price is enough to tell which record a lookup
// returned.
class HamburgerSettingsTest : public testing_support::EngineTest {
protected:
    // The model template is named after the price and its build function does nothing, since these
    // tests look records up without instantiating them.
    static Record Make(Tier tier, int32_t price) {
        return {tier,
                std::make_shared<engine::Template>("M" + std::to_string(price), [](engine::GameObject&) {}),
                price, 0};
    }
    // Type1 stands before Dough in the uncooked array, so a lookup that used the tier as an index
    // would fail. The second Dough record, priced 99, must never be returned because the first
    // match wins. The burnt array has no Type1, which gives a missing record.
    static void Fill(std::vector<Record>& uncooked, std::vector<Record>& cooked, std::vector<Record>& burnt) {
        uncooked = {Make(Tier::Type1, 11), Make(Tier::Dough, 10), Make(Tier::Dough, 99)};
        cooked = {Make(Tier::Dough, 20), Make(Tier::Type1, 21)};
        burnt = {Make(Tier::Dough, 30)};
    }
};

struct HamburgerLookupCase {
    Tier tier;
    int32_t bakeCount;
    int32_t expectedPrice;  // -1: no record
};

struct KindCase {
    const char* name;
    const char* missing;
    std::function<const Record*(Tier, int32_t)> lookup;
};

TEST_F(HamburgerSettingsTest, TheBakeCountPicksTheArrayAndTheTierTheFirstMatchingRecord) {
    game::HamburgerSettings hamburgers;
    Fill(hamburgers.UncookedHamburgers, hamburgers.CookedHamburgers, hamburgers.BurntHamburgers);
    game::HotDogSettings hotDogs;
    Fill(hotDogs.UncookedHotdogs, hotDogs.CookedHotdogs, hotDogs.BurntHotdogs);
    // Both kinds are reached through one function signature. The lambdas capture the settings by
    // reference, which works because the settings outlive the array.
    const KindCase kinds[] = {
        {"hamburger", "HamburgerSettings: no hamburger of tier",
         [&](Tier t, int32_t b) { return hamburgers.GetHamburger(t, b); }},
        {"hot dog", "HotDogSettings: no hot dog of tier",
         [&](Tier t, int32_t b) { return hotDogs.GetHotDog(t, b); }},
    };
    // Count 0 reads the uncooked array and 1 the cooked one; other values, such as 2, 3 and -1,
    // read the burnt one. Type1 at count 2 finds nothing there, even though the other arrays have
    // it.
    const HamburgerLookupCase cases[] = {
        {Tier::Dough, 0, 10},  {Tier::Type1, 0, 11}, {Tier::Dough, 1, 20},
        {Tier::Type1, 1, 21},  {Tier::Dough, 2, 30}, {Tier::Dough, 3, 30},
        {Tier::Dough, -1, 30}, {Tier::Type2, 0, -1}, {Tier::Type1, 2, -1},
    };
    for (const KindCase& kind : kinds) {
        for (const HamburgerLookupCase& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(int(c.tier)) + " baked " +
                         std::to_string(c.bakeCount));
            // An error left by an earlier missing record would otherwise satisfy the log check.
            engine::Debug::ClearLines();
            const Record* record = kind.lookup(c.tier, c.bakeCount);
            if (c.expectedPrice < 0) {
                EXPECT_EQ(record, nullptr);
                EXPECT_TRUE(engine::Debug::Contains(kind.missing));
            } else {
                ASSERT_NE(record, nullptr);
                EXPECT_EQ(record->AdditionalPrice, c.expectedPrice);
                EXPECT_EQ(record->FoodTier, c.tier);
            }
        }
    }
}

}  // namespace
