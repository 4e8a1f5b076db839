// Where the three kinds differ from each other, and what they share, row by row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/Registry.h"
#include "game/runner/food/FoodKindFixture.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/runner/food/PizzaBoxBehaviour.h"

using food_testing::FoodKindTest;
using food_testing::Sauce;
using game::DonutBehaviour;
using game::FoodBehaviour;
using game::FoodKindBehaviour;
using game::HamburgerBehaviour;
using game::HotDogBehaviour;
using Tier = FoodBehaviour::FoodTier;
using Kind = FoodBehaviour::FoodType;

namespace {

// Lets one test body run over the three kinds: Make picks the class from the enum value, and the
// tests then work through the shared FoodKindBehaviour pointer.
class FoodKindsTest : public FoodKindTest {
protected:
    // Kinds other than Hamburger and Hotdog fall through to the donut. The optional callback
    // adjusts the item during setup, and leaving it out means no extra setup.
    FoodKindBehaviour* Make(Kind kind, bool collected, Tier tier = Tier::Dough,
                            std::function<void(FoodKindBehaviour&)> more = {}) {
        switch (kind) {
            case Kind::Hamburger:
                return Make<HamburgerBehaviour>(collected, tier, more);
            case Kind::Hotdog:
                return Make<HotDogBehaviour>(collected, tier, more);
            default:
                return Make<DonutBehaviour>(collected, tier, more);
        }
    }
    // Collected and Loose take a callback typed for T, so the base-class callback is wrapped in
    // one. The wrapper stays empty when there is nothing to call, because invoking an empty
    // std::function throws. It holds its own copy of the callback.
    template <class T>
    T* Make(bool collected, Tier tier, const std::function<void(FoodKindBehaviour&)>& more) {
        const glm::vec3 at(0.0f, 0.0f, 5.0f);
        std::function<void(T&)> setup;
        if (more) setup = [more](T& item) { more(item); };
        return collected ? Collected<T>(at, tier, setup) : Loose<T>(at, tier, setup);
    }
    // The frame after Destroy lets the engine deal with the removal before the next case makes its
    // item.
    void Remove(FoodBehaviour* item) {
        engine::Destroy(item->GetGameObject());
        Frames(1);
    }
    static const char* Name(Kind kind) {
        return kind == Kind::Hamburger ? "hamburger" : kind == Kind::Hotdog ? "hot dog" : "donut";
    }
    static constexpr Kind kKinds[] = {Kind::Hamburger, Kind::Hotdog, Kind::Donut};

    // Searches the animator's whole recorded history, so a trigger counts however long ago it
    // fired, and a false result means it has not fired at all in that record.
    static bool Fired(const engine::Animator& animator, const std::string& trigger) {
        for (const auto& record : animator.GetHistory())
            if (record.kind == engine::Animator::Record::Kind::Trigger && record.name == trigger) return true;
        return false;
    }
};

// The two sound fields are expected play counts. A kind plays one of the two opening sounds, so
// one count is 1 and the other 0.
struct OpeningCase {
    Kind kind;
    int regularSound;
    int hotDogSound;
    const char* openedModel;
};

// The blend shape is read at three moments: still 0 right after the call, strictly between 0 and
// 100 after 0.05 s, and exactly 100 after 0.15 s. The price of 3 is a starting 2 plus the 1 for
// opening.
TEST_F(FoodKindsTest, OpeningTweensTheModelOpenInEveryGameState) {
    const OpeningCase cases[] = {
        {Kind::Hamburger, 1, 0, "Uncooked_Dough"},
        {Kind::Hotdog, 0, 1, "Uncooked_Dough"},
        {Kind::Donut, 1, 0, "UncookedHole_Dough"},
    };
    // Play has not been called here, so this confirms that the opening below runs while the game
    // is still in the main menu.
    ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        FoodKindBehaviour* item = Make(c.kind, false);
        EXPECT_EQ(item->Type, c.kind);
        ClearFeedback();
        item->GetOpened();
        EXPECT_EQ(Opened(*item), 0.0f) << "tweened, not set";
        engine.RunSeconds(0.05f);
        EXPECT_GT(Opened(*item), 0.0f);
        EXPECT_LT(Opened(*item), 100.0f);
        engine.RunSeconds(0.1f);
        EXPECT_EQ(Opened(*item), 100.0f);
        EXPECT_EQ(ModelName(*item), c.openedModel);
        EXPECT_EQ(Sounds("RegularDoughOpen"), c.regularSound);
        EXPECT_EQ(Sounds("HotdogOpener"), c.hotDogSound);
        EXPECT_EQ(Haptics("HapticDoughPress-SoftImpact"), 1);
        EXPECT_EQ(item->m_Price, 3) << "the base opening's +1";

        // Counters start again from zero, so a sound from the second call would show up as a
        // nonzero sum.
        ClearFeedback();
        item->GetOpened();
        EXPECT_EQ(item->m_Price, 3) << "opening twice changes nothing";
        EXPECT_EQ(Sounds("RegularDoughOpen") + Sounds("HotdogOpener"), 0);
        Remove(item);
    }
}

// Items made as collected ignore GetOpenedAtStart, whichever of the three kinds they are, and both
// the public query and the stored flag have to agree on that.
TEST_F(FoodKindsTest, ExtraStartingItemsOfTheseKindsStartClosed) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        FoodKindBehaviour* item = Make(kind, true);
        item->GetOpenedAtStart();
        EXPECT_FALSE(item->IsOpened());
        EXPECT_FALSE(item->m_DoughOpened);
        Remove(item);
    }
}

// The machine is held as a function, so one loop can send an item through five different passes. A
// gain of 0 means the kind must come out unchanged.
struct ReactionCase {
    const char* machine;
    std::function<void(FoodKindTest&, FoodBehaviour&)> pass;
    int32_t hamburger, hotDog, donut;  // price gained by an opened item in the stack
};

TEST_F(FoodKindsTest, EachKindTakesOnlyItsOwnMachines) {
    const ReactionCase cases[] = {
        {"ketchup", [](auto& t, auto& i) { t.PassSprinkler(i, Sauce::Ketchup); }, 1, 1, 0},
        {"mustard", [](auto& t, auto& i) { t.PassSprinkler(i, Sauce::Mustard); }, 1, 1, 0},
        {"flag", [](auto& t, auto& i) { t.PassFlagMachine(i); }, 2, 2, 0},
        {"fruit", [](auto& t, auto& i) { t.PassFruitMachine(i); }, 0, 0, 2},
        {"paper", [](auto& t, auto& i) { t.PassPaperMachine(i); }, 0, 0, 2},
    };
    for (const ReactionCase& c : cases) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(c.machine) + " on a " + Name(kind));
            FoodKindBehaviour* item = Make(kind, true);
            // The item is opened before its price is read, so the 1 earned by opening is not
            // counted as a gain from the machine.
            PassOpener(*item);
            const int32_t price = item->m_Price;
            const size_t children = item->GetGameObject().GetChildCount();
            ClearFeedback();
            c.pass(*this, *item);
            const int32_t gain = kind == Kind::Hamburger ? c.hamburger
                                 : kind == Kind::Hotdog  ? c.hotDog
                                                         : c.donut;
            EXPECT_EQ(item->m_Price, price + gain);
            // The two sides must agree: a paying machine leaves an extra child on the item, and a
            // machine that pays nothing must not. A flag on a hamburger pays 2 and adds a child,
            // while on a donut it does neither.
            EXPECT_EQ(item->GetGameObject().GetChildCount() > children, gain != 0)
                << "the addition is a child";
            Remove(item);
        }
    }
}

// The last three fields are the tiers expected after the door, one per kind. The door's own tier
// matters just when the door is specific; the general rows pass Dough as a filler.
struct UpgradeCase {
    const char* name;
    Tier from;
    bool opened;
    bool specific;
    Tier doorTier;
    Tier hamburger, hotDog, donut;
};

// A general door raises an item by one tier and stops at Type3. A specific door raises it straight
// to the door's tier, as from Dough to Type3, but does nothing when the item is already at or
// above it. A closed hamburger or hot dog stays as it is, while a closed donut goes from Dough to
// Type1.
TEST_F(FoodKindsTest, UpgradeDoorsFollowTheTierRulesAndOnlyTheDonutTakesThemClosed) {
    const UpgradeCase cases[] = {
        {"closed", Tier::Dough, false, false, Tier::Dough, Tier::Dough, Tier::Dough, Tier::Type1},
        {"general", Tier::Type1, true, false, Tier::Dough, Tier::Type2, Tier::Type2, Tier::Type2},
        {"specific skips tiers", Tier::Dough, true, true, Tier::Type3, Tier::Type3, Tier::Type3, Tier::Type3},
        {"specific below", Tier::Type2, true, true, Tier::Type1, Tier::Type2, Tier::Type2, Tier::Type2},
        {"specific at", Tier::Type2, true, true, Tier::Type2, Tier::Type2, Tier::Type2, Tier::Type2},
        {"last tier", Tier::Type3, true, false, Tier::Dough, Tier::Type3, Tier::Type3, Tier::Type3},
        {"closed last tier", Tier::Type3, false, false, Tier::Dough, Tier::Type3, Tier::Type3, Tier::Type3},
    };
    for (const UpgradeCase& c : cases) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(kind));
            FoodKindBehaviour* item = Make(kind, true, c.from);
            if (c.opened) PassOpener(*item);
            const int32_t price = item->m_Price;
            // The pointer is kept just to compare identity later; the object behind it may be gone
            // after an upgrade and must not be read through it.
            engine::GameObject* model = item->Model();
            ClearFeedback();
            PassUpgradeDoor(*item, c.specific, c.doorTier);

            const Tier expected = kind == Kind::Hamburger ? c.hamburger
                                  : kind == Kind::Hotdog  ? c.hotDog
                                                          : c.donut;
            EXPECT_EQ(item->m_FoodTier, expected);
            // Whether an upgrade happened is derived from the tiers, so model, price, money and
            // haptics are all checked against this one value.
            const bool upgraded = expected != c.from;
            EXPECT_EQ(item->Model() != model, upgraded) << "the model is replaced only on an upgrade";
            // A donut has its hole once opened. The flag picks the model prefix and, on an
            // upgrade, adds the extra to the tier's price.
            const bool hole = kind == Kind::Donut && c.opened;
            EXPECT_EQ(ModelName(*item),
                      std::string(hole ? "UncookedHole_" : "Uncooked_") + kTierNames[size_t(expected)]);
            const int32_t added = upgraded ? kUncooked[size_t(expected)] + (hole ? kHoleExtra : 0) : 0;
            EXPECT_EQ(item->m_Price, price + added);
            // An upgrade raises a single money event with the full sum, hole extra included, and
            // not one event for each part. Without an upgrade the list has to be empty.
            EXPECT_EQ(events.MoneyAmounts(), upgraded ? std::vector<int32_t>{added} : std::vector<int32_t>{});
            EXPECT_EQ(Haptics("HapticAddMaterials-MediumImpact"), upgraded ? 1 : 0);
            Remove(item);
        }
    }
}

// With an offset of 2 the first item sits half an offset ahead of the runner and the rest follow a
// full offset apart: 2 / 2 = 1, then 1 + 2 = 3 and 3 + 2 = 5. The opened hot dog takes as much
// room as the closed items beside it.
TEST_F(FoodKindsTest, TheStackIsSpacedByTheFullOffsetWhateverTheState) {
    const auto offset = [](FoodKindBehaviour& i) { i.m_Offset = 2.0f; };
    FoodKindBehaviour* closedBurger = Make(Kind::Hamburger, true, Tier::Dough, offset);
    FoodKindBehaviour* openedHotDog = Make(Kind::Hotdog, true, Tier::Dough, offset);
    FoodKindBehaviour* donut = Make(Kind::Donut, true, Tier::Dough, offset);
    openedHotDog->GetInitiallyOpened();
    // Starting places are spread in x and z away from the expected slots, so the distances below
    // hold because the stack moved the items there.
    closedBurger->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 5.0f));
    openedHotDog->GetTransform().SetPosition(glm::vec3(3.0f, 0.0f, 9.0f));
    donut->GetTransform().SetPosition(glm::vec3(-3.0f, 0.0f, 13.0f));

    Play();
    engine::Input::PressTouch(0, glm::vec2(540.0f, 300.0f));
    Frames(3);
    // The runner has moved during the three frames, so the distances are taken from where it is
    // now and not from a fixed z.
    const float runnerZ = runnerObject->GetTransform().GetPosition().z;
    ASSERT_GT(runnerZ, 0.0f) << "the runner is running";
    EXPECT_NEAR(closedBurger->GetTransform().GetPosition().z - runnerZ, 1.0f, 1e-4f);
    EXPECT_NEAR(openedHotDog->GetTransform().GetPosition().z - runnerZ, 3.0f, 1e-4f);
    EXPECT_NEAR(donut->GetTransform().GetPosition().z - runnerZ, 5.0f, 1e-4f);
    // Height does depend on the state: the closed hamburger rides at 0.015 and the opened hot dog
    // at 0.
    EXPECT_EQ(closedBurger->GetTransform().GetPosition().y, 0.015f);
    EXPECT_EQ(openedHotDog->GetTransform().GetPosition().y, 0.0f);
    // Input is driven through static calls, so the touch is let go here and not left pressed when
    // the test ends.
    engine::Input::ReleaseTouch(0);
}

struct TableCase {
    Kind kind;
    bool startsOpened;
    std::vector<int32_t> money;  // in the order raised
};

// A Type1 item (bonus 50; 60 with a hole) whose price comes to 10, served at multiplier 2.
TEST_F(FoodKindsTest, AtATableEachKindEarnsWithItsBonusAndOnlyTheHamburgerAlsoOnLanding) {
    // Serving pays multiplier x price x (1 + bonus / 100), here 2 x 10 x 1.5 = 30. The hamburger's
    // second amount is 2 x 10 = 20, without the bonus. A donut that was opened on the way, not
    // placed opened, still gets the 50 bonus and so 30.
    const TableCase cases[] = {
        {Kind::Hamburger, false, {30, 20}},
        {Kind::Hotdog, false, {30}},
        {Kind::Donut, false, {30}},
        // The donut's table record follows its starts-opened flag: 2 x 10 x 1.6.
        {Kind::Donut, true, {32}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.startsOpened ? " placed opened" : ""));
        const bool startsOpened = c.startsOpened;
        FoodKindBehaviour* item = Make(c.kind, true, Tier::Type1,
                                       [startsOpened](FoodKindBehaviour& i) { i.m_IsOpened = startsOpened; });
        if (!c.startsOpened) PassOpener(*item);
        // Both ways of opening need time to finish, and the assertion below requires an opened
        // item before it is served.
        engine.RunSeconds(0.2f);
        ASSERT_TRUE(item->m_DoughOpened);
        // Overwriting the price drops what the tier and the opening added, so the expected sums
        // follow from 10 alone.
        item->m_Price = 10;
        engine::GameObject* spot = engine::GameObject::Create("Spot");
        spot->GetTransform().SetPosition(glm::vec3(2.0f, 1.0f, 30.0f));
        ClearFeedback();
        item->GoToTheTable(spot->GetTransform(), 2.0f, 1);

        // Two checks bracket the payment: nothing at 0.7 s, exactly one event at 0.77 s. The
        // further 0.5 s, up to 1.27 s, leaves time for the hamburger's landing money.
        engine.RunSeconds(0.7f);
        EXPECT_TRUE(events.money.empty());
        engine.RunSeconds(0.07f);
        ASSERT_EQ(events.money.size(), 1u) << "the table money comes 0.75 s after the call";
        EXPECT_EQ(events.money[0].Money, c.money[0]);
        engine.RunSeconds(0.5f);
        EXPECT_EQ(events.MoneyAmounts(), c.money);
        for (const auto& m : events.money) {
            EXPECT_TRUE(m.AtEnd);
            EXPECT_EQ(m.Origin.Get(), &item->GetGameObject());
        }
        EXPECT_NEAR(glm::distance(item->GetTransform().GetPosition(), glm::vec3(2.0f, 1.0f, 30.0f)), 0.0f,
                    1e-3f);
        EXPECT_EQ(Sounds("Serve"), 1);
        engine::Destroy(*spot);
        Remove(item);
    }
}

TEST_F(FoodKindsTest, APoliceCatchesTheFirstCollectedItemOfTheseKindsOnly) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        // The police of the kinds already tested stay in the scene, so a later kind gets its own z
        // and does not meet them.
        const float z = 30.0f + 20.0f * float(int(kind));
        game::StealerPolice* police = Police(glm::vec3(0.0f, 0.0f, z));
        FoodKindBehaviour* loose = Make(kind, false);
        loose->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, z));
        Contact();
        EXPECT_FALSE(police->GotDonut()) << "a loose item passes";
        // Moved far behind so that it cannot touch the police again while the collected items are
        // tested.
        loose->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -50.0f));
        Frames(1);

        // Ahead of the caught one in the stack, so its loss does not release it.
        FoodKindBehaviour* second = Make(kind, true);
        second->GetTransform().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
        FoodKindBehaviour* first = Make(kind, true);
        // Saved while the item is still in the stack, since the death event must report the place
        // it held there.
        const int32_t index = first->m_Index;
        ASSERT_GE(index, 0);
        ClearFeedback();
        first->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, z));
        Contact();

        ASSERT_TRUE(police->GotDonut());
        // The caught item becomes a child of the police's target. Zero position and identity
        // rotation in local space mean that it sits exactly on the target and then follows it.
        EXPECT_EQ(&first->GetTransform().GetParent()->GetGameObject(), police->m_Target.Get());
        EXPECT_EQ(first->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(first->GetTransform().GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_EQ(events.died.size(), 1u);
        EXPECT_EQ(events.died[0].FoodBehaviour.Get(), first);
        EXPECT_EQ(events.died[0].Index, index);
        EXPECT_FALSE(events.died[0].ShouldSlowDown);
        EXPECT_FALSE(events.died[0].ShouldSetBack);
        EXPECT_TRUE(Fired(*police->m_Animator, "Get"));
        EXPECT_TRUE(engine::Debug::Contains("Hand!"));

        // This must hold before the next contact: if the second item had been released with the
        // first, it would pass as a loose one and prove nothing about a full hand.
        ASSERT_TRUE(second->IsCollected());
        ClearFeedback();
        second->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, z));
        Contact();
        EXPECT_NE(&second->GetTransform().GetParent()->GetGameObject(), police->m_Target.Get())
            << "a police holds one item";
        EXPECT_TRUE(events.died.empty());
        for (FoodBehaviour* item : {static_cast<FoodBehaviour*>(first), static_cast<FoodBehaviour*>(second),
                                    static_cast<FoodBehaviour*>(loose)})
            engine::Destroy(item->GetGameObject());
        Frames(1);
    }
}

// Touching the hand and being caught are separate outcomes: the pizza raises the stolen event, but
// it is not attached and no death is raised.
TEST_F(FoodKindsTest, APizzaPassesThePolice) {
    game::StealerPolice* police = Police(glm::vec3(0.0f, 0.0f, 30.0f));
    auto* pizza = MakeCollected<game::PizzaBehaviour>(glm::vec3(0.0f, 0.0f, 5.0f));
    Frames(1);
    ClearFeedback();
    pizza->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 30.0f));
    Contact();
    EXPECT_FALSE(police->GotDonut());
    EXPECT_TRUE(events.died.empty());
    EXPECT_EQ(events.stolen.size(), 1u) << "it still reports the hand, as every item does";
}

TEST_F(FoodKindsTest, AnEndBoxTakesTheItemOntoItsSpotWithoutAnimating) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        const float z = 30.0f + 20.0f * float(int(kind));
        game::PizzaBoxBehaviour* box = nullptr;
        // The callback fills in the new volume's root and passes the box out through the captured
        // reference. The spot hangs below the animated object, so an animation of the box would
        // carry it along.
        Volume("PizzaBox", glm::vec3(0.0f, 0.0f, z), [&box](engine::GameObject& root) {
            box = root.AddComponent<game::PizzaBoxBehaviour>();
            box->m_Collider = root.GetComponent<engine::TriggerVolume>();
            engine::GameObject* animated = engine::GameObject::Create("Animated", &root);
            box->m_Animator = animated->AddComponent<engine::Animator>();
            engine::GameObject* spot = engine::GameObject::Create("Spot", animated);
            spot->GetTransform().SetLocalPosition(glm::vec3(0.3f, 0.2f, 0.1f));
            box->m_Target = spot;
            box->m_HotdogPaper = engine::GameObject::Create("Paper", &root);
        });
        Frames(1);
        FoodKindBehaviour* item = Make(kind, true);
        const int32_t index = item->m_Index;
        ClearFeedback();
        item->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, z + 0.4f));
        // The spot is neither turned nor scaled: the item's local y starts at this.
        const float startY = item->GetTransform().GetPosition().y - box->Target()->GetPosition().y;
        Contact();

        ASSERT_EQ(events.reachedEnd.size(), 1u);
        EXPECT_EQ(events.reachedEnd[0].Index, index);
        EXPECT_TRUE(item->m_AtEnd);
        // With its volume disabled, the box no longer reacts to items that pass through it.
        EXPECT_FALSE(box->m_Collider->IsEnabled());
        EXPECT_EQ(item->GetTransform().GetParent(), box->Target());
        EXPECT_EQ(Haptics("HapticDeliver-MediumImpact"), 1);
        float highest = startY;
        // The height is sampled once a frame, so the true peak can fall between two samples; this
        // is why it is compared with the wider tolerance of 0.02. The 20 frames cover the whole
        // hop, and the item is back at its starting height afterwards.
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            highest = std::max(highest, item->GetTransform().GetLocalPosition().y);
        }
        EXPECT_NEAR(highest, 0.1f, 0.02f) << "a hop up to 0.1";
        EXPECT_NEAR(item->GetTransform().GetLocalPosition().x, 0.0f, 1e-4f);
        EXPECT_NEAR(item->GetTransform().GetLocalPosition().z, 0.0f, 1e-4f);
        EXPECT_NEAR(item->GetTransform().GetLocalPosition().y, startY, 1e-4f) << "and back down";
        EXPECT_FALSE(Fired(*box->m_Animator, "Collect")) << "the box does not animate";
        // One more second passes so that a delayed change to the spot would be noticed as well.
        engine.RunSeconds(1.0f);
        EXPECT_EQ(box->m_Target->GetTransform().GetLocalPosition(), glm::vec3(0.3f, 0.2f, 0.1f))
            << "nor does its spot go away";
    }
}

// Calls GoToEndPizzaBox directly, without a contact. Unlike the contact case, where the item
// returns to its starting height, here it must end at the spot's own origin and rotation.
TEST_F(FoodKindsTest, GivenAnEndBoxTheItemSettlesUprightOnItsSpot) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        game::PizzaBoxBehaviour* box = nullptr;
        Volume("BoxHolder", glm::vec3(5.0f, 0.0f, 90.0f + 10.0f * float(int(kind))),
               [&box](engine::GameObject& root) {
                   box = root.AddComponent<game::PizzaBoxBehaviour>();
                   engine::GameObject* animated = engine::GameObject::Create("Animated", &root);
                   box->m_Animator = animated->AddComponent<engine::Animator>();
                   engine::GameObject* spot = engine::GameObject::Create("Spot", animated);
                   // Spot and item start with different turns, 60 and -20 degrees, so the item has
                   // to rotate to match the spot.
                   spot->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 60.0f, 0.0f));
                   box->m_Target = spot;
               });
        Frames(1);
        FoodKindBehaviour* item = Make(kind, true);
        item->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, -20.0f, 0.0f));
        ClearFeedback();
        item->GoToEndPizzaBox(box);
        EXPECT_TRUE(item->m_AtEnd);
        ASSERT_EQ(events.reachedEnd.size(), 1u);
        item->GoToEndPizzaBox(box);
        EXPECT_EQ(events.reachedEnd.size(), 1u) << "a second entry is ignored";
        engine.RunSeconds(0.3f);
        EXPECT_EQ(item->GetTransform().GetParent(), box->Target());
        EXPECT_NEAR(glm::length(item->GetTransform().GetLocalPosition()), 0.0f, 1e-4f);
        const glm::quat rotation = item->GetTransform().GetLocalRotation();
        // A quaternion and its negative describe the same rotation, so w may be 1 or -1 and the
        // absolute value is compared.
        EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-4f) << "no turn left relative to the spot";
    }
}

// Holds the setting for burnt items and the number of sold events it must lead to, from one cooked
// and one burnt item.
struct LevelEndCase {
    bool burntCanEnd;
    size_t sold;
};

TEST_F(FoodKindsTest, ABurntItemIsSoldOffAtTheLevelEndUnlessBurntOnesMayEnd) {
    float z = 70.0f;
    for (Kind kind : kKinds) {
        for (const LevelEndCase c : {LevelEndCase{false, 1}, LevelEndCase{true, 0}}) {
            SCOPED_TRACE(std::string(Name(kind)) + (c.burntCanEnd ? ", burnt may end" : ""));
            // Level end volumes are not removed between runs, so the six runs use their own z,
            // from 90 to 190 in steps of 20.
            z += 20.0f;
            game::Registry::SetBurntCanEnd(c.burntCanEnd);
            FoodKindBehaviour* cooked = Make(kind, true);
            FoodKindBehaviour* burnt = Make(kind, true);
            cooked->GetBaked();
            // One bake makes an item cooked and a second one makes it burnt, so the two differ by
            // a single bake.
            burnt->GetBaked();
            burnt->GetBaked();
            ClearFeedback();
            Volume("LevelEnd", glm::vec3(0.0f, 0.0f, z), {}, glm::vec3(8.0f, 1.0f, 1.0f));
            cooked->GetTransform().SetPosition(glm::vec3(-2.0f, 0.0f, z + 0.3f));
            burnt->GetTransform().SetPosition(glm::vec3(2.0f, 0.0f, z + 0.3f));
            // The reference goes empty when the item is destroyed, which lets the test ask later
            // whether it still exists without touching a dead pointer.
            engine::Ref<FoodBehaviour> burntRef(burnt);
            Contact();
            ASSERT_EQ(events.sold.size(), c.sold);
            if (c.sold) {
                EXPECT_EQ(events.sold[0].FoodBehaviour.Get(), burnt);
            }
            // Both items count as having reached the level end, including the burnt one that is
            // sold off.
            EXPECT_EQ(events.levelEnd, 2);
            engine.RunSeconds(1.1f);
            EXPECT_EQ(bool(burntRef), c.sold == 0);
            // After a sale the reference yields null because the burnt item is already gone, so
            // null entries are skipped in the cleanup.
            for (FoodBehaviour* item : {static_cast<FoodBehaviour*>(cooked), burntRef.Get()})
                if (item) engine::Destroy(item->GetGameObject());
            Frames(1);
        }
    }
}

}  // namespace
