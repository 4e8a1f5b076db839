/*
 * Supplies the pizza tests with settings, model templates, toppings and helpers on top of
 * FoodTest. SetUp() builds the shared objects, Template() writes them into a new pizza, and
 * Pizza() and CollectedPizza() make one that uses them. The static readers look at whatever model
 * the pizza shows at that moment, so they stay correct after an upgrade or a bake has replaced it.
 * Template functions that capture the fixture must not be run after it is gone.
 */
#pragma once
// Pizzas with tiny model templates registered in code: each model is a deformable mesh with the
// three crust shapes and a "_Blend" material, named "<bake state>_<tier>" so tests can tell
// which record is shown. Prices: uncooked 2/5/8/12, cooked 3/6/9/13, burnt 1 for every tier.
#include <array>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"
#include "game/runner/food/FoodFixture.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/runner/food/TomatoAdjuster.h"
#include "game/runner/track/TomatoSprinkler.h"

namespace food_testing {

using game::PizzaBehaviour;
using Tier = game::FoodBehaviour::FoodTier;

class PizzaTest : public FoodTest {
protected:
    // The order has to match the enum values of Tier, since a tier is used as the index into these
    // names.
    static constexpr std::array<const char*, 4> kTierNames{"Dough", "Type1", "Type2", "Type3"};
    static constexpr glm::vec3 kModelOffset{0.0f, 0.1f, 0.0f};
    static constexpr float kModelYaw = 30.0f;

    void SetUp() override {
        // The base fixture is set up first, so its part is ready before the pizza objects are
        // added.
        FoodTest::SetUp();
        settings = std::make_shared<game::PizzaSettings>();
        const std::array<int32_t, 4> uncooked{2, 5, 8, 12}, cooked{3, 6, 9, 13};
        const std::array<int32_t, 4> bonus{0, 50, 100, 150};
        // Puts one record per tier into each list, with the tier equal to its position. The bonus
        // is a percentage: 50 for Type1 makes a price of 10 count as 15.
        for (int t = 0; t < 4; ++t) {
            settings->UncookedPizzas.push_back(
                {Tier(t), Model("Uncooked", t), uncooked[size_t(t)], bonus[size_t(t)]});
            settings->CookedPizzas.push_back(
                {Tier(t), Model("Cooked", t), cooked[size_t(t)], bonus[size_t(t)]});
            settings->BurntPizzas.push_back({Tier(t), Model("Burnt", t), 1, bonus[size_t(t)]});
        }
        burntSauce = engine::Material::Create("BurntSauce");
        // An empty object is enough, as the tests find the saver by its name and only look at
        // where it sits.
        saverPrefab = std::make_shared<engine::Template>("Saver", [](engine::GameObject&) {});
        tomatoPrefab = std::make_shared<engine::Template>("TomatoLayer", [this](engine::GameObject& root) {
            auto* mesh = root.AddComponent<engine::SkinnedMesh>();
            mesh->SetBlendShapeNames({"Spread"});
            mesh->SetSharedMaterial(engine::Material::Create("Sauce"));
            auto* adjuster =
                engine::GameObject::Create("Adjuster", &root)->AddComponent<game::TomatoAdjuster>();
            // The adjuster holds the burnt material from the start, while the mesh begins with
            // "Sauce". A test can therefore see the burning as a change to exactly this shared
            // pointer.
            adjuster->m_Material = burntSauce;
            adjuster->m_SkinnedMeshRenderer = mesh;
        });
    }

    static engine::TemplatePtr Model(const std::string& state, int tier) {
        return std::make_shared<engine::Template>(
            state + "_" + kTierNames[size_t(tier)], [](engine::GameObject& root) {
                root.GetTransform().SetLocalPosition(kModelOffset);
                root.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, kModelYaw, 0.0f));
                auto* mesh = root.AddComponent<engine::SkinnedMesh>();
                // The order fixes the indices: 0 is the thick rim, 1 the thin rim and 2 the opened
                // shape. Shapes() and the expected vectors in the tests rely on it.
                mesh->SetBlendShapeNames({"ThickRim", "ThinRim", "Opened"});
                // Created inside the template function, so each model gets a material of its own
                // and raising "_Blend" on one leaves the others at 0.
                auto material = engine::Material::Create("Dough");
                material->SetFloat("_Blend", 0.0f);
                mesh->SetSharedMaterial(material);
            });
    }

    // The pizza template values: these settings and saver, `tier`, base price 0.
    std::function<void(PizzaBehaviour&)> Template(Tier tier = Tier::Dough,
                                                  std::function<void(PizzaBehaviour&)> more = {}) {
        return [this, tier, more](PizzaBehaviour& p) {
            p.m_PizzaSettings = settings;
            p.m_PizzaSaverPrefab = saverPrefab;
            p.m_FoodTier = tier;
            // Runs last, so a test can override the values set above, such as the base price.
            if (more) more(p);
        };
    }
    PizzaBehaviour* Pizza(glm::vec3 at, Tier tier = Tier::Dough,
                          std::function<void(PizzaBehaviour&)> more = {}) {
        return MakeItem<PizzaBehaviour>(at, Template(tier, std::move(more)));
    }
    PizzaBehaviour* CollectedPizza(glm::vec3 at, Tier tier = Tier::Dough,
                                   std::function<void(PizzaBehaviour&)> more = {}) {
        PizzaBehaviour* pizza = MakeCollected<PizzaBehaviour>(at, Template(tier, std::move(more)));
        // Runs one frame so that the new pizza has been updated once before the test goes on.
        Frames(1);
        return pizza;
    }

    static engine::SkinnedMesh* ModelMesh(const PizzaBehaviour& pizza) {
        engine::GameObject* model = pizza.PizzaModel();
        return model ? model->GetComponent<engine::SkinnedMesh>() : nullptr;
    }
    static std::string ModelName(const PizzaBehaviour& pizza) {
        engine::GameObject* model = pizza.PizzaModel();
        return model ? model->GetName() : "";
    }
    // Weights of the three crust shapes of the current model.
    static glm::vec3 Shapes(const PizzaBehaviour& pizza) {
        const engine::SkinnedMesh* mesh = ModelMesh(pizza);
        // No real weight is negative in these tests, so -1 makes a missing model fail a comparison
        // instead of passing as flat dough. Blend() does the same.
        if (!mesh) return glm::vec3(-1.0f);
        return glm::vec3(mesh->GetBlendShapeWeight(0), mesh->GetBlendShapeWeight(1),
                         mesh->GetBlendShapeWeight(2));
    }
    static float Blend(const PizzaBehaviour& pizza) {
        engine::SkinnedMesh* mesh = ModelMesh(pizza);
        auto material = mesh ? mesh->GetSharedMaterial(0) : nullptr;
        return material ? material->GetFloat("_Blend") : -1.0f;
    }
    static engine::GameObject* Child(const engine::GameObject& parent, const std::string& name) {
        // Looks at direct children only and skips those already marked for destruction, so a
        // topping that was just removed does not count as present.
        for (size_t i = 0; i < parent.GetChildCount(); ++i)
            if (parent.GetChild(i)->GetName() == name && !parent.GetChild(i)->IsDestroyRequested())
                return parent.GetChild(i);
        return nullptr;
    }

    // A tomato sprinkler's volume at `at`.
    engine::GameObject* Sprinkler(glm::vec3 at) {
        return Volume("Tomato", at, [this](engine::GameObject& o) {
            o.AddComponent<game::TomatoSprinkler>()->m_TomatoPrefab = tomatoPrefab;
        });
    }

    std::shared_ptr<game::PizzaSettings> settings;
    std::shared_ptr<engine::Material> burntSauce;
    engine::TemplatePtr saverPrefab;
    engine::TemplatePtr tomatoPrefab;
};

}  // namespace food_testing
