/*
 * Registers the hamburger, hot dog and donut items and builds the settings each kind reads its
 * models and prices from. Records turns one mesh family and one bake material into a list with a
 * record per tier, and each kind gets such a list for raw, cooked and burnt. An item template
 * makes only the root with its volume and component; the models are separate templates kept in the
 * settings. One value reader, ApplyItem, serves all three kinds through their common base. The
 * settings are also returned, as the same objects the items hold.
 */
#include "content/templates/FoodKindTemplates.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/PizzaTemplates.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/TemplateValues.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMesh.h"
#include "game/runner/food/DonutBehaviour.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/food/HamburgerBehaviour.h"
#include "game/runner/food/HamburgerSettings.h"
#include "game/runner/food/HotDogBehaviour.h"
#include "game/runner/food/HotDogSettings.h"

namespace content {
namespace {

using Json = nlohmann::json;
using Record = game::PizzaSettings::Pizza;
using Tier = game::FoodBehaviour::FoodTier;
using F = FoodKindTemplates;

// A model of one tier and bake state.
engine::TemplatePtr TierModel(const std::string& mesh, const MaterialPtr& material) {
    return std::make_shared<const engine::Template>(mesh, [mesh, material](engine::GameObject& root) {
        auto* renderer = root.AddComponent<engine::SkinnedMesh>();
        renderer->SetMeshName(mesh);
        // The item opens through this one shape, so each tier mesh has to provide it under that
        // name.
        renderer->SetBlendShapeNames({std::string(F::OpenedShape)});
        renderer->SetSharedMaterial(material);
    });
}

// One record per tier for the bake state the material shows.
std::vector<Record> Records(const std::string& mesh, const MaterialPtr& material) {
    // The index t picks the name, price and bonus and is also cast to the tier, so these tables
    // must all follow the order of the FoodTier values. The bake state changes just the material:
    // raw and burnt hamburgers of one tier use the same mesh name.
    std::vector<Record> records;
    for (size_t t = 0; t < PizzaTemplates::TierNames.size(); ++t)
        records.push_back({Tier(t), TierModel(mesh + "_" + PizzaTemplates::TierNames[t], material),
                           F::AdditionalPrices[t], F::BonusPercentages[t]});
    return records;
}

struct BakeLooks {
    MaterialPtr raw, cooked, burnt;
};

// The burnt colour is fixed here for every kind; callers choose only the raw and cooked ones.
BakeLooks Looks(const std::string& kind, glm::vec4 raw, glm::vec4 cooked) {
    return {engine::Material::Create(kind + "Raw", raw), engine::Material::Create(kind + "Cooked", cooked),
            engine::Material::Create(kind + "Burnt", {0.22f, 0.13f, 0.08f, 1.0f})};
}

// A one-shot puff played where an item is cooked or burnt.
engine::TemplatePtr Effect(const std::string& name, glm::vec4 color) {
    return std::make_shared<const engine::Template>(name, [color](engine::GameObject& root) {
        auto* effect = root.AddComponent<engine::ParticleEffect>();
        effect->SetColor(color);
        // With looping off, making an instance is enough to play the puff once.
        effect->SetPlayOnAwake(true);
        effect->SetLooping(false);
    });
}

// The root of a raw item: its volume and the kind's component, ready for the level's values.
template <class T>
engine::Template Item(std::string_view name, std::function<void(T&)> configure,
                      std::array<engine::TemplatePtr, 2> effects) {
    return engine::Template(std::string(name), [configure, effects](engine::GameObject& root) {
        // Every kind carries the tag "Pizza", so code that looks for items by tag treats them all
        // alike.
        root.SetTag("Pizza");
        engine::TriggerVolume::AddBox(root, F::VolumeCenter, F::VolumeSize);
        T* item = root.AddComponent<T>();
        item->m_Offset = F::Footprint;
        // Stands until ApplyItem finds a "price" in the level's values.
        item->m_Price = F::DefaultPrice;
        item->m_BakingParticles = effects;
        // Runs after the common defaults, so a kind can override them.
        configure(*item);
    });
}

// Each value is optional, and a missing one leaves the field as the template set it. Values are
// written in turn: tier, then price, then opened.
std::optional<std::string> ApplyItem(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"tier", "price", "opened"})) return error;
    auto* item = root.GetComponent<game::FoodKindBehaviour>();
    if (!item) return std::string("has no food item");
    if (auto error = PizzaTemplates::ReadTier(values, "tier", item->m_FoodTier)) return error;
    // The range is tested as 64-bit before the cast, so 2147483648 is refused and does not wrap to
    // a negative price. 0 is accepted; 250.0 is refused because JSON stores it as a floating-point
    // number.
    if (auto it = values.find("price"); it != values.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < 0 ||
            it->get<int64_t>() > std::numeric_limits<int32_t>::max())
            return std::string(R"(value "price" must be a whole number of coins, not negative)");
        item->m_Price = static_cast<int32_t>(it->get<int64_t>());
    }
    if (auto it = values.find("opened"); it != values.end()) {
        if (!it->is_boolean()) return std::string(R"(value "opened" must be true or false)");
        item->m_IsOpened = it->get<bool>();
    }
    return std::nullopt;
}

void Register(engine::Template item) {
    // The name is copied before the item is moved away, as both registrations need it.
    const std::string name = item.GetName();
    ObjectTemplates::Register(name, std::move(item));
    TemplateValues::RegisterValues(name, &ApplyItem);
}

}  // namespace

FoodKindSettings RegisterFoodKindTemplates() {
    // Position matters: the cooking puff comes first and the burning one second. All three kinds
    // share this pair.
    const std::array<engine::TemplatePtr, 2> effects{Effect("CookSteam", {1.0f, 1.0f, 1.0f, 0.8f}),
                                                     Effect("BurnSmoke", {0.15f, 0.15f, 0.15f, 0.9f})};
    const MaterialPtr burntSauce = engine::Material::Create("BurntSauce", {0.25f, 0.1f, 0.05f, 1.0f});

    auto hamburger = std::make_shared<game::HamburgerSettings>();
    const BakeLooks bun = Looks("Hamburger", {0.95f, 0.8f, 0.55f, 1.0f}, {0.8f, 0.52f, 0.24f, 1.0f});
    // Three lists over the same meshes, one per bake state; the hot dog below follows the same
    // pattern.
    hamburger->UncookedHamburgers = Records("Hamburger", bun.raw);
    hamburger->CookedHamburgers = Records("Hamburger", bun.cooked);
    hamburger->BurntHamburgers = Records("Hamburger", bun.burnt);

    auto hotDog = std::make_shared<game::HotDogSettings>();
    const BakeLooks roll = Looks("HotDog", {0.96f, 0.83f, 0.6f, 1.0f}, {0.83f, 0.5f, 0.22f, 1.0f});
    hotDog->UncookedHotdogs = Records("HotDog", roll.raw);
    hotDog->CookedHotdogs = Records("HotDog", roll.cooked);
    hotDog->BurntHotdogs = Records("HotDog", roll.burnt);

    auto donut = std::make_shared<game::DonutSettings>();
    const BakeLooks dough = Looks("Donut", {0.97f, 0.88f, 0.68f, 1.0f}, {0.86f, 0.6f, 0.3f, 1.0f});
    donut->UncookedDonuts = Records("Donut", dough.raw);
    donut->CookedDonuts = Records("Donut", dough.cooked);
    donut->BurntDonuts = Records("Donut", dough.burnt);
    // Donuts with a hole have their own meshes but reuse the three dough materials, so both shapes
    // bake to the same colours.
    donut->UncookedDonutsWithHole = Records("DonutHole", dough.raw);
    donut->CookedDonutsWithHole = Records("DonutHole", dough.cooked);
    donut->BurntDonutsWithHole = Records("DonutHole", dough.burnt);
    donut->SprinkleColor = {0.96f, 0.38f, 0.62f, 1.0f};

    // The closures share ownership of the settings, which keeps them alive even if the caller
    // drops the returned ones.
    Register(Item<game::HamburgerBehaviour>(
        F::Hamburger,
        [hamburger, burntSauce](game::HamburgerBehaviour& b) {
            b.m_HamburgerSettings = hamburger;
            b.m_BurntSauceMaterial = burntSauce;
        },
        effects));
    Register(Item<game::HotDogBehaviour>(
        F::HotDog,
        [hotDog, burntSauce](game::HotDogBehaviour& h) {
            h.m_HotDogSettings = hotDog;
            h.m_BurntSauceMaterial = burntSauce;
        },
        effects));
    // Donut items are given no burnt sauce material, unlike the other two kinds.
    Register(Item<game::DonutBehaviour>(
        F::Donut, [donut](game::DonutBehaviour& d) { d.m_DonutSettings = donut; }, effects));
    return {hamburger, hotDog, donut};
}

}  // namespace content
