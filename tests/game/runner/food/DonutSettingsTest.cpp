/*
 * Checks two uses of the donut settings: finding a record by tier, openness and bake count, and
 * supplying the colour for the particles of sprinkle doors. The lookup test fills six arrays with
 * records whose prices are unique, so a returned price identifies both the array and the entry.
 * The door test shares one settings object between two doors and follows their effects through
 * creation, the first frame and an equip event.
 */
#include "game/runner/food/DonutSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/EventManager.h"
#include "game/runner/track/UpgradeDoor.h"
#include "support/EngineFixture.h"

using game::DonutSettings;
using Tier = game::FoodBehaviour::FoodTier;

namespace {

class DonutSettingsTest : public testing_support::EngineTest {
protected:
    // The record's price tells which array it came from.
    static DonutSettings::Donut Record(Tier tier, int32_t price) {
        // The template builder is empty because the lookup reads no model; a price of 11 gives the
        // template name "M11".
        return {tier,
                std::make_shared<engine::Template>("M" + std::to_string(price), [](engine::GameObject&) {}),
                price, 0};
    }
};

struct DonutLookupCase {
    Tier tier;
    bool isOpen;
    int32_t bakeCount;
    int32_t expectedPrice;  // -1: no record
};

TEST_F(DonutSettingsTest, OpennessPicksTheWithHoleArraysAndTheBakeCountTheState) {
    DonutSettings settings;
    // Type1 stands before Dough, so matching must go by tier and not by position. The second Dough
    // record, 99, must lose to the first, 10.
    settings.UncookedDonuts = {Record(Tier::Type1, 11), Record(Tier::Dough, 10), Record(Tier::Dough, 99)};
    settings.CookedDonuts = {Record(Tier::Dough, 20)};
    settings.BurntDonuts = {Record(Tier::Dough, 30)};
    settings.UncookedDonutsWithHole = {Record(Tier::Dough, 40), Record(Tier::Type1, 41)};
    settings.CookedDonutsWithHole = {Record(Tier::Dough, 50)};
    settings.BurntDonutsWithHole = {Record(Tier::Dough, 60)};

    // Bake count 0 selects uncooked and 1 cooked; the other values tried, including -1, 3 and 7,
    // select burnt. Open Type1 baked once finds nothing, although the uncooked open array has that
    // tier: a miss does not fall back to another state.
    const DonutLookupCase cases[] = {
        {Tier::Dough, false, 0, 10}, {Tier::Type1, false, 0, 11}, {Tier::Dough, false, 1, 20},
        {Tier::Dough, false, 2, 30}, {Tier::Dough, false, 3, 30}, {Tier::Dough, false, -1, 30},
        {Tier::Dough, true, 0, 40},  {Tier::Type1, true, 0, 41},  {Tier::Dough, true, 1, 50},
        {Tier::Dough, true, 2, 60},  {Tier::Dough, true, 7, 60},  {Tier::Type1, true, 1, -1},
        {Tier::Type2, false, 0, -1},
    };
    for (const DonutLookupCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.tier)) + (c.isOpen ? " open" : " closed") + " baked " +
                     std::to_string(c.bakeCount));
        // Without this, the message logged by an earlier miss would satisfy the check for a later
        // one.
        engine::Debug::ClearLines();
        const DonutSettings::Donut* donut = settings.GetDonut(c.tier, c.isOpen, c.bakeCount);
        if (c.expectedPrice < 0) {
            EXPECT_EQ(donut, nullptr);
            EXPECT_TRUE(engine::Debug::Contains(std::string("DonutSettings: no ") +
                                                (c.isOpen ? "open" : "closed") + " donut of tier"));
        } else {
            ASSERT_NE(donut, nullptr);
            EXPECT_EQ(donut->AdditionalPrice, c.expectedPrice);
        }
    }
}

TEST_F(DonutSettingsTest, SprinkleDoorsTakeTheSprinkleColourAndFollowANewSkin) {
    auto settings = std::make_shared<DonutSettings>();
    settings->SprinkleColor = glm::vec4(1.0f, 0.2f, 0.6f, 1.0f);
    const glm::vec4 authored(0.5f);
    engine::ParticleEffect* sprinkles[2] = {};
    game::UpgradeDoor* doors[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Door" + std::to_string(i));
        doors[i] = object->AddComponent<game::UpgradeDoor>();
        // Door 1 has the same settings but is no sprinkler, so it serves as the control.
        doors[i]->m_IsSprinkler = i == 0;
        doors[i]->m_DonutSettings = settings;
        sprinkles[i] =
            engine::GameObject::Create("Sprinkles", object)->AddComponent<engine::ParticleEffect>();
        sprinkles[i]->SetColor(authored);
        // The empty first reference makes the door pass over a missing effect before it reaches
        // the real one.
        doors[i]->m_Particles = {engine::Ref<engine::ParticleEffect>(), sprinkles[i]};
    }
    EXPECT_EQ(sprinkles[0]->GetColor(), authored) << "coloured before the first frame, not at creation";
    Frames(1);
    EXPECT_EQ(sprinkles[0]->GetColor(), settings->SprinkleColor);
    EXPECT_EQ(sprinkles[1]->GetColor(), authored) << "not a sprinkle door";

    settings->SprinkleColor = glm::vec4(0.1f, 0.9f, 0.3f, 1.0f);
    // No frame runs after the raise, so the recolouring has to happen inside the event call
    // itself.
    game::EventManager::ItemEquippedEvent().Raise();
    EXPECT_EQ(sprinkles[0]->GetColor(), settings->SprinkleColor);
    EXPECT_EQ(sprinkles[1]->GetColor(), authored);
}

}  // namespace
