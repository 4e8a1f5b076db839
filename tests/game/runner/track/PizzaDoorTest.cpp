// Upgrade and crust doors acting on real pizzas.
#include <gtest/gtest.h>

#include <memory>

#include "DoorFixture.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Image.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/runner/track/CrustDoor.h"
#include "game/runner/track/UpgradeDoor.h"

namespace door_testing {
namespace {

using game::CrustDoor;
using game::PizzaBehaviour;
using game::PizzaSettings;
using game::UpgradeDoor;
using CrustType = PizzaBehaviour::CrustType;

// Ten times the tier's number, so a tier of value 2 adds 20. Tiers of different value add
// different amounts, which lets a recorded sum show which tier was reached.
int32_t AdditionalPrice(FoodTier tier) {
    return 10 * static_cast<int32_t>(tier);
}

// "Pizza_T2_B1": the model of tier 2 after one bake.
std::string ModelName(FoodTier tier, int bakes) {
    return "Pizza_T" + std::to_string(static_cast<int>(tier)) + "_B" + std::to_string(bakes);
}

// Builds one model template per tier and bake state. Each mesh carries its tier and bake count in
// its name, so a test can tell which record a pizza shows by reading that name.
std::shared_ptr<PizzaSettings> MakeSettings() {
    auto settings = std::make_shared<PizzaSettings>();
    // The position in this array is the bake count: 0 uncooked, 1 cooked, 2 burnt. The loop bound
    // below and the "_B" part of the mesh names rely on this order.
    std::vector<PizzaSettings::Pizza>* arrays[] = {&settings->UncookedPizzas, &settings->CookedPizzas,
                                                   &settings->BurntPizzas};
    for (int bakes = 0; bakes < 3; ++bakes)
        for (FoodTier tier : {FoodTier::Dough, FoodTier::Type1, FoodTier::Type2, FoodTier::Type3}) {
            const std::string mesh = ModelName(tier, bakes);
            // The name is captured by value because the template is kept in the settings and
            // outlives this pass of the loop.
            auto model = std::make_shared<engine::Template>(mesh, [mesh](engine::GameObject& root) {
                auto* skinned = root.AddComponent<engine::SkinnedMesh>();
                skinned->SetMeshName(mesh);
                skinned->SetBlendShapeNames({"Thick", "Thin", "Opened"});
            });
            arrays[bakes]->push_back({tier, model, AdditionalPrice(tier), 0});
        }
    return settings;
}

class PizzaDoorTest : public DoorTest {
protected:
    // A pizza on the track at the given tier; `opened` places it opened, with its thick crust.
    PizzaBehaviour* MakePizza(float z, FoodTier tier, bool opened) {
        // A local copy lets the callback hold its own share of the settings instead of reaching
        // through the fixture's this pointer.
        auto settings = m_Settings;
        return MakeItem<PizzaBehaviour>(z, 0.0f, [settings, tier, opened](PizzaBehaviour& pizza) {
            pizza.m_PizzaSettings = settings;
            pizza.m_FoodTier = tier;
            pizza.m_IsOpened = opened;
        });
    }
    // A dough press volume across the track.
    void MakeDoughOpener(float z) {
        engine::GameObject* press = engine::GameObject::Create("Press", levelObject);
        press->SetTag("DoughOpener");
        press->GetTransform().SetPosition({0.0f, 0.0f, z});
        engine::TriggerVolume::AddBox(*press, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(2.0f, 1.0f, 0.4f));
    }
    // Follows the pizza to its current model and returns the name given in MakeSettings. Neither
    // pointer is checked, so the pizza must already have its model when this is called.
    static std::string Model(const PizzaBehaviour& pizza) {
        return pizza.PizzaModel()->GetComponent<engine::SkinnedMesh>()->GetMeshName();
    }

private:
    // Shared by every pizza that one test makes. Since gtest builds a new fixture for each test,
    // changes to it do not reach the next test.
    std::shared_ptr<PizzaSettings> m_Settings = MakeSettings();
};

// A general door lifts the item by one tier and stops at Type3. A specific door lifts it straight
// to the door's own tier, and only if that is higher. The general rows leave the door's tier at
// Dough and still upgrade, so that field plays no part in them.
TEST_F(PizzaDoorTest, UpgradeDoorsRaiseTiersByTheirRule) {
    const struct Case {
        const char* name;
        bool specific;
        FoodTier doorTier;
        FoodTier from;
        FoodTier to;
    } cases[] = {
        {"general door, one tier up", false, FoodTier::Dough, FoodTier::Type1, FoodTier::Type2},
        {"general door from dough", false, FoodTier::Dough, FoodTier::Dough, FoodTier::Type1},
        {"general door on the last tier", false, FoodTier::Dough, FoodTier::Type3, FoodTier::Type3},
        {"specific door skips tiers", true, FoodTier::Type3, FoodTier::Dough, FoodTier::Type3},
        {"specific door below the item", true, FoodTier::Type1, FoodTier::Type2, FoodTier::Type2},
        {"specific door at the item's tier", true, FoodTier::Type2, FoodTier::Type2, FoodTier::Type2},
        {"specific door on the last tier", true, FoodTier::Type3, FoodTier::Type3, FoodTier::Type3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeDoor* door = MakeDoor<UpgradeDoor>(10.0f);
        door->m_SpecificUpdate = c.specific;
        door->m_UpgradeTier = c.doorTier;
        door->m_ImageParent = engine::GameObject::Create("Icon", &door->GetGameObject());
        PizzaBehaviour* pizza = MakePizza(5.0f, c.from, true);
        // The pizza has its crust after this frame. The price is read afterwards, so whatever the
        // setup did to it is part of the baseline.
        Frames(1);
        ASSERT_TRUE(pizza->HasCrust());
        const int32_t price = pizza->m_Price;
        ClearRecords();

        Carry(*pizza, 12.0f);

        const bool changed = c.from != c.to;
        EXPECT_EQ(pizza->m_FoodTier, c.to);
        // The pizza meets no oven on its way, so the expected model is the one with zero bakes.
        EXPECT_EQ(Model(*pizza), ModelName(c.to, 0));
        EXPECT_FALSE(door->m_ImageParent->IsActiveSelf()) << "the icon goes whether or not the item changed";
        // The re-applied crust adds 1 to the price, told to the runner only for a collected pizza.
        EXPECT_EQ(pizza->m_Price, changed ? price + AdditionalPrice(c.to) + 1 : price);
        // Going to a tier of value 2, the pizza's price rises by 20 + 1 = 21 while the money
        // record holds the single entry 20. An unchanged item must leave the record empty, not
        // holding a 0.
        EXPECT_EQ(money, changed ? std::vector<int32_t>{AdditionalPrice(c.to)} : std::vector<int32_t>{});
        // Sound and haptic follow different rules: a specific door that upgrades is felt but does
        // not play this sound, while a general one does both.
        EXPECT_EQ(Plays("upgrade"), changed && !c.specific ? 1 : 0);
        EXPECT_EQ(Haptic("HapticAddMaterials-MediumImpact"), changed ? 1 : 0);
        EXPECT_EQ(pizza->Crust_Type(), CrustType::Thick);

        // The next row puts its door and pizza at z 10 and 5 again, so this pair has to go first
        // or it could take part in the next carry.
        engine::Destroy(&door->GetGameObject());
        engine::Destroy(&pizza->GetGameObject());
        Frames(1);
    }
}

// No press stands before the door, so the dough arrives closed and keeps its tier and price.
// Hiding the icon does not depend on an upgrade taking place.
TEST_F(PizzaDoorTest, ClosedDoughIgnoresUpgradeDoorsButTheIconStillGoes) {
    UpgradeDoor* door = MakeDoor<UpgradeDoor>(10.0f);
    door->m_ImageParent = engine::GameObject::Create("Icon", &door->GetGameObject());
    PizzaBehaviour* pizza = MakePizza(5.0f, FoodTier::Dough, false);
    Frames(1);
    const int32_t price = pizza->m_Price;
    ClearRecords();

    Carry(*pizza, 12.0f);

    EXPECT_EQ(pizza->m_FoodTier, FoodTier::Dough);
    EXPECT_EQ(pizza->m_Price, price);
    EXPECT_TRUE(money.empty());
    EXPECT_EQ(Plays("upgrade"), 0);
    EXPECT_FALSE(door->m_ImageParent->IsActiveSelf());
}

// The second door works on the result of the first. The two money entries, in order, show two
// separate single steps and not one jump to Type2.
TEST_F(PizzaDoorTest, TwoGeneralDoorsFarApartRaiseTwoTiers) {
    MakeDoor<UpgradeDoor>(10.0f);
    MakeDoor<UpgradeDoor>(16.0f);
    PizzaBehaviour* pizza = MakePizza(5.0f, FoodTier::Dough, true);
    Frames(1);
    ClearRecords();

    Carry(*pizza, 20.0f);

    EXPECT_EQ(pizza->m_FoodTier, FoodTier::Type2);
    EXPECT_EQ(money,
              (std::vector<int32_t>{AdditionalPrice(FoodTier::Type1), AdditionalPrice(FoodTier::Type2)}));
    EXPECT_EQ(Plays("upgrade"), 2);
}

TEST_F(PizzaDoorTest, CrustDoorGivesAnOpenedPizzaItsCrustWithTheCollectSound) {
    for (const bool thick : {true, false}) {
        SCOPED_TRACE(thick);
        MakeDoughOpener(7.0f);
        CrustDoor* door = MakeDoor<CrustDoor>(12.0f);
        door->m_IsThickCrust = thick;
        PizzaBehaviour* pizza = MakePizza(5.0f, FoodTier::Dough, false);
        Frames(1);
        ClearRecords();

        // Stops at 9, between the press at 7 and the crust door at 12, so that the opened state
        // without a crust can be checked and the price read before the door acts.
        Carry(*pizza, 9.0f);
        ASSERT_TRUE(pizza->CrustSound()) << "opened by the press, no crust yet";
        const int32_t price = pizza->m_Price;
        Carry(*pizza, 14.0f);

        EXPECT_TRUE(pizza->HasCrust());
        // True after the press and false once the crust is on: the state asks for a crust that is
        // still to come.
        EXPECT_FALSE(pizza->CrustSound());
        EXPECT_EQ(pizza->Crust_Type(), thick ? CrustType::Thick : CrustType::Thin);
        EXPECT_EQ(pizza->m_Price, price + 1);
        EXPECT_EQ(Plays("collect"), 1);
        EXPECT_EQ(Haptic(thick ? "HapticThick-MediumImpact" : "HapticThin-LightImpact"), 1);

        // Clears the press, door and pizza before the second pass. Going from the last child to
        // the first keeps the remaining indices valid if the list shrinks, and the test before the
        // decrement also ends the loop correctly for a count of zero.
        for (size_t i = levelObject->GetChildCount(); i-- > 0;) engine::Destroy(levelObject->GetChild(i));
        Frames(1);
    }
}

TEST_F(PizzaDoorTest, CrustDoorOnClosedDoughGivesNoSoundAndNoCrust) {
    MakeDoor<CrustDoor>(10.0f)->m_IsThickCrust = true;
    PizzaBehaviour* pizza = MakePizza(5.0f, FoodTier::Dough, false);
    Frames(1);
    const int32_t price = pizza->m_Price;
    ClearRecords();

    Carry(*pizza, 12.0f);

    EXPECT_FALSE(pizza->HasCrust());
    EXPECT_EQ(pizza->m_Price, price);
    EXPECT_EQ(Plays("collect"), 0);
    EXPECT_EQ(pizza->m_Doors.size(), 1u) << "the door is taken all the same";
}

TEST_F(PizzaDoorTest, ASecondCrustDoorChangesNothing) {
    MakeDoughOpener(7.0f);
    MakeDoor<CrustDoor>(10.0f)->m_IsThickCrust = true;
    MakeDoor<CrustDoor>(16.0f)->m_IsThickCrust = false;
    PizzaBehaviour* pizza = MakePizza(5.0f, FoodTier::Dough, false);
    Frames(1);
    // Takes the pizza through the press at 7 and the thick door at 10. The price is read only
    // then, so it already includes the first crust.
    Carry(*pizza, 12.0f);
    const int32_t price = pizza->m_Price;
    ClearRecords();

    Carry(*pizza, 18.0f);

    // A door counts as taken even when it has no effect, so the list grows to two while crust and
    // price stay as they were.
    EXPECT_EQ(pizza->m_Doors.size(), 2u);
    EXPECT_EQ(pizza->Crust_Type(), CrustType::Thick);
    EXPECT_EQ(pizza->m_Price, price);
    EXPECT_EQ(Plays("collect"), 0);
    EXPECT_EQ(Haptic("HapticThin-LightImpact"), 0);
}

TEST_F(PizzaDoorTest, CrustDoorIgnoresOtherFoodKinds) {
    MakeDoughOpener(7.0f);
    MakeDoor<CrustDoor>(12.0f)->m_IsThickCrust = true;
    FoodBehaviour* donut = MakeItem<FoodBehaviour>(5.0f, 0.0f, [](FoodBehaviour& food) {
        food.Type = FoodType::Donut;
        food.m_Price = 3;
    });
    Frames(1);
    Carry(*donut, 9.0f);
    // The press opens a donut too. This rules out closed dough as the reason the crust door does
    // nothing, leaving the food kind.
    ASSERT_TRUE(donut->m_DoughOpened);
    const int32_t price = donut->m_Price;
    ClearRecords();

    Carry(*donut, 14.0f);

    EXPECT_EQ(donut->m_Doors.size(), 1u);
    EXPECT_EQ(donut->m_Price, price);
    EXPECT_TRUE(money.empty());
    EXPECT_TRUE(Audio().Plays().empty());
}

}  // namespace
}  // namespace door_testing
