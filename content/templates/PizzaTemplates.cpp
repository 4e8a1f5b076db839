/*
 * Builds the pizza, saver, sauce layer and saver stand as templates and puts them in the
 * process-wide registries. Materials, settings and effect templates are made once at registration
 * and captured by the builder lambdas, so objects built from one template share them.
 * RegisterPizzaTemplates registers the saver before the pizza, because the pizza's registration
 * looks the saver up by name. ApplyPizza and ApplyStand then turn level values into component
 * fields, returning an error text or nullopt. ReadTier and ParseTier are public so that other
 * appliers can read tiers the same way.
 */
#include "content/templates/PizzaTemplates.h"

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/TemplateValues.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMesh.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/runner/food/TomatoAdjuster.h"

namespace content {
namespace {

using Json = nlohmann::json;
using Tier = game::FoodBehaviour::FoodTier;

// The bake index 0, 1, 2 used here also picks the columns of kTiers, the entries of kDoughColors
// and the lists in MakeSettings, so the order must change in all of them together.
constexpr std::array<const char*, 3> kBakeNames{"Raw", "Cooked", "Burnt"};

// One row per tier; the columns of `price` and `bonus` are the bake states raw, cooked, burnt.
// The prices are what an upgrade to the tier adds; burnt pizzas earn no table bonus.
struct TierLook {
    const char* mesh;
    int32_t price[3];
    int32_t bonus[3];
};
// Indexed by the numeric value of FoodTier, so the rows must follow the enum and TierNames.
// MakeSettings loops over TierNames.size(), so a name added there needs a row here or the loop
// reads past the end.
constexpr TierLook kTiers[4] = {
    {"PizzaDough", {0, 0, 0}, {0, 10, 0}},
    {"PizzaMargherita", {2, 3, 1}, {10, 20, 0}},
    {"PizzaPepperoni", {3, 4, 1}, {20, 30, 0}},
    {"PizzaSupreme", {5, 6, 1}, {30, 50, 0}},
};
// Chosen by bake state alone: the four tiers share a colour for the same state and differ in their
// mesh.
constexpr glm::vec4 kDoughColors[3] = {
    {0.96f, 0.89f, 0.74f, 1.0f},
    {0.93f, 0.68f, 0.36f, 1.0f},
    {0.28f, 0.19f, 0.13f, 1.0f},
};

// The crust blends in through "_Blend", so the asset carries it from the start at 0.
engine::TemplatePtr PizzaModel(Tier tier, int bake) {
    const TierLook& look = kTiers[size_t(tier)];
    // Names both the material and the template. Tier 1 with bake 2 gives "PizzaModelType1Burnt",
    // so each of the twelve combinations gets its own name.
    const std::string name =
        std::string("PizzaModel") + PizzaTemplates::TierNames[size_t(tier)] + kBakeNames[size_t(bake)];
    // Created outside the lambda, so copies of one model share a material while different tiers
    // and bake states do not.
    const MaterialPtr material = engine::Material::Create(name, kDoughColors[bake]);
    material->SetFloat(PizzaTemplates::BlendProperty, 0.0f);
    const std::string mesh = look.mesh;
    return std::make_shared<const engine::Template>(name, [mesh, material](engine::GameObject& root) {
        auto* skinned = root.AddComponent<engine::SkinnedMesh>();
        skinned->SetMeshName(mesh);
        // Built afresh for each model because the list is moved into the component. It keeps the
        // order of ModelShapes, which fixes the shape indices.
        std::vector<std::string> shapes;
        for (std::string_view shape : PizzaTemplates::ModelShapes) shapes.emplace_back(shape);
        skinned->SetBlendShapeNames(std::move(shapes));
        skinned->SetSharedMaterial(material);
    });
}

std::shared_ptr<game::PizzaSettings> MakeSettings() {
    auto settings = std::make_shared<game::PizzaSettings>();
    // Lets the bake index select a list. The order has to be raw, cooked, burnt to match the price
    // and bonus columns read below.
    std::vector<game::PizzaSettings::Pizza>* states[3] = {&settings->UncookedPizzas, &settings->CookedPizzas,
                                                          &settings->BurntPizzas};
    for (int bake = 0; bake < 3; ++bake) {
        for (size_t t = 0; t < PizzaTemplates::TierNames.size(); ++t) {
            const Tier tier = static_cast<Tier>(t);
            // Tiers are added in ascending order, so an entry's position in its list equals its
            // tier value. Bake 1 with t = 3 adds the PizzaSupreme model to CookedPizzas with price
            // 6 and bonus 50.
            states[bake]->push_back(
                {tier, PizzaModel(tier, bake), kTiers[t].price[bake], kTiers[t].bonus[bake]});
        }
    }
    return settings;
}

// A short burst, dropped where the pizza was baked.
engine::TemplatePtr BakeEffect(const std::string& name, const glm::vec4& color) {
    return std::make_shared<const engine::Template>(name, [color](engine::GameObject& root) {
        auto* effect = root.AddComponent<engine::ParticleEffect>();
        effect->SetDuration(1.0f);
        // Together with play on awake this makes a one-shot effect: a copy starts by itself, and
        // its 12 particles are not repeated.
        effect->SetLooping(false);
        effect->SetPlayOnAwake(true);
        effect->SetColor(color);
        effect->SetBurstCount(12);
    });
}

std::optional<std::string> ApplyPizza(engine::GameObject& root, const Json& values) {
    // Names the keys read below; a new value has to be added to this list as well as read.
    if (auto error = TemplateValues::CheckKeys(values, {"tier", "opened", "crust"})) return error;
    auto* pizza = root.GetComponent<game::PizzaBehaviour>();
    if (!pizza) return std::string("has no pizza");
    // The component's own field is passed as the output, so a missing key keeps the tier the pizza
    // already has.
    if (auto error = PizzaTemplates::ReadTier(values, "tier", pizza->m_FoodTier)) return error;
    if (auto error = TemplateValues::ReadBool(values, "opened", pizza->m_IsOpened)) return error;
    // The match is exact and case-sensitive. A JSON value that is not a string compares unequal to
    // both names, so a number or null ends in the error as well.
    if (auto it = values.find("crust"); it != values.end()) {
        using Crust = game::PizzaBehaviour::CrustType;
        if (*it == "Thick")
            pizza->m_CrustType = Crust::Thick;
        else if (*it == "Thin")
            pizza->m_CrustType = Crust::Thin;
        else
            return std::string("value \"crust\" must be \"Thick\" or \"Thin\"");
    }
    return std::nullopt;
}

std::optional<std::string> ApplyStand(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"size", "center"})) return error;
    auto* volume = root.GetComponent<engine::TriggerVolume>();
    if (!volume) return std::string("has no trigger volume");
    // Starting from the current box lets a level give just one of the two values. With only
    // "center" set, the size stays at the template's 2.3 by 2.0 by 0.6.
    glm::vec3 size = volume->GetSize();
    glm::vec3 center = volume->GetCenter();
    // ReadVec3 runs first, so the sign checks see numbers that were really read. A zero side is
    // refused too: [2, 0, 1] gives the error.
    if (auto it = values.find("size"); it != values.end())
        if (!TemplateValues::ReadVec3(*it, size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f)
            return std::string("value \"size\" must be three positive numbers");
    if (auto it = values.find("center"); it != values.end())
        if (!TemplateValues::ReadVec3(*it, center))
            return std::string("value \"center\" must be three numbers");
    // Written only after both values have passed, so a bad "center" does not leave a new size
    // behind.
    volume->SetBox(center, size);
    return std::nullopt;
}

void RegisterPizzaSaver() {
    const MaterialPtr plastic = engine::Material::Create("PizzaSaver", {0.97f, 0.97f, 0.95f, 1.0f});
    const std::string name(PizzaTemplates::PizzaSaver);
    ObjectTemplates::Register(name, engine::Template(name, [plastic](engine::GameObject& root) {
                                  AddMesh(root, "PizzaSaver", plastic);
                              }));
}

void RegisterTomatoLayer() {
    const MaterialPtr sauce = engine::Material::Create("TomatoLayer", {0.80f, 0.12f, 0.08f, 1.0f});
    const MaterialPtr burnt = engine::Material::Create("TomatoLayerBurnt", {0.25f, 0.08f, 0.05f, 1.0f});
    const std::string name(PizzaTemplates::TomatoLayer);
    ObjectTemplates::Register(name, engine::Template(name, [sauce, burnt](engine::GameObject& root) {
                                  auto* layer = root.AddComponent<engine::SkinnedMesh>();
                                  layer->SetMeshName("TomatoLayer");
                                  layer->SetBlendShapeNames({"Spread"});
                                  // A layer starts out in the sauce material; the burnt one is
                                  // only handed to the adjuster below.
                                  layer->SetSharedMaterial(sauce);
                                  auto* adjuster = root.AddComponent<game::TomatoAdjuster>();
                                  adjuster->m_Material = burnt;
                                  // Points at the mesh component on this same object, so each
                                  // layer's adjuster refers to its own mesh.
                                  adjuster->m_SkinnedMeshRenderer = layer;
                              }));
}

void RegisterStand() {
    const MaterialPtr body = engine::Material::Create("PizzaSaverStand", {0.55f, 0.57f, 0.62f, 1.0f});
    const std::string name(PizzaTemplates::PizzaSaverStand);
    ObjectTemplates::Register(
        name, engine::Template(name, [body](engine::GameObject& root) {
            // The volume belongs on the root because ApplyStand looks for it there; the mesh gets
            // a child of its own.
            AddVolume(root, "PizzaSaver", PizzaTemplates::StandVolumeCenter, PizzaTemplates::StandVolumeSize);
            AddMesh(*engine::GameObject::Create("Mesh", &root), "PizzaSaverStand", body);
        }));
    // Uses the same name as the template, which is what ties the applier to it.
    TemplateValues::RegisterValues(name, &ApplyStand);
}

// Needs the saver registered: every pizza shares that template.
std::shared_ptr<game::PizzaSettings> RegisterPizza() {
    const std::shared_ptr<game::PizzaSettings> settings = MakeSettings();
    // Looked up once, at registration. Pizzas keep this template even if another is later
    // registered under the saver's name.
    const engine::TemplatePtr saver = ObjectTemplates::Find(PizzaTemplates::PizzaSaver);
    // The order matters to whoever indexes m_BakingParticles: steam is 0, smoke is 1.
    const std::array<engine::TemplatePtr, 2> particles{BakeEffect("BakeSteam", {1.0f, 0.95f, 0.85f, 0.8f}),
                                                       BakeEffect("BurnSmoke", {0.15f, 0.15f, 0.15f, 0.9f})};
    const std::string name(PizzaTemplates::Pizza);
    ObjectTemplates::Register(
        name, engine::Template(name, [settings, saver, particles](engine::GameObject& root) {
            AddVolume(root, "Pizza", PizzaTemplates::VolumeCenter, PizzaTemplates::VolumeSize);
            auto* pizza = root.AddComponent<game::PizzaBehaviour>();
            pizza->m_PizzaSettings = settings;
            pizza->m_PizzaSaverPrefab = saver;
            pizza->m_BakingParticles = particles;
            pizza->m_Offset = PizzaTemplates::Footprint;
            pizza->m_Price = PizzaTemplates::BasePrice;
        }));
    TemplateValues::RegisterValues(name, &ApplyPizza);
    // The same object the builder captured, so a change made through this pointer also reaches
    // pizzas that already hold it.
    return settings;
}

}  // namespace

// The position in TierNames is cast straight to the enum: "Type2" is found at 2 and becomes the
// tier with value 2. Matching is case-sensitive, and an unknown or empty name gives nullopt.
std::optional<game::FoodBehaviour::FoodTier> PizzaTemplates::ParseTier(std::string_view name) {
    for (size_t i = 0; i < PizzaTemplates::TierNames.size(); ++i)
        if (name == PizzaTemplates::TierNames[i]) return static_cast<Tier>(i);
    return std::nullopt;
}

// A missing key counts as success and leaves `out` untouched, so the caller's default stands. On
// an error `out` is unchanged too.
std::optional<std::string> PizzaTemplates::ReadTier(const nlohmann::json& values, const char* key,
                                                    game::FoodBehaviour::FoodTier& out) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    // The type is tested first because get_ref throws on a value that is not a string. Such a
    // value becomes nullopt and gets the same error as an unknown name.
    const std::optional<Tier> tier =
        it->is_string() ? ParseTier(it->get_ref<const std::string&>()) : std::nullopt;
    // The names in this text are written out by hand, so a change to TierNames has to be repeated
    // here.
    if (!tier)
        return "value \"" + std::string(key) + "\" must be one of \"Dough\", \"Type1\", \"Type2\", \"Type3\"";
    out = *tier;
    return std::nullopt;
}

std::shared_ptr<game::PizzaSettings> RegisterPizzaTemplates() {
    RegisterPizzaSaver();
    RegisterTomatoLayer();
    RegisterStand();
    return RegisterPizza();
}

}  // namespace content
