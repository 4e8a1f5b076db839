/*
 * Sends hot dogs, and for the sauces hamburgers too, through openers, sprinklers, bakers and
 * upgrade doors, and checks price, sounds and attached sauces after the passes. Order matters: an
 * item is opened before it takes sauce or a hot dog's upgrade, and the first upgrade of a hot dog
 * moves its present sauce to a separate old list. A second bake then changes the material of old
 * and current sauces alike.
 */
#include "game/runner/food/HotDogBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/runner/food/FoodKindFixture.h"

using food_testing::FoodKindTest;
using food_testing::Sauce;
using game::HamburgerBehaviour;
using game::HotDogBehaviour;
using Tier = game::FoodBehaviour::FoodTier;

namespace {

class HotDogBehaviourTest : public FoodKindTest {
protected:
    // Runs the same sauce checks for a given class at 0, 1, 2 and 3 bakes. The price is read after
    // opening and baking, so the rise of 2 comes from ketchup and mustard alone, paid as two
    // separate events of 1.
    template <class T>
    void SaucesInEveryBakeState() {
        for (int bakes = 0; bakes <= 3; ++bakes) {
            SCOPED_TRACE(bakes);
            T* item = Collected<T>();
            PassOpener(*item);
            for (int i = 0; i < bakes; ++i) PassBaker(*item);
            ASSERT_EQ(item->m_BakedCount, bakes);
            const int32_t price = item->m_Price;
            ClearFeedback();

            PassSprinkler(*item, Sauce::Ketchup);
            PassSprinkler(*item, Sauce::Mustard);
            EXPECT_TRUE(item->HasKetchup());
            EXPECT_TRUE(item->HasMustard());
            EXPECT_EQ(item->m_Price, price + 2) << "sauce pays even on a burnt item";
            EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{1, 1}));
            EXPECT_EQ(Sounds("Sprinkler"), 2);
            EXPECT_EQ(Haptics("HapticTomato-MediumImpact"), 2);
            engine::Destroy(item->GetGameObject());
            Frames(1);
        }
    }
};

TEST_F(HotDogBehaviourTest, KetchupThenMustardEachPayOneInEveryBakeState) {
    {
        SCOPED_TRACE("hamburger");
        SaucesInEveryBakeState<HamburgerBehaviour>();
    }
    {
        SCOPED_TRACE("hot dog");
        SaucesInEveryBakeState<HotDogBehaviour>();
    }
}

// The second pass checks that the sound count stays at 1, so opening feedback belongs to the
// change of state and not to the machine's touch.
TEST_F(HotDogBehaviourTest, OpeningPlaysTheHotDogOpenerInPlaceOfTheDoughSound) {
    HotDogBehaviour* hotDog = Loose<HotDogBehaviour>(glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(hotDog->Type, game::FoodBehaviour::FoodType::Hotdog);
    PassOpener(*hotDog);
    EXPECT_EQ(Sounds("HotdogOpener"), 1);
    EXPECT_EQ(Sounds("RegularDoughOpen"), 0);
    EXPECT_EQ(Opened(*hotDog), 100.0f);
    PassOpener(*hotDog);
    EXPECT_EQ(Sounds("HotdogOpener"), 1) << "an opened hot dog stays quiet";
}

TEST_F(HotDogBehaviourTest, OldSaucesStayAcrossTheFirstUpgradeAndBurnWithTheNewOnes) {
    HotDogBehaviour* hotDog = Collected<HotDogBehaviour>();
    // The old list is an optional that stays unset until the first upgrade, which is different
    // from a list that is set but empty.
    EXPECT_FALSE(hotDog->OldSauces().has_value());
    PassOpener(*hotDog);
    PassSprinkler(*hotDog, Sauce::Ketchup);
    ASSERT_NE(hotDog->Ketchup(), nullptr);
    EXPECT_EQ(hotDog->Ketchup()->GetName(), "KetchupDough") << "the short sauce while at Dough";
    // Held as a reference because the upgrade clears the current ketchup slot, after which Ketchup
    // no longer leads to this object.
    engine::Ref<engine::GameObject> oldKetchup(hotDog->Ketchup());

    PassUpgradeDoor(*hotDog);
    ASSERT_EQ(hotDog->m_FoodTier, Tier::Type1);
    ASSERT_TRUE(hotDog->OldSauces().has_value());
    ASSERT_EQ(hotDog->OldSauces()->size(), 1u) << "only the sauce it had";
    EXPECT_EQ(hotDog->OldSauces()->at(0).Get(), oldKetchup.Get());
    EXPECT_TRUE(oldKetchup) << "the old sauce stays on the item";
    EXPECT_EQ(oldKetchup->GetParent(), &hotDog->GetGameObject());
    // Once the slots are free the item can take ketchup again, and the next sprinkler pays another
    // 1 for it.
    EXPECT_FALSE(hotDog->HasKetchup());
    EXPECT_FALSE(hotDog->HasMustard());

    const int32_t price = hotDog->m_Price;
    PassSprinkler(*hotDog, Sauce::Ketchup);
    ASSERT_TRUE(hotDog->HasKetchup());
    EXPECT_EQ(hotDog->Ketchup()->GetName(), "Ketchup") << "the full sauce from Type1 on";
    EXPECT_NE(hotDog->Ketchup(), oldKetchup.Get());
    EXPECT_EQ(hotDog->m_Price, price + 1);

    // From Type1 on an upgrade leaves the slots alone: the old list stays at one entry and the new
    // ketchup is still the current one.
    PassUpgradeDoor(*hotDog);
    EXPECT_EQ(hotDog->OldSauces()->size(), 1u) << "later upgrades keep the current sauces current";
    EXPECT_TRUE(hotDog->HasKetchup());

    // The first bake leaves the old sauce with its normal material; the burnt one is applied at
    // the second bake, to the old and the new ketchup together.
    PassBaker(*hotDog);
    EXPECT_NE(MaterialOf(oldKetchup.Get()), burntSauce);
    PassBaker(*hotDog);
    EXPECT_EQ(MaterialOf(oldKetchup.Get()), burntSauce);
    EXPECT_EQ(MaterialOf(hotDog->Ketchup()), burntSauce);
}

// With the door ignored there is no first upgrade, so the old list stays unset and no haptic is
// played.
TEST_F(HotDogBehaviourTest, AClosedHotDogIgnoresUpgradeDoors) {
    HotDogBehaviour* hotDog = Collected<HotDogBehaviour>();
    PassUpgradeDoor(*hotDog);
    EXPECT_EQ(hotDog->m_FoodTier, Tier::Dough);
    EXPECT_FALSE(hotDog->OldSauces().has_value());
    EXPECT_EQ(Haptics("HapticAddMaterials-MediumImpact"), 0);
}

}  // namespace
