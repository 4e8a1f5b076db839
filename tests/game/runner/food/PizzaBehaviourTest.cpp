/*
 * Runs PizzaBehaviour inside a live engine and checks its price, tier, model, crust shapes,
 * feedback and raised events after each stage of a pizza's life. A test makes a loose or a
 * collected pizza, moves it with the Pass helpers through volumes and doors set ever further along
 * the track, then reads the pizza and what the fixture recorded. Recorded events and feedback add
 * up until they are cleared, so a test clears them right before the step it wants to judge. The
 * case loops that call Pizza or CollectedPizza destroy the pizza and run a frame, so the next case
 * starts without it.
 */
#include "game/runner/food/PizzaBehaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/core/Registry.h"
#include "game/runner/food/PizzaFixture.h"
#include "game/runner/track/BakerDoor.h"
#include "game/runner/track/CrustDoor.h"
#include "game/runner/track/UpgradeDoor.h"

using food_testing::PizzaTest;
using game::PizzaBehaviour;
using Tier = game::FoodBehaviour::FoodTier;
using Crust = PizzaBehaviour::CrustType;

namespace {

// The helpers are public because the price table's lambdas call them through a PizzaBehaviourTest
// reference. Protected members would not be reachable that way from the class that TEST_F derives.
class PizzaBehaviourTest : public PizzaTest {
public:
    // Moves the pizza into a fresh volume of `tag` at the next free spot of the track, lets the
    // contact happen and waits out the door guard.
    void Pass(PizzaBehaviour& pizza, const std::string& tag,
              std::function<void(engine::GameObject&)> setup = {}) {
        // Stepping before use puts the first volume at z = 10, the next at 14 and so on, so a
        // pizza never meets an earlier volume again. Pizzas made at z = 5 start clear of them.
        m_NextZ += 4.0f;
        const glm::vec3 at(0.0f, 0.0f, m_NextZ);
        Volume(tag, at, std::move(setup));
        pizza.GetTransform().SetPosition(at);
        Contact();
        // Without this wait the next door could fall inside the guard time of the last one and be
        // ignored, which would look like a rule of the pizza.
        engine.RunSeconds(0.6f);
    }
    void PassCrustDoor(PizzaBehaviour& pizza, bool thick) {
        Pass(pizza, "Door",
             [thick](engine::GameObject& o) { o.AddComponent<game::CrustDoor>()->m_IsThickCrust = thick; });
    }
    // By default the door is a general one that raises the tier by one step; `tier` matters only
    // when `specific` is set.
    void PassUpgradeDoor(PizzaBehaviour& pizza, bool specific = false, Tier tier = Tier::Dough) {
        Pass(pizza, "Door", [specific, tier](engine::GameObject& o) {
            auto* door = o.AddComponent<game::UpgradeDoor>();
            door->m_SpecificUpdate = specific;
            door->m_UpgradeTier = tier;
        });
    }
    void PassBaker(PizzaBehaviour& pizza) {
        Pass(pizza, "Door", [](engine::GameObject& o) { o.AddComponent<game::BakerDoor>(); });
    }
    // Unlike Pass(), this returns right after the contact, so the spreading of the sauce is still
    // under way. A test that reads the layer's shape has to run the engine on first.
    void PassSprinkler(PizzaBehaviour& pizza) {
        m_NextZ += 4.0f;
        const glm::vec3 at(0.0f, 0.0f, m_NextZ);
        Sprinkler(at);
        pizza.GetTransform().SetPosition(at);
        Contact();
    }
    // An opened, crusted pizza in the stack.
    PizzaBehaviour* Crusted(bool thick = true, Tier tier = Tier::Dough) {
        PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f), tier);
        // The opener has to come first, since a closed dough ball takes no crust and the crust
        // door would do nothing.
        Pass(*pizza, "DoughOpener");
        PassCrustDoor(*pizza, thick);
        return pizza;
    }

private:
    float m_NextZ = 6.0f;
};

// One line of the price table: the action, the total price after it, and the exact money events it
// raises, in order. The steps run on one pizza, so a line depends on the lines before it and can't
// be moved alone.
struct PriceStep {
    const char* name;
    std::function<void(PizzaBehaviourTest&, PizzaBehaviour&)> run;
    int32_t price;
    std::vector<int32_t> money;
};

// The price of one pizza in the stack, line by line through real volumes and doors.
TEST_F(PizzaBehaviourTest, ThePriceFollowsTheTableStepByStep) {
    Play();
    PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(pizza->m_Price, 2) << "creation adds the uncooked Dough record's price";
    EXPECT_TRUE(events.money.empty()) << "creation raises nothing";

    // The price climbs 2, 3, 4, 5, 7, 13, 15, then 16. The upgrade adds 1 for the crust and 5 for
    // the uncooked Type1 record to 7, giving 13. The second and third bakes raise -15 as money but
    // leave the price at 15, so a price and the sum of its money events are separate things.
    const PriceStep steps[] = {
        {"open", [](auto& t, auto& p) { t.Pass(p, "DoughOpener"); }, 3, {1}},
        {"crust", [](auto& t, auto& p) { t.PassCrustDoor(p, true); }, 4, {1}},
        {"second crust door", [](auto& t, auto& p) { t.PassCrustDoor(p, false); }, 4, {}},
        {"tomato", [](auto& t, auto& p) { t.PassSprinkler(p); }, 5, {1}},
        {"second tomato", [](auto& t, auto& p) { t.PassSprinkler(p); }, 5, {}},
        {"saver", [](auto& t, auto& p) { t.Pass(p, "PizzaSaver"); }, 7, {2}},
        {"second saver", [](auto& t, auto& p) { t.Pass(p, "PizzaSaver"); }, 7, {}},
        // The crust comes back on the new model (+1), then the Type1 record's price.
        {"upgrade", [](auto& t, auto& p) { t.PassUpgradeDoor(p); }, 13, {1, 5}},
        // Cooking (+1), then the crust on the cooked model (+1).
        {"first bake", [](auto& t, auto& p) { t.PassBaker(p); }, 15, {1, 1}},
        {"second bake", [](auto& t, auto& p) { t.PassBaker(p); }, 15, {-15}},
        {"third bake", [](auto& t, auto& p) { t.PassBaker(p); }, 15, {-15}},
        {"fourth bake", [](auto& t, auto& p) { t.PassBaker(p); }, 15, {}},
        // Burnt: the upgrade still adds the burnt record's price, the crust adds nothing.
        {"upgrade when burnt", [](auto& t, auto& p) { t.PassUpgradeDoor(p); }, 16, {1}},
    };
    for (const PriceStep& step : steps) {
        SCOPED_TRACE(step.name);
        // Clearing here keeps the money of the step before out of this step's list, so an empty
        // list really means that the step raised nothing.
        events.Clear();
        step.run(*this, *pizza);
        EXPECT_EQ(pizza->m_Price, step.price);
        EXPECT_EQ(events.MoneyAmounts(), step.money);
        for (const auto& m : events.money) {
            EXPECT_EQ(m.Origin.Get(), &pizza->GetGameObject());
            // Money earned on the track is marked as not from the end; the table tests below
            // expect the opposite mark.
            EXPECT_FALSE(m.AtEnd);
        }
    }
    EXPECT_EQ(pizza->m_BakedCount, 3);
    // Price() turns negative once the pizza is burnt, while m_Price keeps the positive sum: 16 is
    // stored and -16 is returned.
    EXPECT_EQ(pizza->Price(), -16);
    // Two general doors were passed, one before baking and one after burning, so the tier went
    // from Dough to Type1 to Type2. A burnt pizza can still be upgraded.
    EXPECT_EQ(pizza->m_FoodTier, Tier::Type2);
    EXPECT_EQ(ModelName(*pizza), "Burnt_Type2");
    EXPECT_EQ(Sounds("Bake"), 3) << "the fourth bake is ignored without a sound";
}

// Opening and crusting raise the price of a loose pizza from 2 to 4 but send no money event. The
// upgrade and the bake do send theirs.
TEST_F(PizzaBehaviourTest, ALoosePizzaTellsTheRunnerOnlyAboutUpgradesAndBakes) {
    PizzaBehaviour* pizza = Pizza(glm::vec3(0.0f, 0.0f, 5.0f));
    Pass(*pizza, "DoughOpener");
    PassCrustDoor(*pizza, true);
    EXPECT_EQ(pizza->m_Price, 4);
    EXPECT_TRUE(events.money.empty());

    PassSprinkler(*pizza);
    EXPECT_FALSE(pizza->HasTomato()) << "toppings go to collected pizzas only";
    PassUpgradeDoor(*pizza);
    PassBaker(*pizza);
    // The two crust points, for the upgraded and the cooked model, are missing here although a
    // collected pizza reports them. They still count in the price below: 4 + 1 + 5 + 1 + 1 = 12.
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{5, 1}));
    EXPECT_EQ(pizza->m_Price, 4 + 1 + 5 + 1 + 1);
}

// Creation adds the record's price to the one set in the template instead of replacing it: 10 + 8
// for uncooked Type2 gives 18. The model hangs directly under the pizza and keeps the local offset
// of its own template.
TEST_F(PizzaBehaviourTest, CreationShowsTheTemplateTiersModelAtItsOwnPlace) {
    PizzaBehaviour* pizza =
        Pizza(glm::vec3(1.0f, 0.0f, 5.0f), Tier::Type2, [](PizzaBehaviour& p) { p.m_Price = 10; });
    EXPECT_EQ(pizza->Type, game::FoodBehaviour::FoodType::Pizza);
    EXPECT_EQ(pizza->m_Price, 18);
    ASSERT_EQ(ModelName(*pizza), "Uncooked_Type2");
    EXPECT_EQ(pizza->PizzaModel()->GetParent(), &pizza->GetGameObject());
    EXPECT_EQ(pizza->PizzaModel()->GetTransform().GetLocalPosition(), kModelOffset);
}

// MakeItem is called directly here, as the Pizza() helper would fill in the settings. With none
// there is no record to add, so the price stays 3 and no model is made.
TEST_F(PizzaBehaviourTest, APizzaWithoutSettingsIsReportedAndKeepsItsPrice) {
    PizzaBehaviour* pizza =
        MakeItem<PizzaBehaviour>(glm::vec3(0.0f, 0.0f, 5.0f), [](PizzaBehaviour& p) { p.m_Price = 3; });
    EXPECT_TRUE(LogHasError("has no settings"));
    EXPECT_EQ(pizza->PizzaModel(), nullptr);
    EXPECT_EQ(pizza->m_Price, 3);
}

// CrustSound() is true only between opening and crusting. The test walks through three states:
// closed, where the door is refused; opened, where it works; and crusted, where a door of the
// other kind must change neither crust, price nor feedback.
TEST_F(PizzaBehaviourTest, TheCrustSoundIsDueOnlyForAnOpenedPizzaWithoutCrust) {
    PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_FALSE(pizza->CrustSound());
    PassCrustDoor(*pizza, true);
    EXPECT_FALSE(pizza->HasCrust()) << "a closed dough ball takes no crust";
    EXPECT_EQ(Sounds("Collect"), 1) << "only the collection itself";

    Pass(*pizza, "DoughOpener");
    EXPECT_TRUE(pizza->CrustSound());
    // Drops the sound of the collection, so that the single "Collect" counted below can only come
    // from the crust door.
    ClearFeedback();
    PassCrustDoor(*pizza, false);
    EXPECT_FALSE(pizza->CrustSound());
    EXPECT_EQ(pizza->Crust_Type(), Crust::Thin);
    EXPECT_EQ(Sounds("Collect"), 1);
    EXPECT_EQ(Haptics("HapticThin-LightImpact"), 1);

    ClearFeedback();
    const int32_t price = pizza->m_Price;
    PassCrustDoor(*pizza, true);
    EXPECT_EQ(pizza->Crust_Type(), Crust::Thin) << "a second crust changes nothing";
    EXPECT_EQ(pizza->m_Price, price);
    EXPECT_EQ(Sounds("Collect"), 0);
    EXPECT_EQ(Haptics("HapticThick-MediumImpact"), 0);
}

// The expected weights are in the order thick rim, thin rim, opened, the same as Shapes() returns
// them.
struct CrustCase {
    bool thick;
    bool immediate;
    glm::vec3 shapes;
};

TEST_F(PizzaBehaviourTest, TheCrustSetsItsRimShapesAndRaisesTheBlend) {
    for (const CrustCase& c : {CrustCase{true, false, {100, 0, 0}}, CrustCase{false, false, {0, 100, 0}},
                               CrustCase{true, true, {100, 0, 0}}, CrustCase{false, true, {0, 100, 0}}}) {
        SCOPED_TRACE(std::string(c.thick ? "thick" : "thin") + (c.immediate ? " at once" : " tweened"));
        PizzaBehaviour* pizza = Pizza(glm::vec3(0.0f, 0.0f, 5.0f));
        pizza->GetInitiallyOpened();
        // Gives the opened shape a weight of 60 beforehand, so the expected 0 in the third place
        // shows that the crust clears it and not that it was never set.
        ModelMesh(*pizza)->SetBlendShapeWeight(2, 60.0f);
        pizza->GetCrust(c.thick, c.immediate);
        if (c.immediate) {
            EXPECT_EQ(Shapes(*pizza), c.shapes);
            EXPECT_EQ(Blend(*pizza), 1.0f);
        } else {
            // Without `immediate` the crust is tweened, so the blend is still 0 in the frame of
            // the call and has reached 1 after 0.15 seconds.
            EXPECT_EQ(Blend(*pizza), 0.0f) << "not yet";
            engine.RunSeconds(0.15f);
            EXPECT_EQ(Shapes(*pizza), c.shapes);
            EXPECT_EQ(Blend(*pizza), 1.0f);
        }
        EXPECT_EQ(pizza->Crust_Type(), c.thick ? Crust::Thick : Crust::Thin);
        engine::Destroy(pizza->GetGameObject());
        Frames(1);
    }
}

// m_DoughOpened is set in both cases, but the opened shape moves to 60 only after Play(). The
// second pizza stands at x = 2, well away from the first one's opener at x = -2.
TEST_F(PizzaBehaviourTest, OpeningFlattensTheDoughOnlyWhilePlaying) {
    PizzaBehaviour* inMenu = Pizza(glm::vec3(-2.0f, 0.0f, 5.0f));
    Volume("DoughOpener", glm::vec3(-2.0f, 0.0f, 5.0f));
    Contact();
    engine.RunSeconds(0.15f);
    EXPECT_TRUE(inMenu->m_DoughOpened);
    EXPECT_EQ(Shapes(*inMenu).z, 0.0f);
    EXPECT_EQ(Sounds("RegularDoughOpen"), 1);

    Play();
    PizzaBehaviour* playing = Pizza(glm::vec3(2.0f, 0.0f, 5.0f));
    Volume("DoughOpener", glm::vec3(2.0f, 0.0f, 5.0f));
    Contact();
    engine.RunSeconds(0.15f);
    EXPECT_EQ(Shapes(*playing).z, 60.0f);
}

// With m_IsOpened set in the template, the pizza opens and crusts itself without a door. Both
// steps still count in the price: 2 for the record, 1 for opening and 1 for the crust make 4.
TEST_F(PizzaBehaviourTest, APizzaPlacedOpenedStartsWithTheTemplatesCrust) {
    PizzaBehaviour* pizza = Pizza(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Dough, [](PizzaBehaviour& p) {
        p.m_IsOpened = true;
        p.m_CrustType = Crust::Thin;
    });
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(pizza->m_DoughOpened);
    EXPECT_TRUE(pizza->HasCrust());
    EXPECT_EQ(Shapes(*pizza), glm::vec3(0, 100, 0));
    EXPECT_EQ(pizza->m_Price, 2 + 1 + 1);
}

// A sprinkler met before the crust leaves no trace: no flag, no layer and no sound. The tomato
// must therefore still be possible after the crust door, and only then earns its 1.
TEST_F(PizzaBehaviourTest, ASprinklerBeforeTheCrustIsNotUsedUp) {
    PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f));
    Pass(*pizza, "DoughOpener");
    PassSprinkler(*pizza);
    EXPECT_FALSE(pizza->HasTomato());
    EXPECT_EQ(Child(pizza->GetGameObject(), "TomatoLayer"), nullptr);
    EXPECT_EQ(Sounds("Sprinkler"), 0);

    PassCrustDoor(*pizza, true);
    ClearFeedback();
    PassSprinkler(*pizza);
    EXPECT_TRUE(pizza->HasTomato());
    engine::GameObject* layer = Child(pizza->GetGameObject(), "TomatoLayer");
    ASSERT_NE(layer, nullptr);
    // The layer exists right after the contact but spreads over time; after 0.15 seconds its one
    // shape stands at 100.
    engine.RunSeconds(0.15f);
    EXPECT_EQ(layer->GetComponent<engine::SkinnedMesh>()->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(Sounds("Sprinkler"), 1);
    EXPECT_EQ(Haptics("HapticTomato-MediumImpact"), 1);
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{1}));
}

// The saver needs a crust just as the tomato does: the first pass, on an opened pizza without
// crust, is refused and the second one succeeds.
TEST_F(PizzaBehaviourTest, ThePizzaSaverSitsOnTopOnceTheCrustIsOn) {
    PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f));
    Pass(*pizza, "DoughOpener");
    Pass(*pizza, "PizzaSaver");
    EXPECT_FALSE(pizza->HasPizzaSaver());
    PassCrustDoor(*pizza, true);
    ClearFeedback();
    Pass(*pizza, "PizzaSaver");
    ASSERT_TRUE(pizza->HasPizzaSaver());
    engine::GameObject* saver = Child(pizza->GetGameObject(), "Saver");
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->GetTransform().GetLocalPosition(), glm::vec3(0.0f, 0.015f, 0.0f));
    EXPECT_EQ(Sounds("PizzaSaver"), 1);
    EXPECT_EQ(Haptics("HapticPizzaSaver-MediumImpact"), 1);
}

// One door contact. `doorTier` counts only when `specific` is set; a general door goes one tier up
// from `from`.
struct PizzaUpgradeCase {
    const char* name;
    Tier from;
    bool opened;
    bool specific;
    Tier doorTier;
    Tier expected;
};

// A closed pizza is never raised here. A general door adds one tier and stops at Type3, while a
// specific door jumps straight to its own tier, but only if that is above the current one: Dough
// to Type3 works, Type2 to Type1 or Type2 does not.
TEST_F(PizzaBehaviourTest, UpgradeDoorsRaiseTheTierOnlyWhenTheyMay) {
    const PizzaUpgradeCase cases[] = {
        {"closed dough", Tier::Dough, false, false, Tier::Dough, Tier::Dough},
        {"general from Dough", Tier::Dough, true, false, Tier::Dough, Tier::Type1},
        {"general from Type1", Tier::Type1, true, false, Tier::Dough, Tier::Type2},
        {"specific skips tiers", Tier::Dough, true, true, Tier::Type3, Tier::Type3},
        {"specific below", Tier::Type2, true, true, Tier::Type1, Tier::Type2},
        {"specific at", Tier::Type2, true, true, Tier::Type2, Tier::Type2},
        {"general on the last tier", Tier::Type3, true, false, Tier::Dough, Tier::Type3},
    };
    for (const PizzaUpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f), c.from);
        if (c.opened) Pass(*pizza, "DoughOpener");
        // Price and model are taken after the opener, so its 1 is already included and a refused
        // door has to leave exactly these values.
        const int32_t price = pizza->m_Price;
        engine::GameObject* model = pizza->PizzaModel();
        ClearFeedback();
        PassUpgradeDoor(*pizza, c.specific, c.doorTier);

        EXPECT_EQ(pizza->m_FoodTier, c.expected);
        // Indexing the names by tier relies on the enum running from Dough as 0 to Type3 as 3, the
        // order the fixture also uses for its records.
        EXPECT_EQ(ModelName(*pizza), std::string("Uncooked_") + kTierNames[size_t(c.expected)]);
        const bool upgraded = c.expected != c.from;
        EXPECT_EQ(pizza->PizzaModel() != model, upgraded) << "the model is replaced only on an upgrade";
        EXPECT_EQ(Haptics("HapticAddMaterials-MediumImpact"), upgraded ? 1 : 0);
        // The haptic comes with both kinds of upgrade, but the "Upgrade" sound only with a general
        // door.
        EXPECT_EQ(Sounds("Upgrade"), upgraded && !c.specific ? 1 : 0);
        if (!upgraded) {
            EXPECT_EQ(pizza->m_Price, price);
            EXPECT_TRUE(events.money.empty());
        }
        engine::Destroy(pizza->GetGameObject());
        Frames(1);
    }
}

// An upgrade replaces the model, so the crust has to be put on again. A thin crust is used because
// the helper's default is thick, which makes a crust that fell back to another type show up.
TEST_F(PizzaBehaviourTest, AnUpgradedCrustedPizzaKeepsItsCrustOnTheNewModel) {
    Play();
    PizzaBehaviour* pizza = Crusted(false);
    // A Ref becomes false once its object is destroyed, so it can tell that the old model is gone
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> oldModel(pizza->PizzaModel());
    ClearFeedback();
    PassUpgradeDoor(*pizza);

    EXPECT_FALSE(oldModel);
    ASSERT_EQ(ModelName(*pizza), "Uncooked_Type1");
    EXPECT_EQ(pizza->Crust_Type(), Crust::Thin);
    EXPECT_TRUE(pizza->HasCrust());
    EXPECT_EQ(Shapes(*pizza), glm::vec3(0, 100, 0));
    EXPECT_EQ(Blend(*pizza), 1.0f);
    // The order matters: the 1 for the crust on the new model comes before the 5 of the Type1
    // record.
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{1, 5}));
    // The new model takes the template's own turn in world space.
    EXPECT_NEAR(pizza->PizzaModel()->GetTransform().GetEulerAngles().y, kModelYaw, 1e-3f);
}

// No crust door is passed here. The upgrade itself puts on the crust named by the template's
// m_CrustType, so an opened pizza comes out of an upgrade with a crust.
TEST_F(PizzaBehaviourTest, UpgradingAnOpenedPizzaWithoutCrustGivesItTheTemplatesCrust) {
    PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Dough,
                                           [](PizzaBehaviour& p) { p.m_CrustType = Crust::Thin; });
    Pass(*pizza, "DoughOpener");
    ASSERT_FALSE(pizza->HasCrust());
    PassUpgradeDoor(*pizza);
    EXPECT_TRUE(pizza->HasCrust());
    EXPECT_EQ(pizza->Crust_Type(), Crust::Thin);
    EXPECT_EQ(Shapes(*pizza), glm::vec3(0, 100, 0));
}

// The layer goes away with the upgrade but HasTomato() stays true, so a later sprinkler adds
// neither a layer nor to the price.
TEST_F(PizzaBehaviourTest, AnUpgradeDropsTheTomatoLayerForGood) {
    PizzaBehaviour* pizza = Crusted();
    PassSprinkler(*pizza);
    ASSERT_NE(Child(pizza->GetGameObject(), "TomatoLayer"), nullptr);
    PassUpgradeDoor(*pizza);
    // Gives the removed layer a frame to be destroyed before the children are searched.
    Frames(1);
    EXPECT_TRUE(pizza->HasTomato());
    EXPECT_EQ(pizza->GetGameObject().GetComponentInChildren<game::TomatoAdjuster>(), nullptr);

    const int32_t price = pizza->m_Price;
    engine.RunSeconds(0.6f);
    PassSprinkler(*pizza);
    EXPECT_EQ(pizza->m_Price, price) << "no second tomato layer";
}

struct PizzaBakeLookCase {
    const char* name;
    bool opened;
    bool crusted;
    glm::vec3 shapes;
};

// The cooked model is a new object with its shapes at 0, so the bake has to carry over the look:
// thick rim 100 and blend 1 for a crusted pizza, opened shape 60 and blend 0 for an opened one,
// nothing for a closed one.
TEST_F(PizzaBehaviourTest, ABakedPizzaShowsTheCookedModelInItsCurrentShape) {
    const PizzaBakeLookCase cases[] = {
        {"crusted", true, true, {100, 0, 0}},
        {"opened without crust", true, false, {0, 0, 60}},
        {"closed", false, false, {0, 0, 0}},
    };
    for (const PizzaBakeLookCase& c : cases) {
        SCOPED_TRACE(c.name);
        PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Type1);
        if (c.opened) Pass(*pizza, "DoughOpener");
        if (c.crusted) PassCrustDoor(*pizza, true);
        PassBaker(*pizza);
        EXPECT_EQ(ModelName(*pizza), "Cooked_Type1");
        EXPECT_EQ(Shapes(*pizza), c.shapes);
        EXPECT_EQ(Blend(*pizza), c.crusted ? 1.0f : 0.0f);
        engine::Destroy(pizza->GetGameObject());
        Frames(1);
    }
}

// One bake gives the cooked model and two give the burnt one, which also swaps the sauce material.
// A third bake still counts, and the counter stops at 3.
TEST_F(PizzaBehaviourTest, TheSecondBakeBurnsTheTomatoAndTheFourthIsIgnored) {
    PizzaBehaviour* pizza = Crusted();
    PassSprinkler(*pizza);
    Pass(*pizza, "PizzaSaver");
    // Looks the layer up anew on each call, because a bake might replace it and a stored pointer
    // would then be stale.
    auto sauceMaterial = [&] {
        engine::GameObject* layer = Child(pizza->GetGameObject(), "TomatoLayer");
        return layer ? layer->GetComponent<engine::SkinnedMesh>()->GetSharedMaterial(0) : nullptr;
    };
    PassBaker(*pizza);
    EXPECT_EQ(ModelName(*pizza), "Cooked_Dough");
    EXPECT_NE(sauceMaterial(), burntSauce);

    PassBaker(*pizza);
    EXPECT_EQ(ModelName(*pizza), "Burnt_Dough");
    EXPECT_EQ(sauceMaterial(), burntSauce);

    // Both burnt models have the same name, so only the loss of the old object shows that a new
    // one was put in.
    engine::Ref<engine::GameObject> secondBurnt(pizza->PizzaModel());
    PassBaker(*pizza);
    EXPECT_FALSE(secondBurnt) << "the third bake swaps in a fresh burnt model";
    EXPECT_EQ(ModelName(*pizza), "Burnt_Dough");

    // The other way round for the fourth bake: the same model must still be alive afterwards.
    engine::Ref<engine::GameObject> last(pizza->PizzaModel());
    PassBaker(*pizza);
    EXPECT_TRUE(last);
    EXPECT_EQ(pizza->m_BakedCount, 3);
    EXPECT_NE(Child(pizza->GetGameObject(), "TomatoLayer"), nullptr) << "toppings survive every bake";
    EXPECT_NE(Child(pizza->GetGameObject(), "Saver"), nullptr);
}

struct PizzaLevelEndCase {
    bool burntCanEnd;
    size_t sold;
};

// One cooked and one burnt pizza reach the same finish line. The burnt one is sold and destroyed
// only while burnt pizzas may not end; the cooked one stays in both cases.
TEST_F(PizzaBehaviourTest, ABurntPizzaIsSoldOffAtTheLevelEndUnlessBurntOnesMayEnd) {
    float z = 70.0f;
    for (const PizzaLevelEndCase c : {PizzaLevelEndCase{false, 1}, PizzaLevelEndCase{true, 0}}) {
        SCOPED_TRACE(c.burntCanEnd);
        // Puts the two finish lines at z = 90 and z = 110, so the second case does not touch the
        // volume of the first.
        z += 20.0f;
        game::Registry::SetBurntCanEnd(c.burntCanEnd);
        PizzaBehaviour* cooked = CollectedPizza(glm::vec3(-2.0f, 0.0f, 5.0f));
        PizzaBehaviour* burnt = CollectedPizza(glm::vec3(2.0f, 0.0f, 5.0f));
        cooked->GetBaked();
        burnt->GetBaked();
        burnt->GetBaked();
        ClearFeedback();
        // The volume is 8 wide so that it covers both pizzas, at x = -2 and x = 2, in one contact.
        Volume("LevelEnd", glm::vec3(0.0f, 0.0f, z), {}, glm::vec3(8.0f, 1.0f, 1.0f));
        // The pizzas enter 0.3 past the centre of the line, so finding the burnt one at exactly z
        // shows that it was moved there.
        cooked->GetTransform().SetPosition(glm::vec3(-2.0f, 0.0f, z + 0.3f));
        burnt->GetTransform().SetPosition(glm::vec3(2.0f, 0.0f, z + 0.3f));
        engine::Ref<PizzaBehaviour> burntRef(burnt);
        Contact();

        ASSERT_EQ(events.sold.size(), c.sold);
        if (c.sold) {
            EXPECT_EQ(events.sold[0].FoodBehaviour.Get(), burnt);
            EXPECT_EQ(burnt->GetTransform().GetPosition().z, z) << "placed at the finish line";
        }
        EXPECT_EQ(events.levelEnd, 2) << "both pizzas report the end";
        engine.RunSeconds(1.1f);
        // The sold pizza is gone after 1.1 seconds. Its Ref then gives null, which the clean-up
        // loop below skips.
        EXPECT_EQ(bool(burntRef), c.sold == 0);
        for (auto* p : {cooked, burntRef.Get()})
            if (p) engine::Destroy(p->GetGameObject());
        Frames(1);
    }
}

TEST_F(PizzaBehaviourTest, AtATablePizzasEarnTheirPriceTimesMultiplierAndBonus) {
    // Type1 records carry a 50 % bonus.
    PizzaBehaviour* pizza =
        CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Type1, [](PizzaBehaviour& p) { p.m_Price = 5; });
    // The base price 5 plus 5 from the uncooked Type1 record makes 10. The table money is then 10
    // x 2.0 for the multiplier x 1.5 for the bonus = 30.
    ASSERT_EQ(pizza->Price(), 10);
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    spot->GetTransform().SetPosition(glm::vec3(2.0f, 1.0f, 30.0f));
    ClearFeedback();
    pizza->GoToTheTable(spot->GetTransform(), 2.0f, 1);

    // The money comes between 0.7 and 0.8 seconds after the call, so these two steps check both
    // that it isn't early and that it arrives.
    engine.RunSeconds(0.7f);
    EXPECT_TRUE(events.money.empty());
    engine.RunSeconds(0.1f);
    ASSERT_EQ(events.money.size(), 1u);
    EXPECT_EQ(events.money[0].Money, 30);
    EXPECT_TRUE(events.money[0].AtEnd);
    EXPECT_EQ(events.money[0].Origin.Get(), &pizza->GetGameObject());
    engine.RunSeconds(0.5f);
    EXPECT_EQ(events.money.size(), 1u) << "a pizza raises its table money once";
    EXPECT_NEAR(glm::distance(pizza->GetTransform().GetPosition(), glm::vec3(2.0f, 1.0f, 30.0f)), 0.0f,
                1e-3f);
}

TEST_F(PizzaBehaviourTest, ABurntPizzaAtATableCostsMoney) {
    PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Dough, [](PizzaBehaviour& p) {
        p.m_Price = 1;
        // Set in the template, so the pizza counts as burnt without being baked. Creation still
        // adds the uncooked Dough price: 1 + 2 = 3, which Price() gives as -3. The Dough bonus is
        // 0.
        p.m_BakedCount = 2;
    });
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    ClearFeedback();
    pizza->GoToTheTable(spot->GetTransform(), 1.5f, 0);
    engine.RunSeconds(0.8f);
    ASSERT_EQ(events.money.size(), 1u);
    EXPECT_EQ(events.money[0].Money, -4) << "1.5 x -3, truncated toward zero";
}

TEST_F(PizzaBehaviourTest, TheStackIsSpacedByEachPizzasState) {
    PizzaBehaviour* closed = CollectedPizza(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Dough,
                                            [](PizzaBehaviour& p) { p.m_Offset = 2.0f; });
    PizzaBehaviour* opened = CollectedPizza(glm::vec3(3.0f, 0.0f, 9.0f), Tier::Dough,
                                            [](PizzaBehaviour& p) { p.m_Offset = 2.0f; });
    PizzaBehaviour* crusted = CollectedPizza(glm::vec3(-3.0f, 0.0f, 13.0f), Tier::Dough,
                                             [](PizzaBehaviour& p) { p.m_Offset = 2.0f; });
    // With an offset of 2, a closed pizza takes up 1.0, an opened one 1.5 and a crusted one the
    // full 2.0. The distances from the runner become 1.0, then 1.0 + 1.25 = 2.25, then 2.25 + 1.75
    // = 4.0.
    opened->GetInitiallyOpened();
    crusted->GetInitiallyOpened();
    crusted->GetCrust(true, true);

    Play();
    engine::Input::PressTouch(0, glm::vec2(540.0f, 300.0f));
    Frames(3);
    const float runnerZ = runnerObject->GetTransform().GetPosition().z;
    ASSERT_GT(runnerZ, 0.0f) << "the runner is running";
    // Entry 0 sits half its full footprint ahead; each next one half of both spacings further.
    EXPECT_NEAR(closed->GetTransform().GetPosition().z - runnerZ, 1.0f, 1e-4f);
    EXPECT_NEAR(opened->GetTransform().GetPosition().z - runnerZ, 1.0f + (1.5f + 1.0f) * 0.5f, 1e-4f);
    EXPECT_NEAR(crusted->GetTransform().GetPosition().z - runnerZ, 2.25f + (2.0f + 1.5f) * 0.5f, 1e-4f);
    EXPECT_EQ(closed->GetTransform().GetPosition().y, 0.015f);
    EXPECT_EQ(opened->GetTransform().GetPosition().y, 0.0f);
    // Input is reached through static calls and not through the fixture, so the touch is let go
    // here instead of staying pressed.
    engine::Input::ReleaseTouch(0);
}

TEST_F(PizzaBehaviourTest, ExtraDoughArrivesOpenedWithARandomCrustAtOnce) {
    // The runner builds extra dough from its own prefab list, so the test gives it one pizza
    // template with the tag, volume and settings that a pizza needs.
    runner->m_FoodPrefabs = {std::make_shared<engine::Template>("RawPizza", [this](engine::GameObject& root) {
        root.SetTag("Pizza");
        engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), glm::vec3(1.0f));
        Template()(*root.AddComponent<PizzaBehaviour>());
    })};
    int thick = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Fixed seeds make the random crusts repeatable. Twelve of them are enough for both kinds
        // to turn up, which the last two checks rely on.
        engine::Random::InitState(seed);
        ClearFeedback();
        runner->GetExtraDough();
        ASSERT_EQ(events.collected.size(), 1u);
        auto* pizza = dynamic_cast<PizzaBehaviour*>(events.collected[0].food.Get());
        ASSERT_NE(pizza, nullptr);
        EXPECT_TRUE(pizza->IsOpened());
        ASSERT_TRUE(pizza->HasCrust());
        const bool isThick = pizza->Crust_Type() == Crust::Thick;
        thick += isThick;
        // No frame is run after GetExtraDough(), so full weights here mean that the crust was set
        // without a tween.
        EXPECT_EQ(Shapes(*pizza), isThick ? glm::vec3(100, 0, 0) : glm::vec3(0, 100, 0)) << "set at once";
        EXPECT_EQ(Blend(*pizza), 1.0f);
        EXPECT_EQ(pizza->m_Price, 2 + 1 + 1);
        EXPECT_EQ(Sounds("RegularDoughOpen"), 0);
    }
    EXPECT_GT(thick, 0);
    EXPECT_LT(thick, 12) << "both crusts come up";
}

}  // namespace
