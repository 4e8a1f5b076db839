/*
 * Registers a template for every kind of door, plus a reader for level values for the kinds that
 * take some. A kind's two materials are made once at registration and captured by its builder, so
 * all doors of that kind share them. When a door is built, BuildDoor makes the common body and
 * sign first, then the builder adds the kind's own component to the root. The Apply functions need
 * a door that is already built: they look that component up, check the JSON and return an error
 * text, or nullopt on success.
 */
#include "content/templates/DoorTemplates.h"

#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/PizzaTemplates.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/TemplateValues.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/runner/track/BakerDoor.h"
#include "game/runner/track/CrustDoor.h"
#include "game/runner/track/DoughDoor.h"
#include "game/runner/track/SellerDoor.h"
#include "game/runner/track/UpgradeDoor.h"

namespace content {
namespace {

using Json = nlohmann::json;
using D = DoorTemplates;

constexpr float kSignHeight = 2.4f;
// Used for the canvas resolution, the sign's rect and the icon's rect alike, so the icon covers
// the whole sign.
constexpr float kSignPixels = 120.0f;
// A sign of kSignPixels canvas units is 1.2 wide in the world.
constexpr float kSignScale = 0.01f;

struct DoorLook {
    MaterialPtr frame;
    MaterialPtr panel;
};

// The name prefix keeps the materials of the kinds apart, such as "CrustDoorFrame" and
// "CrustDoorPanel". The frame grey is shared by all kinds; only the panel colour differs.
DoorLook MakeLook(const std::string& name, const glm::vec4& panelColor) {
    static const glm::vec4 kFrame{0.35f, 0.36f, 0.40f, 1.0f};
    return {engine::Material::Create(name + "Frame", kFrame),
            engine::Material::Create(name + "Panel", panelColor)};
}

// The frame, the panel and the sign; returns the sign's image object.
engine::GameObject* BuildDoor(engine::GameObject& root, const DoorLook& look, std::string_view sprite) {
    root.SetTag("Door");
    engine::TriggerVolume::AddBox(root, D::VolumeCenter, D::VolumeSize);
    AddMesh(*engine::GameObject::Create("Frame", &root), "DoorFrame", look.frame);
    AddMesh(*engine::GameObject::Create("Panel", &root), "DoorPanel", look.panel);

    // SignImage later finds the image by the path "Sign" then IconName, so a renamed or moved
    // child must be changed there too.
    engine::GameObject* sign = engine::GameObject::Create("Sign", &root);
    sign->GetTransform().SetLocalPosition({0.0f, kSignHeight, 0.0f});
    sign->GetTransform().SetLocalScale(glm::vec3(kSignScale));
    auto* canvas = sign->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetReferenceResolution({kSignPixels, kSignPixels});
    sign->AddComponent<engine::RectTransform>()->SetSizeDelta({kSignPixels, kSignPixels});

    engine::GameObject* icon = engine::GameObject::Create(std::string(D::IconName), sign);
    icon->AddComponent<engine::RectTransform>()->SetSizeDelta({kSignPixels, kSignPixels});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(std::string(sprite));
    // The sign is only looked at, so it is kept out of UI hit tests.
    image->SetRaycastTarget(false);
    return icon;
}

// Walks root, "Sign", icon and returns null as soon as one step is missing, so callers must test
// the result.
engine::Image* SignImage(engine::GameObject& root) {
    engine::Transform* sign = root.GetTransform().Find("Sign");
    engine::Transform* icon = sign ? sign->Find(D::IconName) : nullptr;
    return icon ? icon->GetGameObject().GetComponent<engine::Image>() : nullptr;
}

// Reads into copies that start from the door's present values and writes both fields only after
// every check has passed. A refused set of values therefore leaves the door as it was built.
std::optional<std::string> ApplyUpgrade(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"specific", "tier"})) return error;
    auto* door = root.GetComponent<game::UpgradeDoor>();
    if (!door) return std::string("has no upgrade door");
    bool specific = door->m_SpecificUpdate;
    game::FoodBehaviour::FoodTier tier = door->m_UpgradeTier;
    if (auto error = TemplateValues::ReadBool(values, "specific", specific)) return error;
    if (auto error = PizzaTemplates::ReadTier(values, "tier", tier)) return error;
    // Every item is at least dough, so such a door would never act.
    if (specific && tier == game::FoodBehaviour::FoodTier::Dough)
        return std::string("a specific door needs a \"tier\" above \"Dough\"");
    door->m_SpecificUpdate = specific;
    door->m_UpgradeTier = tier;
    return std::nullopt;
}

// Reads straight into the component, then brings the sign in line with the result.
std::optional<std::string> ApplyCrust(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"thick"})) return error;
    auto* door = root.GetComponent<game::CrustDoor>();
    if (!door) return std::string("has no crust door");
    if (auto error = TemplateValues::ReadBool(values, "thick", door->m_IsThickCrust)) return error;
    // The template is built with the thick icon, so "thick": false has to swap it for
    // ThinCrustIcon here. A door without a sign image keeps its crust setting and skips this step.
    if (engine::Image* image = SignImage(root))
        image->SetSprite(std::string(door->m_IsThickCrust ? D::ThickCrustIcon : D::ThinCrustIcon));
    return std::nullopt;
}

// The sign does not depend on the side, so the result of the read is also the result of the whole
// function.
std::optional<std::string> ApplySeller(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"rightSide"})) return error;
    auto* door = root.GetComponent<game::SellerDoor>();
    if (!door) return std::string("has no seller door");
    return TemplateValues::ReadBool(values, "rightSide", door->m_RightSide);
}

void RegisterUpgrade() {
    const DoorLook look = MakeLook("UpgradeDoor", {0.20f, 0.55f, 0.95f, 0.45f});
    const std::string name(D::UpgradeDoor);
    ObjectTemplates::Register(name, engine::Template(name, [look](engine::GameObject& root) {
                                  // The returned icon object is handed to the door as
                                  // m_ImageParent; the first food's sprite stands there to begin
                                  // with.
                                  engine::GameObject* icon = BuildDoor(root, look, D::UpgradeIcons[0]);
                                  auto* door = root.AddComponent<game::UpgradeDoor>();
                                  door->m_ImageParent = icon;
                                  // The order of UpgradeIcons carries over to m_Sprites, and it
                                  // must stay the order of the food types.
                                  for (std::string_view sprite : D::UpgradeIcons)
                                      door->m_Sprites.emplace_back(sprite);
                              }));
    TemplateValues::RegisterValues(name, &ApplyUpgrade);
}

void RegisterCrust() {
    const DoorLook look = MakeLook("CrustDoor", {0.95f, 0.75f, 0.30f, 0.45f});
    const std::string name(D::CrustDoor);
    ObjectTemplates::Register(name, engine::Template(name, [look](engine::GameObject& root) {
                                  BuildDoor(root, look, D::ThickCrustIcon);
                                  root.AddComponent<game::CrustDoor>()->m_IsThickCrust = true;
                              }));
    TemplateValues::RegisterValues(name, &ApplyCrust);
}

// For doors whose component needs no setup beyond being added. It registers no value reader, so a
// kind that takes values needs its own RegisterValues call.
template <class Door>
void RegisterPlain(std::string_view templateName, const glm::vec4& panel, std::string_view sprite) {
    const DoorLook look = MakeLook(std::string(templateName), panel);
    const std::string name(templateName);
    // The builder runs long after this call returns, so it captures an owned string and not the
    // caller's view.
    const std::string icon(sprite);
    ObjectTemplates::Register(name, engine::Template(name, [look, icon](engine::GameObject& root) {
                                  BuildDoor(root, look, icon);
                                  root.AddComponent<Door>();
                              }));
}

}  // namespace

void RegisterDoorTemplates() {
    RegisterUpgrade();
    RegisterCrust();
    RegisterPlain<game::BakerDoor>(D::BakerDoor, {0.95f, 0.35f, 0.15f, 0.45f}, D::BakerIcon);
    RegisterPlain<game::SellerDoor>(D::SellerDoor, {0.25f, 0.80f, 0.35f, 0.45f}, D::SellerIcon);
    TemplateValues::RegisterValues(std::string(D::SellerDoor), &ApplySeller);
    RegisterPlain<game::DoughDoor>(D::DoughDoor, {0.90f, 0.90f, 0.85f, 0.45f}, D::DoughIcon);
}

}  // namespace content
