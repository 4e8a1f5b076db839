/*
 * Builds the finish line, the end platform and the end area, and registers one template for each.
 * Registration prepares the shared parts once: materials, name lists and the small bill and tile
 * templates. Each builder captures them by value and reuses them whenever a level makes an
 * instance. Building works from the outside in: a root gets its volume, then its children, and the
 * game component is given direct pointers to the children it works with. Several of those lists
 * are read by position, so the order in which children are built and appended matters.
 */
#include "content/templates/EndAreaTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "content/templates/CustomerTemplates.h"
#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateParts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/endarea/EndAreaBehaviour.h"
#include "game/endarea/FinishLineBehaviour.h"
#include "game/endarea/PlatformEnd.h"
#include "game/runner/food/PizzaBoxBehaviour.h"

namespace content {
namespace {

using E = EndAreaTemplates;

// Canvas units are hundredths of a world unit.
constexpr float kSignCanvasScale = 0.01f;
// At the canvas scale of 0.01 this is 2.8 by 0.26 in the world.
constexpr glm::vec2 kLabelSize{280.0f, 26.0f};
// 0.9 by 0.26 in the world, as high as the label beside it.
constexpr glm::vec2 kBadgeSize{90.0f, 26.0f};
// Labels sit on the tile's front face, turned towards the runner's side.
constexpr glm::vec3 kLabelPlace{0.0f, 0.0f, -0.26f};
constexpr glm::vec3 kBadgePlace{1.75f, 0.0f, -0.26f};

// ---- Finish line -------------------------------------------------------------------------

void BuildFinishLine(engine::GameObject& root, const MaterialPtr& banner) {
    root.SetTag("LevelEnd");
    engine::TriggerVolume::AddBox(root, E::FinishVolumeCenter, E::FinishVolumeSize);
    engine::GameObject* mesh = engine::GameObject::Create("Banner", &root);
    AddMesh(*mesh, "FinishLine", banner);
    // Only the width is stretched, and it follows the volume, so a wider finish volume widens the
    // banner with it.
    mesh->GetTransform().SetLocalScale({E::FinishVolumeSize.x, 1.0f, 1.0f});
    engine::GameObject* restaurant = engine::GameObject::Create("Restaurant", &root);
    // The customers are made when a finish line is built, not when it is registered, so their
    // templates must be registered by then. BuildRestaurant skips unregistered ones, which makes
    // this list shorter than six.
    root.AddComponent<game::FinishLineBehaviour>()->m_Customers = BuildRestaurant(*restaurant);
}

// ---- End platform ------------------------------------------------------------------------

// "EndBox 01"..: made once, as every level builds its platform anew.
std::vector<std::string> BoxNames() {
    std::vector<std::string> names;
    // Numbers are one-based and padded to two digits, giving "EndBox 01" to "EndBox 14";
    // BuildEndBox takes name number - 1.
    for (int32_t number = 1; number <= E::EndBoxCount; ++number)
        names.push_back(engine::Format("EndBox {0:D2}", number));
    return names;
}

// What all end boxes and platforms share. The builder holds a copy of this struct, and the pointer
// to the names keeps that copy from duplicating the strings.
struct BoxLook {
    std::shared_ptr<const std::vector<std::string>> names;
    MaterialPtr platform;
    MaterialPtr box;
    MaterialPtr paper;
};

// A box rests in "Open" until the "Collect" trigger moves it to "Close", which lasts half as long.
// The trigger name must match the one the box's behaviour fires.
engine::AnimatorController BoxController() {
    engine::AnimatorController controller;
    controller.defaultState = "Open";
    controller.triggerToState = {{"Collect", "Close"}};
    controller.stateLengths = {{"Open", 1.0f}, {"Close", 0.5f}};
    return controller;
}

game::PizzaBoxBehaviour* BuildEndBox(engine::GameObject& platform, int32_t number, const BoxLook& look) {
    engine::GameObject* root = engine::GameObject::Create((*look.names)[size_t(number - 1)], &platform);
    root->GetTransform().SetLocalPosition({0.0f, 0.0f, E::FirstBoxZ + E::BoxSpacing * float(number - 1)});
    root->SetTag("PizzaBox");
    // Raised by half its height, so the volume stands on the platform with its underside at y = 0.
    auto* volume =
        engine::TriggerVolume::AddBox(*root, {0.0f, E::BoxVolumeSize.y * 0.5f, 0.0f}, E::BoxVolumeSize);

    engine::GameObject* box = engine::GameObject::Create("Box", root);
    AddMesh(*box, "PizzaBox", look.box);
    auto* animator = box->AddComponent<engine::Animator>();
    animator->SetController(BoxController());
    // An empty object that only marks a place, slightly above the paper: 0.05 against 0.02.
    engine::GameObject* target = engine::GameObject::Create("Target", root);
    target->GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    engine::GameObject* paper = engine::GameObject::Create("Paper", root);
    AddMesh(*paper, "HotdogPaper", look.paper);
    paper->GetTransform().SetLocalPosition({0.0f, 0.02f, 0.0f});

    // Added last, as it is wired to the animator, volume, target and paper made above.
    auto* behaviour = root->AddComponent<game::PizzaBoxBehaviour>();
    behaviour->m_Animator = animator;
    behaviour->m_Collider = volume;
    behaviour->m_Target = target;
    behaviour->m_HotdogPaper = paper;
    return behaviour;
}

// The holder sits between the root and the platform so that it can be shifted while the root stays
// where the level put it. Boxes, floor and volume all hang below it and move together.
void BuildEndPlatform(engine::GameObject& root, const BoxLook& look) {
    engine::GameObject* holder = engine::GameObject::Create("Holder", &root);
    engine::GameObject* platform = engine::GameObject::Create("Platform", holder);
    // Centred at half the length, so the volume runs from z = 0 to 15.5. The first box volume
    // begins at 1.5 - 0.45 = 1.05, which is why an item meets the platform before any box.
    engine::TriggerVolume::AddBox(*platform, {0.0f, 0.75f, E::PlatformLength * 0.5f},
                                  {E::FinishVolumeSize.x, 1.5f, E::PlatformLength});
    engine::GameObject* floor = engine::GameObject::Create("Floor", platform);
    AddMesh(*floor, "EndPlatform", look.platform);
    floor->GetTransform().SetLocalPosition({0.0f, 0.0f, E::PlatformLength * 0.5f});
    floor->GetTransform().SetLocalScale({E::FinishVolumeSize.x, 1.0f, E::PlatformLength});

    // Boxes are appended by rising number, and that is the order in which they are filled.
    auto* end = platform->AddComponent<game::PlatformEnd>();
    for (int32_t number = 1; number <= E::EndBoxCount; ++number)
        end->m_EndPizzaBoxes.emplace_back(BuildEndBox(*platform, number, look));
}

// ---- End area ----------------------------------------------------------------------------

struct AreaLook {
    std::shared_ptr<const std::vector<std::string>> tileNames;  // "Tile 00"..
    std::vector<game::EndAreaBehaviour::Theme> themes;
    MaterialPtr highScore;
    MaterialPtr plainFloor;
    MaterialPtr restaurantFloor;
    engine::TemplatePtr bill;
    engine::TemplatePtr extraTile;
};

// Returns the text so that the caller can list it in m_Texts; the tile itself keeps it only as a
// child.
engine::Text* AddLabel(engine::GameObject& tile) {
    engine::GameObject* label = engine::GameObject::Create("Label", &tile);
    label->GetTransform().SetLocalPosition(kLabelPlace);
    AddWorldCanvas(*label, kLabelSize, kSignCanvasScale);
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(22.0f);
    text->SetAlignment(engine::Text::Alignment::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

void AddBadge(engine::GameObject& tile) {
    engine::GameObject* badge = engine::GameObject::Create("HighScore", &tile);
    badge->GetTransform().SetLocalPosition(kBadgePlace);
    AddWorldCanvas(*badge, kBadgeSize, kSignCanvasScale);
    auto* image = badge->AddComponent<engine::Image>();
    image->SetSprite("HighScoreBadge");
    image->SetRaycastTarget(false);
    // Every tile carries a badge, but it starts hidden and has to be switched on for the tile that
    // earns it.
    badge->SetActive(false);
}

// A tile: its mesh on the root, its label first, its best-score badge second.
engine::Text* BuildTile(engine::GameObject& tile, const MaterialPtr& material) {
    AddMesh(tile, "EndTile", material);
    engine::Text* label = AddLabel(tile);
    AddBadge(tile);
    return label;
}

// Makes nine materials, "EndTile0_0" to "EndTile2_2", the first number being the theme and the
// second the place within it. The third colour is the same gold in every theme. The inner loop's 3
// must match the second dimension of kColors.
std::vector<game::EndAreaBehaviour::Theme> MakeThemes() {
    static constexpr glm::vec4 kColors[E::ThemeCount][3] = {
        {{0.95f, 0.35f, 0.30f, 1.0f}, {0.98f, 0.55f, 0.45f, 1.0f}, {0.99f, 0.80f, 0.20f, 1.0f}},
        {{0.30f, 0.60f, 0.95f, 1.0f}, {0.50f, 0.75f, 0.98f, 1.0f}, {0.99f, 0.80f, 0.20f, 1.0f}},
        {{0.35f, 0.80f, 0.40f, 1.0f}, {0.55f, 0.90f, 0.55f, 1.0f}, {0.99f, 0.80f, 0.20f, 1.0f}},
    };
    std::vector<game::EndAreaBehaviour::Theme> themes(E::ThemeCount);
    for (int32_t g = 0; g < E::ThemeCount; ++g)
        for (int32_t m = 0; m < 3; ++m)
            themes[size_t(g)].m_Materials.push_back(
                engine::Material::Create(engine::Format("EndTile{0}_{1}", g, m), kColors[g][m]));
    return themes;
}

// Runs once per registration, so the materials and templates made here are shared by every end
// area built from it.
AreaLook MakeAreaLook() {
    AreaLook look;
    auto tileNames = std::make_shared<std::vector<std::string>>();
    // Zero-based, unlike the end boxes: "Tile 00" to "Tile 72".
    for (int32_t i = 0; i < E::BaseTileCount; ++i) tileNames->push_back(engine::Format("Tile {0:D2}", i));
    look.tileNames = std::move(tileNames);
    look.themes = MakeThemes();
    look.highScore = engine::Material::Create("EndTileHighScore", {0.75f, 0.30f, 0.95f, 1.0f});
    look.plainFloor = engine::Material::Create("EndAreaFloor", {0.85f, 0.85f, 0.88f, 1.0f});
    look.restaurantFloor = engine::Material::Create("EndAreaRestaurantFloor", {0.80f, 0.62f, 0.45f, 1.0f});
    const MaterialPtr money = engine::Material::Create("MoneyBill", {0.45f, 0.80f, 0.40f, 1.0f});
    look.bill = std::make_shared<const engine::Template>(
        "MoneyBill", [money](engine::GameObject& root) { AddMesh(root, "MoneyBill", money); });
    // Copied out so that the tile template holds just this one material and not the whole look.
    // Extra tiles thus start with the same material as the base tiles.
    const MaterialPtr plain = look.themes[0].m_Materials[0];
    // The label BuildTile returns is dropped here, so whoever adds an extra tile has to find it as
    // the tile's first child.
    look.extraTile = std::make_shared<const engine::Template>(
        "EndTile", [plain](engine::GameObject& root) { BuildTile(root, plain); });
    return look;
}

// Makes one floor 5 wide and 4 deep, centred at z = 2, and appends it to m_Areas. Both floors take
// the same place, so they are alternatives and not neighbours.
void BuildArea(engine::GameObject& root, const char* name, const MaterialPtr& floor,
               game::EndAreaBehaviour& area) {
    engine::GameObject* object = engine::GameObject::Create(name, &root);
    AddMesh(*object, "EndAreaFloor", floor);
    object->GetTransform().SetLocalScale({E::FinishVolumeSize.x, 1.0f, 4.0f});
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    area.m_Areas.emplace_back(object);
}

void BuildEndArea(engine::GameObject& root, const AreaLook& look) {
    engine::TriggerVolume::AddBox(root, E::AreaVolumeCenter, E::AreaVolumeSize);
    auto* area = root.AddComponent<game::EndAreaBehaviour>();

    engine::GameObject* hand = engine::GameObject::Create("HandPosition", &root);
    hand->GetTransform().SetLocalPosition(E::HandPosition);
    engine::GameObject* money = engine::GameObject::Create("MoneyParent", &root);
    money->GetTransform().SetLocalPosition(E::MoneyParentPosition);
    engine::GameObject* tower = engine::GameObject::Create("Tower", &root);
    tower->GetTransform().SetLocalPosition(E::TowerPosition);
    // Tile i stands at FirstTileHeight + kTileStep * i. Its text and its renderer are appended in
    // the same pass, so index i means the same tile in m_Texts and m_MeshRenderers.
    for (int32_t i = 0; i < E::BaseTileCount; ++i) {
        engine::GameObject* tile = engine::GameObject::Create((*look.tileNames)[size_t(i)], tower);
        tile->GetTransform().SetLocalPosition(
            {0.0f, E::FirstTileHeight + game::EndAreaBehaviour::kTileStep * float(i), 0.0f});
        area->m_Texts.emplace_back(BuildTile(*tile, look.themes[0].m_Materials[0]));
        area->m_MeshRenderers.emplace_back(tile->GetComponent<engine::MeshRenderer>());
    }
    // The call order fixes the indices in m_Areas: boxes first, restaurant second.
    BuildArea(root, "Area Boxes", look.plainFloor, *area);
    BuildArea(root, "Area Restaurant", look.restaurantFloor, *area);

    // With nine titles, "START" goes to tile 0 and the other eight to tiles 8, 17 and so on up to
    // 71, which still fits the 73 base tiles.
    for (std::string_view title : E::Titles) area->m_Titles.emplace_back(title);
    area->m_Themes = look.themes;
    area->m_HighScoreMaterial = look.highScore;
    area->m_MoneyParent = money;
    area->m_MoneyPrefab = look.bill;
    area->m_HandPosition = hand;
    area->m_EndTilePrefab = look.extraTile;
    // Must stay last: the tiles, titles, themes and references it can draw on are all set by now.
    area->Arrange();
}

}  // namespace

void RegisterEndAreaTemplates() {
    const MaterialPtr banner = engine::Material::Create("FinishLine", {0.95f, 0.95f, 0.95f, 1.0f});
    const std::string finish(E::FinishLine);
    ObjectTemplates::Register(finish, engine::Template(finish, [banner](engine::GameObject& root) {
                                  BuildFinishLine(root, banner);
                              }));

    BoxLook boxes;
    boxes.names = std::make_shared<const std::vector<std::string>>(BoxNames());
    boxes.platform = engine::Material::Create("EndPlatform", {0.90f, 0.88f, 0.80f, 1.0f});
    boxes.box = engine::Material::Create("PizzaBox", {0.80f, 0.62f, 0.40f, 1.0f});
    boxes.paper = engine::Material::Create("HotdogPaper", {0.96f, 0.94f, 0.88f, 1.0f});
    const std::string platform(E::EndPlatform);
    ObjectTemplates::Register(platform, engine::Template(platform, [boxes](engine::GameObject& root) {
                                  BuildEndPlatform(root, boxes);
                              }));

    // Captured by value below, so the shared parts live as long as the registered template does.
    const AreaLook area = MakeAreaLook();
    const std::string endArea(E::EndArea);
    ObjectTemplates::Register(
        endArea, engine::Template(endArea, [area](engine::GameObject& root) { BuildEndArea(root, area); }));
}

}  // namespace content
