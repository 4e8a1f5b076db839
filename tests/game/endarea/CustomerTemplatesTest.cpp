// The restaurant's content: six customers with their tables, seats, food spots, offers and
// characters, built the way the finish line's content builds them.
#include "content/templates/CustomerTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Boot.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/endarea/CustomerBehaviour.h"
#include "support/EngineFixture.h"

namespace {

using content::CustomerTemplates;
using game::CustomerBehaviour;

// Builds the restaurant without a level or a game manager, so the tests see the content as it
// leaves the templates, before any Setup has changed it.
class CustomerTemplatesTest : public testing_support::EngineTest {
protected:
    // Runs the restaurant builder on the root of a temporary template and takes the references out
    // through the captured member. The customer templates must be registered first, otherwise the
    // list comes back empty.
    game::CustomerRefs Build() {
        engine::Instantiate(engine::Template(
            "Restaurant", [this](engine::GameObject& root) { customers = content::BuildRestaurant(root); }));
        return customers;
    }

    // A missing object or ancestor gives false, so absent wiring shows up as a failed expectation
    // and not as a null dereference.
    static bool Below(const engine::GameObject* object, const engine::Ref<engine::GameObject>& ancestor) {
        return object && ancestor && object->GetTransform().IsChildOf(ancestor->GetTransform());
    }
    template <class T>
    static bool Below(const engine::Ref<T>& component, const engine::Ref<engine::GameObject>& ancestor) {
        // Asks the same question about the object that carries the component; the reference is
        // tested first because an empty one has no object.
        return component && Below(&component->GetGameObject(), ancestor);
    }

    // Filled by the builder inside Build and read directly by the tests afterwards.
    game::CustomerRefs customers;
};

TEST_F(CustomerTemplatesTest, SixCustomersInTableOrderWithStorableUniqueIdentities) {
    // Has to come before Build, which places customers from their registered templates.
    content::RegisterCustomerTemplates();
    Build();
    ASSERT_EQ(customers.size(), size_t(CustomerTemplates::CustomerCount));
    std::set<std::string> ids;
    for (int32_t i = 0; i < CustomerTemplates::CustomerCount; ++i) {
        const CustomerBehaviour* customer = customers[size_t(i)].Get();
        ASSERT_NE(customer, nullptr) << i;
        const std::string& id = customer->m_UniqueID;
        EXPECT_EQ(id, CustomerTemplates::UniqueIds[size_t(i)]);
        EXPECT_FALSE(id.empty());
        // The stored records use "-" between identifier and level and ";" between records, as in
        // "Bistro02-2;Bistro05-9", so an identifier containing either could not be read back.
        EXPECT_EQ(id.find_first_of(";-"), std::string::npos) << id;
        ids.insert(id);
        EXPECT_EQ(customer->m_BasePrice, CustomerTemplates::BasePrices[size_t(i)]);
        EXPECT_EQ(customer->GetTransform().GetLocalPosition(), CustomerTemplates::TablePosition(i));
        // Alternating sides, clear of the 5-wide track, rows moving forward.
        EXPECT_GT(std::abs(customer->GetTransform().GetLocalPosition().x), 2.5f + 0.9f);
        // The first table has no predecessor to compare with.
        if (i > 0) {
            const glm::vec3 previous = customers[size_t(i - 1)]->GetTransform().GetLocalPosition();
            // The product of two x positions is negative only if they lie on opposite sides of the
            // track. The z check allows equality, so two facing tables can share a row.
            EXPECT_LT(previous.x * customer->GetTransform().GetLocalPosition().x, 0.0f) << i;
            EXPECT_GE(customer->GetTransform().GetLocalPosition().z, previous.z) << i;
        }
    }
    // Repeated identifiers would collapse in the set, and two tables would then share one stored
    // level.
    EXPECT_EQ(ids.size(), customers.size());
    for (std::string_view name : CustomerTemplates::Names)
        EXPECT_TRUE(engine::Resources::Exists(name)) << name;
}

TEST_F(CustomerTemplatesTest, EveryTableHasItsSeatsSpotsPropsAndBothOffersWired) {
    content::RegisterCustomerTemplates();
    Build();
    for (const auto& ref : customers) {
        const CustomerBehaviour& c = *ref;
        // Adds the customer's identifier to each failure message from this round of the loop.
        SCOPED_TRACE(c.m_UniqueID);
        ASSERT_TRUE(c.m_PropParent);
        EXPECT_EQ(c.m_Chairs.size(), size_t(CustomerTemplates::ChairCount));
        EXPECT_EQ(c.m_CharacterPrefabs.size(), CustomerTemplates::Characters.size());
        // Each diner needs a chair and a character of its own, so the count may exceed neither
        // list.
        EXPECT_LE(size_t(c.m_CharacterCount), std::min(c.m_Chairs.size(), c.m_CharacterPrefabs.size()));
        EXPECT_GT(c.m_CharacterCount, 0);
        for (const auto& chair : c.m_Chairs) EXPECT_TRUE(Below(chair.Get(), c.m_PropParent));

        // There is one food spot per diner and one money effect per spot. The two lists are
        // parallel: a reaction uses the same index for both.
        ASSERT_EQ(c.m_FoodTargets.size(), size_t(c.m_CharacterCount));
        ASSERT_EQ(c.m_MoneyBlasts.size(), c.m_FoodTargets.size());
        for (size_t s = 0; s < c.m_FoodTargets.size(); ++s) {
            EXPECT_TRUE(Below(c.m_FoodTargets[s].Get(), c.m_PropParent));
            EXPECT_FLOAT_EQ(c.m_FoodTargets[s]->GetTransform().GetLocalPosition().y,
                            CustomerTemplates::TableTop);
            // The effect starts inactive and plays on awake, so switching its object on is all it
            // takes to play it. Were it active from the start, it would go off as soon as the
            // table appeared.
            EXPECT_FALSE(c.m_MoneyBlasts[s]->IsActiveSelf());
            ASSERT_NE(c.m_MoneyBlasts[s]->GetComponent<engine::ParticleEffect>(), nullptr);
            EXPECT_TRUE(c.m_MoneyBlasts[s]->GetComponent<engine::ParticleEffect>()->GetPlayOnAwake());
        }
        EXPECT_EQ(c.m_PropLevels.size(), size_t(CustomerTemplates::PropLevelCount));

        // The unlock offer: price text in the coin part, the video count in the video part.
        ASSERT_EQ(c.m_PriceTexts.size(), 2u);
        EXPECT_TRUE(Below(c.m_PriceTexts[0], c.m_VideoParent));
        EXPECT_TRUE(Below(c.m_PriceTexts[1], c.m_PriceParent));
        EXPECT_EQ(c.m_PriceIcons.size(), 2u);
        EXPECT_EQ(c.m_Price2Icons.size(), 2u);
        EXPECT_TRUE(Below(c.m_Button, c.m_UpgradeUIParent));
        EXPECT_TRUE(Below(c.m_Button2, c.m_Upgrade2UIParent));
        EXPECT_TRUE(Below(c.m_Price2Text, c.m_Upgrade2UIParent));
        EXPECT_TRUE(c.m_Outline);
        EXPECT_FALSE(c.m_ButtonParts.empty());
        // The starting state of a table: unlock offer visible, level-up offer hidden and nothing
        // shaded.
        EXPECT_FALSE(c.m_Mask->IsActiveSelf());
        EXPECT_FALSE(c.m_Mask2->IsActiveSelf());
        EXPECT_TRUE(c.m_UpgradeUIParent->IsActiveSelf());
        EXPECT_FALSE(c.m_Upgrade2UIParent->IsActiveSelf());
        EXPECT_FLOAT_EQ(c.m_VideoParent->GetTransform().GetLocalScale().x,
                        CustomerTemplates::VideoBadgeScale);
        // One canvas per offer. They stand in the world beside the table instead of covering the
        // screen.
        ASSERT_EQ(c.m_Canvases.size(), 2u);
        for (const auto& canvas : c.m_Canvases)
            EXPECT_EQ(canvas->GetRenderMode(), engine::Canvas::RenderMode::WorldSpace);
    }

    // Both buttons call Upgrade: with no game manager it is refused with its reason.
    CustomerBehaviour& first = *customers[0];
    for (engine::Button* button : {first.m_Button.Get(), first.m_Button2.Get()}) {
        // Clears the log for each button, so the message left by the first click cannot satisfy
        // the check for the second.
        engine::Debug::ClearLines();
        // The second button sits under the level-up offer, which starts hidden, so that offer is
        // switched on before clicking.
        first.m_Upgrade2UIParent->SetActive(true);
        ASSERT_TRUE(button->Click());
        EXPECT_TRUE(engine::Debug::Contains("no game manager keeps the customer records"));
    }
}

TEST_F(CustomerTemplatesTest, CharactersCheerAndGetUpsetThroughTheirAnimators) {
    content::RegisterCustomerTemplates();
    for (std::string_view name : CustomerTemplates::Characters) {
        const engine::TemplatePtr character = content::ObjectTemplates::Find(name);
        ASSERT_TRUE(character) << name;
        engine::GameObject* person = engine::Instantiate(*character);
        auto* animator = person->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr) << name;
        // The animator needs a frame to enter its first state, and another after each trigger to
        // act on it.
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), "Sit") << name;
        animator->SetTrigger(CustomerBehaviour::Positive);
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), "Cheer") << name;
        // Sent while still cheering: the change to Upset must work from there, without a return to
        // Sit in between.
        animator->SetTrigger(CustomerBehaviour::Negative);
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), "Upset") << name;
    }
}

TEST_F(CustomerTemplatesTest, AnUnregisteredCustomerIsReportedAndLeftOut) {
    // Built without registering anything first. The builder must log the missing template and
    // leave the customer out, not store an empty reference. This relies on no registration
    // remaining from an earlier test.
    Build();
    EXPECT_TRUE(customers.empty());
    EXPECT_TRUE(engine::Debug::Contains("Restaurant: customer template Customer1 is not registered"));
}

TEST_F(CustomerTemplatesTest, BootRegistersTheCustomersAndTheirCharacters) {
    content::BootOptions options;
    // Keeps the boot from loading the intro, since only the registrations matter here.
    options.LoadIntro = false;
    ASSERT_TRUE(content::Boot(options));
    // Nothing in this test registers templates itself, so finding them shows that Boot did.
    for (std::string_view name : CustomerTemplates::Names)
        EXPECT_TRUE(content::ObjectTemplates::Find(name)) << name;
    for (std::string_view name : CustomerTemplates::Characters)
        EXPECT_TRUE(content::ObjectTemplates::Find(name)) << name;
}

}  // namespace
