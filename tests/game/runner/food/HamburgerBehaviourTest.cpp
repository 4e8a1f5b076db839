/*
 * Checks a hamburger's price, toppings, bakes and models by sending it through machines and doors
 * and reading what it reports. Most tests take a collected item, pass it through a series of
 * volumes and compare its price, money events, sounds and child objects. The order of passes
 * matters: the bun must be open before sauce sticks, and the second bake burns it. Feedback adds
 * up over a test, so it is cleared before a step whose own effect is to be measured.
 */
#include "game/runner/food/HamburgerBehaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/food/FoodKindFixture.h"

using food_testing::FoodKindTest;
using food_testing::Sauce;
using game::HamburgerBehaviour;
using Tier = game::FoodBehaviour::FoodTier;

namespace {

// Adds nothing to the fixture but gives these tests their suite name and the step functions a type
// to take.
class HamburgerBehaviourTest : public FoodKindTest {};

// One pass and the state expected right after it. The price is the running total in m_Price, while
// the money list holds the events of this step alone; an empty list means that none may be sent.
struct Step {
    const char* name;
    std::function<void(HamburgerBehaviourTest&, HamburgerBehaviour&)> run;
    int32_t price;
    std::vector<int32_t> money;
    const char* model;
};

// One hamburger in the stack, through real machines and doors, line by line.
TEST_F(HamburgerBehaviourTest, ThePriceFollowsEveryMachineAndDoor) {
    // The running price goes 2, 3 on opening, 4 and 5 with the sauces, 7 with the flag, 12 after
    // the upgrade adds 5, and 13 after the first bake. The next two bakes each report -13 but
    // leave m_Price at 13, and the burnt upgrade adds 1 for 14.
    Play();
    HamburgerBehaviour* burger = Collected<HamburgerBehaviour>();
    EXPECT_EQ(burger->Type, game::FoodBehaviour::FoodType::Hamburger);
    EXPECT_EQ(burger->m_Price, 2) << "creation adds the uncooked Dough record's price";
    EXPECT_TRUE(events.money.empty());

    const Step steps[] = {
        {"ketchup on a closed bun",
         [](auto& t, auto& b) { t.PassSprinkler(b, Sauce::Ketchup); },
         2,
         {},
         "Uncooked_Dough"},
        {"open", [](auto& t, auto& b) { t.PassOpener(b); }, 3, {1}, "Uncooked_Dough"},
        {"ketchup", [](auto& t, auto& b) { t.PassSprinkler(b, Sauce::Ketchup); }, 4, {1}, "Uncooked_Dough"},
        {"second ketchup",
         [](auto& t, auto& b) { t.PassSprinkler(b, Sauce::Ketchup); },
         4,
         {},
         "Uncooked_Dough"},
        {"mustard", [](auto& t, auto& b) { t.PassSprinkler(b, Sauce::Mustard); }, 5, {1}, "Uncooked_Dough"},
        {"flag", [](auto& t, auto& b) { t.PassFlagMachine(b); }, 7, {2}, "Uncooked_Dough"},
        {"second flag", [](auto& t, auto& b) { t.PassFlagMachine(b); }, 7, {}, "Uncooked_Dough"},
        {"upgrade", [](auto& t, auto& b) { t.PassUpgradeDoor(b); }, 12, {5}, "Uncooked_Type1"},
        {"first bake", [](auto& t, auto& b) { t.PassBaker(b); }, 13, {1}, "Cooked_Type1"},
        {"second bake", [](auto& t, auto& b) { t.PassBaker(b); }, 13, {-13}, "Burnt_Type1"},
        {"third bake", [](auto& t, auto& b) { t.PassBaker(b); }, 13, {-13}, "Burnt_Type1"},
        {"fourth bake", [](auto& t, auto& b) { t.PassBaker(b); }, 13, {}, "Burnt_Type1"},
        {"upgrade when burnt", [](auto& t, auto& b) { t.PassUpgradeDoor(b); }, 14, {1}, "Burnt_Type2"},
    };
    // All steps share one hamburger, so a row relies on those before it; moving or removing one
    // changes the expected values of the rows that follow.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Drops the money of the step before. Sounds are not cleared by this, which is why the
        // bake count after the loop covers the whole run.
        events.Clear();
        step.run(*this, *burger);
        EXPECT_EQ(burger->m_Price, step.price);
        EXPECT_EQ(events.MoneyAmounts(), step.money);
        EXPECT_EQ(ModelName(*burger), step.model);
        for (const auto& m : events.money) {
            EXPECT_EQ(m.Origin.Get(), &burger->GetGameObject());
            EXPECT_FALSE(m.AtEnd);
        }
    }
    // A burnt hamburger counts against the player: m_Price stays positive at 14 and Price() turns
    // the sign.
    EXPECT_EQ(burger->Price(), -14);
    EXPECT_EQ(Sounds("Bake"), 3) << "the fourth bake is ignored without a sound";
}

TEST_F(HamburgerBehaviourTest, SaucesGoOnlyOnAnOpenedBunAndEachOnlyOnce) {
    HamburgerBehaviour* burger = Collected<HamburgerBehaviour>();
    PassSprinkler(*burger, Sauce::Ketchup);
    EXPECT_FALSE(burger->HasKetchup());
    EXPECT_EQ(burger->Ketchup(), nullptr);
    EXPECT_EQ(Sounds("Sprinkler"), 0);

    PassOpener(*burger);
    // Opening the bun gives feedback of its own, which must not count toward the sauce.
    ClearFeedback();
    PassSprinkler(*burger, Sauce::Ketchup);
    ASSERT_TRUE(burger->HasKetchup());
    ASSERT_NE(burger->Ketchup(), nullptr);
    EXPECT_EQ(burger->Ketchup()->GetName(), "Ketchup") << "a hamburger always takes the full sauce";
    EXPECT_EQ(burger->Ketchup()->GetParent(), &burger->GetGameObject());
    EXPECT_EQ(Sounds("Sprinkler"), 1);
    EXPECT_EQ(Haptics("HapticTomato-MediumImpact"), 1);

    ClearFeedback();
    PassSprinkler(*burger, Sauce::Ketchup);
    EXPECT_EQ(Sounds("Sprinkler"), 0) << "a second ketchup is ignored without a sound";
    EXPECT_EQ(Haptics("HapticTomato-MediumImpact"), 0);

    // Each sauce has its own guard, so the ketchup already on the bun doesn't block the mustard.
    PassSprinkler(*burger, Sauce::Mustard);
    ASSERT_TRUE(burger->HasMustard());
    EXPECT_EQ(burger->Mustard()->GetName(), "Mustard");
}

// Opening still works on a loose item and brings the price from 2 to 3. A sauce would have made it
// 4 and a flag would have added 2 more, so the final 3 rules out both.
TEST_F(HamburgerBehaviourTest, ALooseHamburgerTakesNoSauceNorFlag) {
    HamburgerBehaviour* burger = Loose<HamburgerBehaviour>(glm::vec3(0.0f, 0.0f, 5.0f));
    PassOpener(*burger);
    PassSprinkler(*burger, Sauce::Ketchup);
    PassFlagMachine(*burger);
    EXPECT_FALSE(burger->HasKetchup());
    EXPECT_FALSE(burger->HasFlag());
    EXPECT_EQ(burger->m_Price, 3);
}

// Zero bakes is raw, one is cooked, two or more is burnt; `gain` is what the flag adds to the
// price, with 0 meaning no money event either.
struct FlagCase {
    int bakes;
    int32_t gain;
};

TEST_F(HamburgerBehaviourTest, AFlagPaysOnlyWhileTheHamburgerIsNotBurnt) {
    for (const FlagCase c : {FlagCase{0, 2}, FlagCase{1, 2}, FlagCase{2, 0}, FlagCase{3, 0}}) {
        SCOPED_TRACE(c.bakes);
        HamburgerBehaviour* burger = Collected<HamburgerBehaviour>();
        for (int i = 0; i < c.bakes; ++i) PassBaker(*burger);
        // Taken after the bakes, so the comparison below measures the flag alone. The bakes also
        // send money events, so these are cleared before the flag machine.
        const int32_t price = burger->m_Price;
        ClearFeedback();
        PassFlagMachine(*burger);

        EXPECT_TRUE(burger->HasFlag());
        ASSERT_NE(burger->Flag(), nullptr) << "burnt or not, the flag is planted";
        // rfind with position 0 is a prefix test: the machine may hand out any of its three flags,
        // so the number at the end is left open.
        EXPECT_EQ(burger->Flag()->GetName().rfind("Flag", 0), 0u);
        EXPECT_EQ(burger->Flag()->GetParent(), &burger->GetGameObject());
        EXPECT_EQ(burger->m_Price, price + c.gain);
        EXPECT_EQ(events.MoneyAmounts(), c.gain ? std::vector<int32_t>{c.gain} : std::vector<int32_t>{});
        EXPECT_EQ(Haptics("HapticPizzaSaver-MediumImpact"), 1);
        EXPECT_EQ(Sounds("PizzaSaver"), 1) << "the machine's own sound as it hands the flag";
        // The next case collects a new hamburger, so this one has to be gone from the stack first;
        // the frame lets the destruction take effect.
        engine::Destroy(burger->GetGameObject());
        Frames(1);
    }
}

TEST_F(HamburgerBehaviourTest, AFlagVolumeWithoutMachineUsesUpTheFlag) {
    HamburgerBehaviour* burger = Collected<HamburgerBehaviour>();
    // No setup is given, so the volume has the tag but no machine component. The item marks its
    // flag as taken before it finds that there is nothing to plant.
    Pass(*burger, "FlagMachine");
    EXPECT_TRUE(burger->HasFlag());
    EXPECT_EQ(burger->Flag(), nullptr);
    PassFlagMachine(*burger);
    EXPECT_EQ(burger->Flag(), nullptr) << "the flag was used up by the bare volume";
    EXPECT_EQ(burger->m_Price, 2);
}

// `weight` is the opened shape's weight expected on the cooked model, from 0 for closed to 100 for
// fully open.
struct BakeLookCase {
    bool opened;
    float weight;
};

TEST_F(HamburgerBehaviourTest, ABakedHamburgerShowsTheCookedModelOpenedAtOnce) {
    // Volumes are placed by hand at z = 100 and 120, well beyond the spots that Pass uses. Pass
    // can't serve here, as it runs 0.6 seconds past the contact and would hide a tween.
    float z = 80.0f;
    for (const BakeLookCase c : {BakeLookCase{true, 100.0f}, BakeLookCase{false, 0.0f}}) {
        SCOPED_TRACE(c.opened);
        z += 20.0f;
        HamburgerBehaviour* burger = Collected<HamburgerBehaviour>(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Type2);
        if (c.opened) PassOpener(*burger);
        // A Ref turns false when its object is destroyed, so it can be tested after the bake; a
        // raw pointer would dangle.
        engine::Ref<engine::GameObject> before(burger->Model());
        Volume("Door", glm::vec3(0.0f, 0.0f, z),
               [](engine::GameObject& o) { o.AddComponent<game::BakerDoor>(); });
        burger->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, z));
        Contact();
        EXPECT_EQ(ModelName(*burger), "Cooked_Type2");
        EXPECT_EQ(Opened(*burger), c.weight) << "no tween: the weight is there on the contact's frame";
        EXPECT_FALSE(before);
        EXPECT_NEAR(burger->Model()->GetTransform().GetEulerAngles().y, kModelYaw, 1e-3f)
            << "the template's own turn in world space";
        engine::Destroy(burger->GetGameObject());
        Frames(1);
    }
}

TEST_F(HamburgerBehaviourTest, AnUpgradedHamburgerShowsItsNewModelAsAuthored) {
    HamburgerBehaviour* burger = Collected<HamburgerBehaviour>();
    PassOpener(*burger);
    // Proves that the old model was open, so the 0 below shows that an upgrade, unlike a bake,
    // doesn't carry the weight over.
    ASSERT_EQ(Opened(*burger), 100.0f);
    PassUpgradeDoor(*burger);
    EXPECT_EQ(ModelName(*burger), "Uncooked_Type1");
    EXPECT_EQ(Opened(*burger), 0.0f) << "the new model keeps the template's shapes";
}

TEST_F(HamburgerBehaviourTest, TheSecondBakeBurnsSaucesAndTomatoes) {
    // Differs from the burnt sauce material, so the checks can tell a slice burnt by its own
    // adjuster from one that was given the sauce's material.
    auto burntTomato = engine::Material::Create("BurntTomato");
    // This ketchup carries a tomato slice that burns on its own.
    sauces["Ketchup"] =
        std::make_shared<engine::Template>("Ketchup", [burntTomato](engine::GameObject& root) {
            root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Sauce"));
            engine::GameObject* slice = engine::GameObject::Create("Tomato", &root);
            auto* renderer = slice->AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(engine::Material::Create("Tomato"));
            auto* adjuster = slice->AddComponent<game::TomatoAdjuster>();
            adjuster->m_Material = burntTomato;
            adjuster->m_MeshRenderer = renderer;
        });
    HamburgerBehaviour* burger = Collected<HamburgerBehaviour>();
    PassOpener(*burger);
    PassSprinkler(*burger, Sauce::Ketchup);
    PassSprinkler(*burger, Sauce::Mustard);
    PassFlagMachine(*burger);
    // Looked up before any bake and kept, which works because the sauce object stays on the item
    // and merely changes its material.
    engine::GameObject* slice = Child(*burger->Ketchup(), "Tomato");
    ASSERT_NE(slice, nullptr);

    // The first bake cooks the bun but must leave the toppings as they are.
    PassBaker(*burger);
    EXPECT_NE(MaterialOf(burger->Ketchup()), burntSauce);
    EXPECT_NE(MaterialOf(slice), burntTomato);

    PassBaker(*burger);
    EXPECT_EQ(MaterialOf(burger->Ketchup()), burntSauce);
    EXPECT_EQ(MaterialOf(burger->Mustard()), burntSauce);
    EXPECT_EQ(MaterialOf(slice), burntTomato);
    EXPECT_NE(burger->Flag(), nullptr) << "additions are children of the item and survive every bake";
}

TEST_F(HamburgerBehaviourTest, BurningWithoutTheBurntSauceMaterialIsReported) {
    // The override runs after the defaults, so the null replaces the fixture's burnt sauce
    // material.
    HamburgerBehaviour* burger =
        Collected<HamburgerBehaviour>(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Dough,
                                      [](HamburgerBehaviour& b) { b.m_BurntSauceMaterial = nullptr; });
    PassOpener(*burger);
    PassSprinkler(*burger, Sauce::Ketchup);
    // Remembered before the bakes to show that the sauce keeps its material when there is none to
    // swap in.
    const auto sauce = MaterialOf(burger->Ketchup());
    PassBaker(*burger);
    PassBaker(*burger);
    EXPECT_TRUE(LogHasError("has no burnt sauce material"));
    EXPECT_EQ(MaterialOf(burger->Ketchup()), sauce);
}

TEST_F(HamburgerBehaviourTest, AHamburgerWithoutSettingsIsReportedAndKeepsItsPrice) {
    // Uses MakeItem directly, because Loose and Collected would fill in the settings. With no
    // record to read, nothing is added to the given price of 4.
    auto* burger = MakeItem<HamburgerBehaviour>(glm::vec3(0.0f, 0.0f, 5.0f),
                                                [](HamburgerBehaviour& b) { b.m_Price = 4; });
    EXPECT_TRUE(LogHasError("Hamburger 'Item' has no settings"));
    EXPECT_EQ(burger->Model(), nullptr);
    EXPECT_EQ(burger->m_Price, 4);
    // Called directly, since both must cope with an item that has no model. The upgrade is refused
    // with an error and the tier stays at Dough.
    burger->GetInitiallyOpened();
    burger->GetUpgraded(false, Tier::Dough);
    EXPECT_EQ(burger->m_FoodTier, Tier::Dough);
    EXPECT_TRUE(LogHasError("cannot be upgraded"));
}

}  // namespace
