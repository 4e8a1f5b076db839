/*
 * Sets up the shop's 3D stage and the ShopManager that runs on it. Register keeps the food
 * settings and the catalogue path in a static slot and registers the shop templates. Build later
 * reads that slot, loads the inventory, creates the stage object and then the manager, and fills
 * the manager's fields with the surfaces, turntable and styles made under the stage. Register has
 * to come first, as the catalogue's models are looked up among registered templates.
 */
#include "content/shop/ShopStage.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "content/shop/ShopCatalogueLoader.h"
#include "content/shop/ShopTemplates.h"
#include "content/templates/TemplateParts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/food/HotDogSettings.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/shop/ShopManager.h"

namespace content {
namespace {

using Category = game::ShopItemCategory;

// What Register leaves for Build. Build only reads it, so the same registration can serve several
// builds.
struct Registration {
    ShopStage::FoodSettings settings;
    std::string catalogueFile;
};

// The slot is a function-local static, made on first use, so it does not depend on the order in
// which other statics are initialised.
std::optional<Registration>& Registered() {
    static std::optional<Registration> registration;
    return registration;
}

// Once this reset has run, Build logs an error and makes an empty shop until Register is called
// again.
const engine::StaticReset s_shopStageReset{"content.ShopStage", [] { Registered().reset(); }};

// Where each kind of model stands on the turntable, and how big.
struct Holder {
    // One row serves all tiers of its category. The position is relative to the turntable, and the
    // two colours become the backdrop and pattern materials of the styles.
    Category category;
    glm::vec3 position;
    glm::vec3 scale;
    glm::vec4 backdrop;
    glm::vec4 pattern;
};
// The first row also gives the backdrop and pattern their starting colours in BuildStage, so
// reordering the rows changes those.
constexpr Holder kHolders[] = {
    {Category::Pizza,
     {0.0f, 0.35f, 0.0f},
     glm::vec3(1.6f),
     {0.98f, 0.86f, 0.62f, 1.0f},
     {0.95f, 0.55f, 0.30f, 1.0f}},
    {Category::Hotdog,
     {0.0f, 0.35f, 0.0f},
     glm::vec3(1.6f),
     {0.96f, 0.74f, 0.58f, 1.0f},
     {0.90f, 0.40f, 0.25f, 1.0f}},
    {Category::Donut,
     {0.0f, 0.35f, 0.0f},
     glm::vec3(1.6f),
     {0.98f, 0.78f, 0.86f, 1.0f},
     {0.92f, 0.45f, 0.65f, 1.0f}},
    {Category::Hand,
     {0.0f, 0.9f, 0.0f},
     glm::vec3(1.2f),
     {0.70f, 0.84f, 0.98f, 1.0f},
     {0.35f, 0.55f, 0.90f, 1.0f}},
    {Category::Shovel,
     {0.0f, 0.7f, 0.0f},
     glm::vec3(1.2f),
     {0.78f, 0.92f, 0.72f, 1.0f},
     {0.40f, 0.70f, 0.35f, 1.0f}},
};
// The stand's colour by tier: plain, bronze, silver, gold.
constexpr std::array<glm::vec4, 4> kStandColors{{{0.85f, 0.85f, 0.85f, 1.0f},
                                                 {0.80f, 0.52f, 0.30f, 1.0f},
                                                 {0.78f, 0.80f, 0.84f, 1.0f},
                                                 {0.96f, 0.78f, 0.28f, 1.0f}}};
// Must not exceed the size of kStandColors, which AddStyles indexes by tier. It also matches the
// tiers 0 to 3 the catalogue accepts for food.
constexpr int kFoodTiers = 4;

// Makes one coloured mesh as a child of `parent` on the shop platform layer. The renderer is
// returned so that BuildStage can store it in the manager.
engine::MeshRenderer* AddSurface(engine::GameObject& parent, std::string_view name, const std::string& mesh,
                                 const glm::vec3& position, const glm::vec3& scale, const glm::vec4& color) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name), &parent);
    object->SetLayer(game::ShopManager::kShopPlatformLayer);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMeshName(mesh);
    renderer->SetSharedMaterial(engine::Material::Create(std::string("Shop") + std::string(name), color));
    return renderer;
}

// Adds one style per category and tier to the manager: four for a food, a single tier 0 for the
// others. Each style has its own parent object under the turntable and its own stand material.
void AddStyles(game::ShopManager& shop, engine::GameObject& turntable) {
    for (const Holder& holder : kHolders) {
        const bool food = game::ShopItemCategoryExtensions::IsFood(holder.category);
        const std::string kind(game::ShopItemCategoryExtensions::Name(holder.category));
        // Made once per category and shared by the styles of all its tiers, so changing one of
        // these materials shows in each of them.
        const MaterialPtr backdrop = engine::Material::Create("ShopBackdrop" + kind, holder.backdrop);
        const MaterialPtr pattern = engine::Material::Create("ShopPattern" + kind, holder.pattern);
        for (int tier = 0; tier < (food ? kFoodTiers : 1); ++tier) {
            engine::GameObject* parent = engine::GameObject::Create(kind + std::to_string(tier), &turntable);
            parent->SetLayer(game::ShopManager::kShopPlatformLayer);
            parent->GetTransform().SetLocalPosition(holder.position);
            parent->GetTransform().SetLocalScale(holder.scale);
            game::PlatformCategoryStyle style;
            style.Category = holder.category;
            style.Tier = tier;
            style.Parent = parent;
            // Categories without tiers take colour 0, the plain stand.
            style.StandMaterial = engine::Material::Create("ShopStand" + kind + std::to_string(tier),
                                                           kStandColors[size_t(food ? tier : 0)]);
            style.BGMaterial = backdrop;
            style.PatternMaterial = pattern;
            shop.PlatformCategoryStyles.push_back(std::move(style));
        }
    }
}

void BuildStage(engine::GameObject& root, game::ShopManager& shop) {
    shop.Stand = AddSurface(root, ShopStage::Stand, "ShopStand", {0.0f, 0.1f, 0.0f}, {1.4f, 0.2f, 1.4f},
                            kStandColors[0]);
    shop.BGPlane = AddSurface(root, ShopStage::Backdrop, "Quad", {0.0f, 1.6f, -1.6f}, {7.0f, 4.5f, 1.0f},
                              kHolders[0].backdrop);
    // Stands at z -1.55 against the backdrop's -1.6. The planes have the same size and place
    // otherwise, and without the 0.05 gap they could flicker through each other.
    shop.PatternPlane = AddSurface(root, ShopStage::Pattern, "ShopPattern", {0.0f, 1.6f, -1.55f},
                                   {7.0f, 4.5f, 1.0f}, kHolders[0].pattern);
    // The stand and both planes hang from the root instead, so rotating the turntable turns only
    // the style parents.
    engine::GameObject* turntable = engine::GameObject::Create(std::string(ShopStage::Turntable), &root);
    turntable->SetLayer(game::ShopManager::kShopPlatformLayer);
    // The holder heights add to this one: a pizza at 0.35 ends up 0.55 above the root, a hand at
    // 0.9 ends up at 1.1.
    turntable->GetTransform().SetLocalPosition({0.0f, 0.2f, 0.0f});
    shop.RotatorParent = turntable;
    AddStyles(shop, *turntable);
}

}  // namespace

void ShopStage::Register(FoodSettings settings, std::string catalogueFile) {
    RegisterShopTemplates();
    // Replaces any earlier registration as a whole, both settings and file.
    Registered() = Registration{std::move(settings), std::move(catalogueFile)};
}

void ShopStage::Register(FoodSettings settings) {
    Register(std::move(settings), ShopCatalogueLoader::DefaultFile());
}

game::ShopManager* ShopStage::Build() {
    const std::optional<Registration>& registration = Registered();
    // Not fatal: the build goes on with an empty inventory, and the manager's food settings are
    // left as they were created.
    if (!registration) engine::Debug::LogError("ShopStage: nothing registered; the shop is empty");
    std::shared_ptr<game::ShopInventory> inventory =
        registration ? ShopCatalogueLoader::LoadFile(registration->catalogueFile)
                     : std::make_shared<game::ShopInventory>();

    // The stage has to exist before the manager, whose set-up below builds into it.
    engine::GameObject* stage =
        engine::Instantiate(engine::Template(std::string(Root), [](engine::GameObject& root) {
            root.GetTransform().SetLocalPosition(Place);
            root.SetLayer(game::ShopManager::kShopPlatformLayer);
        }));
    // The manager's scene values are set before it wakes.
    game::ShopManager* shop = nullptr;
    // The set-up captures locals by reference and moves the inventory out, so it must run within
    // this call and only once. A second run would hand the manager a null inventory.
    engine::Instantiate(engine::Template(std::string(Manager), [&](engine::GameObject& root) {
        shop = root.AddComponent<game::ShopManager>();
        shop->ShopInventory = std::move(inventory);
        if (registration) {
            shop->PizzaSettings = registration->settings.Pizza;
            shop->HotdogSettings = registration->settings.HotDog;
            shop->DonutSettings = registration->settings.Donut;
        }
        // The surfaces go under the stage object, not under the manager's own root. The manager
        // only points to them.
        BuildStage(*stage, *shop);
    }));
    return shop;
}

}  // namespace content
