/*
 * Makes the shop's skin models and puts each one into engine::Resources under a path string.
 * RegisterShopTemplates() walks the name lists of ShopTemplates, turns each name into a path with
 * the path helpers and registers a template there. Food skins are put together here from skinned
 * meshes, while hand and shovel models come from RunnerTemplates with a colour supplied. Colours
 * and pizza meshes are matched to the name lists by index, so the order of both sides matters.
 */
#include "content/shop/ShopTemplates.h"

#include <memory>
#include <vector>

#include "content/templates/FoodKindTemplates.h"
#include "content/templates/PizzaTemplates.h"
#include "content/templates/RunnerTemplates.h"
#include "content/templates/TemplateParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/scene/Resources.h"

namespace content {
namespace {

using S = ShopTemplates;

// Each name is a part of the resource path and also the ending of the hot dog and donut mesh
// names: "Type2" gives "HotDog_Type2". The pizza takes its mesh from kPizzaMeshes at the same
// index.
constexpr std::array<std::string_view, 4> kTierNames{"Dough", "Type1", "Type2", "Type3"};
// The pizza's tier meshes; a skin changes the look of the dough, not its shape.
constexpr std::array<std::string_view, 4> kPizzaMeshes{"PizzaDough", "PizzaMargherita", "PizzaPepperoni",
                                                       "PizzaSupreme"};

// Raw and cooked colours of each food look (in FoodLooks order); burnt food looks alike.
struct LookColors {
    glm::vec4 raw, cooked;
};
constexpr LookColors kFoodLooks[] = {
    {{0.96f, 0.89f, 0.74f, 1.0f}, {0.93f, 0.68f, 0.36f, 1.0f}},
    {{1.00f, 0.93f, 0.55f, 1.0f}, {0.98f, 0.80f, 0.30f, 1.0f}},
    {{0.95f, 0.62f, 0.50f, 1.0f}, {0.86f, 0.36f, 0.22f, 1.0f}},
    {{0.90f, 0.78f, 0.95f, 1.0f}, {0.74f, 0.52f, 0.86f, 1.0f}},
};
constexpr glm::vec4 kBurnt{0.25f, 0.16f, 0.11f, 1.0f};
// In HandLooks order: "Golden" is entry 2 and takes {0.95, 0.78, 0.25}. Entry 0 reuses the
// runner's default, so "Classic" keeps that colour if it changes.
constexpr glm::vec4 kHandColors[] = {
    RunnerTemplates::DefaultHandColor, {0.70f, 0.74f, 0.80f, 1.0f}, {0.95f, 0.78f, 0.25f, 1.0f},
    {0.55f, 0.75f, 0.45f, 1.0f},       {0.45f, 0.85f, 0.70f, 1.0f}, {0.85f, 0.15f, 0.15f, 1.0f},
    {0.15f, 0.15f, 0.20f, 1.0f},
};
constexpr glm::vec4 kShovelColors[] = {
    RunnerTemplates::DefaultShovelColor, {0.95f, 0.78f, 0.25f, 1.0f}, {0.70f, 0.72f, 0.76f, 1.0f},
    {0.98f, 0.55f, 0.75f, 1.0f},         {0.70f, 0.90f, 1.00f, 1.0f}, {0.90f, 0.30f, 0.05f, 1.0f},
    {0.45f, 0.20f, 0.65f, 1.0f},
};
// These checks compare lengths, not order: a look added without a colour stops the build, but two
// swapped rows still compile and colour the wrong skins.
static_assert(std::size(kFoodLooks) == S::FoodLooks.size());
static_assert(std::size(kHandColors) == S::HandLooks.size());
static_assert(std::size(kShovelColors) == S::ShovelLooks.size());

// The same deformable mesh and blend shapes as the kind's own models, so a skin opens, crusts and
// bakes like them.
void RegisterFoodModel(const std::string& path, const std::string& mesh, std::vector<std::string> shapes,
                       const glm::vec4& color, bool pizza) {
    const MaterialPtr material = engine::Material::Create(path, color);
    if (pizza) material->SetFloat(PizzaTemplates::BlendProperty, 0.0f);
    // The lambda copies the mesh name and the shapes because the arguments can be temporaries,
    // gone by the time a model is built. The material is copied as a pointer, so all models of one
    // path share it.
    engine::Resources::Register(path,
                                engine::Template(path, [mesh, shapes, material](engine::GameObject& root) {
                                    auto* skinned = root.AddComponent<engine::SkinnedMesh>();
                                    skinned->SetMeshName(mesh);
                                    skinned->SetBlendShapeNames(shapes);
                                    skinned->SetSharedMaterial(material);
                                }));
}

// Registers 4 tiers x 4 looks x 3 states x 4 models (pizza, hot dog, filled donut, donut hole),
// 192 templates in all.
void RegisterFoodSkins() {
    std::vector<std::string> pizzaShapes;
    for (std::string_view shape : PizzaTemplates::ModelShapes) pizzaShapes.emplace_back(shape);
    const std::vector<std::string> kindShapes{std::string(FoodKindTemplates::OpenedShape)};
    for (size_t t = 0; t < kTierNames.size(); ++t) {
        const std::string tier(kTierNames[t]);
        for (size_t l = 0; l < S::FoodLooks.size(); ++l) {
            // Indexed by b together with States, so the order must stay raw, cooked, burnt.
            const glm::vec4 colors[3] = {kFoodLooks[l].raw, kFoodLooks[l].cooked, kBurnt};
            for (size_t b = 0; b < S::States.size(); ++b) {
                const std::string_view look = S::FoodLooks[l];
                const std::string state(S::States[b]);
                RegisterFoodModel(S::FoodPath("Pizza", tier, look, state), std::string(kPizzaMeshes[t]),
                                  pizzaShapes, colors[b], true);
                RegisterFoodModel(S::FoodPath("HotDog", tier, look, state), "HotDog_" + tier, kindShapes,
                                  colors[b], false);
                // The donut has two models per state, told apart by the end of the path:
                // "Skins/Donut/Type1/Spicy/CookedHole" uses the mesh "DonutHole_Type1".
                RegisterFoodModel(S::FoodPath("Donut", tier, look, state + "Filled"), "Donut_" + tier,
                                  kindShapes, colors[b], false);
                RegisterFoodModel(S::FoodPath("Donut", tier, look, state + "Hole"), "DonutHole_" + tier,
                                  kindShapes, colors[b], false);
            }
        }
    }
}

}  // namespace

// Joins the parts without checking them, so a misspelt look still gives a path, but one that
// RegisterFoodSkins() does not fill.
std::string ShopTemplates::FoodPath(std::string_view kind, std::string_view tier, std::string_view look,
                                    std::string_view state) {
    return "Skins/" + std::string(kind) + "/" + std::string(tier) + "/" + std::string(look) + "/" +
           std::string(state);
}

std::string ShopTemplates::HandPath(std::string_view look) {
    return "Skins/Hand/" + std::string(look);
}

std::string ShopTemplates::ShovelPath(std::string_view look) {
    return "Skins/Shovel/" + std::string(look);
}

void RegisterShopTemplates() {
    RegisterFoodSkins();
    for (size_t l = 0; l < S::HandLooks.size(); ++l) {
        const std::string path = S::HandPath(S::HandLooks[l]);
        // The path is passed twice, as the resource key and as the name given to the model's
        // template.
        engine::Resources::Register(path, RunnerTemplates::HandModel(path, kHandColors[l]));
    }
    for (size_t l = 0; l < S::ShovelLooks.size(); ++l) {
        const std::string path = S::ShovelPath(S::ShovelLooks[l]);
        engine::Resources::Register(path, RunnerTemplates::ShovelModel(path, kShovelColors[l]));
    }
}

}  // namespace content
