/*
 * Builds the hamburger, hot dog and donut templates in a running engine and checks what comes out,
 * both when they are instantiated directly and when a level's JSON names them. SetUp registers the
 * templates and keeps the settings that call returns, so the tests can compare them with what the
 * items hold. Place makes one item under the level object, while LoadLevel wraps a JSON array in a
 * donut level and hands back null if the loader refuses it. Later checks read the component's
 * tier, price and mesh, and the log for errors or refusal reasons.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/levels/LevelLoader.h"
#include "content/templates/FoodKindTemplates.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMesh.h"
#include "game/runner/food/FoodKindFixture.h"

using content::FoodKindTemplates;
using game::FoodKindBehaviour;
using Kind = game::FoodBehaviour::FoodType;
using Tier = game::FoodBehaviour::FoodTier;

namespace {

class FoodKindTemplatesTest : public food_testing::FoodTest {
protected:
    // Registration has to come before a Find or Load call that names these templates, so it is
    // done here for all the tests.
    void SetUp() override {
        FoodTest::SetUp();
        settings = content::RegisterFoodKindTemplates();
    }
    // Returns null for a name that is not registered, and also when the built object has no food
    // component on its root. The position is set after Instantiate returns and is local to the
    // level object.
    FoodKindBehaviour* Place(std::string_view name, glm::vec3 at) {
        engine::TemplatePtr source = content::ObjectTemplates::Find(name);
        if (!source) return nullptr;
        engine::GameObject* made = engine::Instantiate(*source, &LevelObject());
        made->GetTransform().SetLocalPosition(at);
        return made->GetComponent<FoodKindBehaviour>();
    }
    // The level built from `objects` (a JSON array), or null when the file is refused.
    engine::GameObject* LoadLevel(const std::string& objects) {
        // The argument is pasted into the JSON text unchanged, so it must be a complete array with
        // its brackets. The second Instantiate form is used here, without a parent.
        const engine::TemplatePtr level = content::LevelLoader::Load(
            "FoodLevels/Level009", R"({"type": "Donut", "objects": )" + objects + "}");
        return level ? engine::Instantiate(*level) : nullptr;
    }
    content::FoodKindSettings settings;

    // A missing model and a model without a skinned mesh both give an empty string, so a
    // comparison with a mesh name fails with a readable message instead of dereferencing null.
    static std::string MeshOf(const FoodKindBehaviour& item) {
        const auto* mesh = item.Model() ? item.Model()->GetComponent<engine::SkinnedMesh>() : nullptr;
        return mesh ? mesh->GetMeshName() : "";
    }
};

TEST_F(FoodKindTemplatesTest, EachItemIsATaggedVolumeBesideItsKindOnTheSharedSettings) {
    const struct {
        std::string_view name;
        Kind kind;
        const char* mesh;
    } cases[] = {
        {FoodKindTemplates::Hamburger, Kind::Hamburger, "Hamburger_Dough"},
        {FoodKindTemplates::HotDog, Kind::Hotdog, "HotDog_Dough"},
        {FoodKindTemplates::Donut, Kind::Donut, "Donut_Dough"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        FoodKindBehaviour* item = Place(c.name, glm::vec3(0.0f, 0.0f, 10.0f));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetGameObject().GetTag(), "Pizza");
        ASSERT_NE(item->GetGameObject().GetComponent<engine::TriggerVolume>(), nullptr);
        EXPECT_EQ(item->Type, c.kind);
        // A fresh item is at the Dough tier, whose addition sits at index 0 and is already in the
        // price.
        EXPECT_EQ(item->m_Price, FoodKindTemplates::DefaultPrice + FoodKindTemplates::AdditionalPrices[0]);
        EXPECT_EQ(item->m_Offset, FoodKindTemplates::Footprint);
        EXPECT_EQ(MeshOf(*item), c.mesh);
        ASSERT_NE(item->Model(), nullptr);
        EXPECT_EQ(item->Model()->GetComponent<engine::SkinnedMesh>()->GetBlendShapeIndex("Opened"), 0);
        // The item is removed, and a frame run, before the next kind is placed at the same
        // position.
        engine::Destroy(item->GetGameObject());
        Frames(1);
    }
    // The cast gives null both when Place found nothing and when the component is of another
    // class, so the single assertion below covers both cases.
    auto* hamburger =
        dynamic_cast<game::HamburgerBehaviour*>(Place(FoodKindTemplates::Hamburger, glm::vec3(0.0f)));
    auto* hotDog = dynamic_cast<game::HotDogBehaviour*>(Place(FoodKindTemplates::HotDog, glm::vec3(0.0f)));
    auto* donut = dynamic_cast<game::DonutBehaviour*>(Place(FoodKindTemplates::Donut, glm::vec3(0.0f)));
    ASSERT_TRUE(hamburger && hotDog && donut);
    EXPECT_EQ(hamburger->m_HamburgerSettings, settings.Hamburger);
    EXPECT_EQ(hotDog->m_HotDogSettings, settings.HotDog);
    EXPECT_EQ(donut->m_DonutSettings, settings.Donut);
    EXPECT_NE(hamburger->m_BurntSauceMaterial, nullptr);
    EXPECT_NE(hotDog->m_BurntSauceMaterial, nullptr);
}

TEST_F(FoodKindTemplatesTest, EveryTierHasAModelInEveryBakeStateAndTheDonutWithItsHole) {
    FoodKindBehaviour* donut = Place(FoodKindTemplates::Donut, glm::vec3(0.0f, 0.0f, 10.0f));
    FoodKindBehaviour* hotDog = Place(FoodKindTemplates::HotDog, glm::vec3(3.0f, 0.0f, 10.0f));
    // Opening comes before the first upgrade, which is why the donut's mesh names below start with
    // DonutHole.
    for (FoodKindBehaviour* item : {donut, hotDog}) item->GetInitiallyOpened();
    engine.RunSeconds(0.2f);
    // Clearing the log after the opening limits the error check at the end to what the upgrades
    // and bakes write.
    engine::Debug::ClearLines();
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        for (FoodKindBehaviour* item : {donut, hotDog}) {
            // The false argument asks for a general upgrade, one tier up, so the Dough passed with
            // it has no effect on the result. Tier and bake count rise together: step 1 gives
            // Type1 baked once, step 3 gives Type3 baked three times.
            item->GetUpgraded(false, Tier::Dough);
            item->GetBaked();
        }
        Frames(1);
        const std::string tier = std::string("_Type") + std::to_string(step);
        EXPECT_EQ(MeshOf(*donut), "DonutHole" + tier);
        EXPECT_EQ(MeshOf(*hotDog), "HotDog" + tier);
    }
    std::string errors;
    for (const auto& line : engine::Debug::Lines())
        if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
    EXPECT_TRUE(errors.empty()) << "no record, model or effect may be missing:\n" << errors;
    std::vector<engine::ParticleEffect*> effects;
    LevelObject().GetComponentsInChildren(effects);
    // Two items baked three times each make the six effects, all found under the level object.
    EXPECT_EQ(effects.size(), 6u) << "one puff per bake";
}

TEST_F(FoodKindTemplatesTest, LevelFilesSetTheItemsValues) {
    engine::GameObject* level = LoadLevel(R"([
        {"template": "Donut", "position": [0, 0, 20], "values": {"tier": "Type2", "price": 4, "opened": true}},
        {"template": "Hamburger", "position": [1, 0, 10], "values": {"tier": "Type3"}},
        {"template": "HotDog", "position": [-1, 0, 30], "values": {}}
    ])");
    ASSERT_NE(level, nullptr);
    FoodKindBehaviour* items[3] = {};
    // Children come in the order of the JSON array, so index 0 is the donut, 1 the hamburger and 2
    // the hot dog.
    for (size_t i = 0; i < 3; ++i) items[i] = level->GetChild(i)->GetComponent<FoodKindBehaviour>();
    auto item = [&](size_t i) { return items[i]; };
    EXPECT_EQ(item(0)->m_FoodTier, Tier::Type2);
    // The price in the file replaces the default, not the tier's addition: Type2 still adds the
    // entry at index 2 on top of the 4.
    EXPECT_EQ(item(0)->m_Price, 4 + FoodKindTemplates::AdditionalPrices[2]) << "awake with the set tier";
    EXPECT_EQ(item(1)->m_FoodTier, Tier::Type3);
    EXPECT_EQ(MeshOf(*item(1)), "Hamburger_Type3");
    EXPECT_EQ(item(2)->m_FoodTier, Tier::Dough);
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(item(0)->m_DoughOpened) << "placed opened";
    EXPECT_EQ(MeshOf(*item(0)), "DonutHole_Type2");
    // The opening asked for in the file has run by now and added its 1 to the price checked above.
    EXPECT_EQ(item(0)->m_Price, 4 + FoodKindTemplates::AdditionalPrices[2] + 1);
}

TEST_F(FoodKindTemplatesTest, BadItemValuesAreRefusedWithTheReason) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    // The refusals cover an unknown tier name, a tier given as a number, a negative, fractional or
    // too large price, a string in place of a boolean, and a key the item does not have.
    // 3000000000 is above 2147483647, the largest int32_t.
    const Case cases[] = {
        {R"({"template": "Donut", "values": {"tier": "Type4"}})", "value \"tier\" must be one of"},
        {R"({"template": "Donut", "values": {"tier": 1}})", "value \"tier\" must be one of"},
        {R"({"template": "HotDog", "values": {"price": -1}})", "value \"price\" must be a whole number"},
        {R"({"template": "HotDog", "values": {"price": 2.5}})", "value \"price\" must be a whole number"},
        {R"({"template": "HotDog", "values": {"price": 3000000000}})",
         "value \"price\" must be a whole number"},
        {R"({"template": "Hamburger", "values": {"opened": "yes"}})",
         "value \"opened\" must be true or false"},
        {R"({"template": "Hamburger", "values": {"crust": "thick"}})", "unknown value \"crust\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Several cases share a reason, so a line left from the case before would let the check
        // pass wrongly.
        engine::Debug::ClearLines();
        EXPECT_EQ(LoadLevel(std::string("[") + c.entry + "]"), nullptr);
        EXPECT_TRUE(engine::Debug::Contains(c.reason));
    }
}

}  // namespace
