/*
 * Builds the gift chests from two meshes, an animator and an empty parent for the reward. Each
 * look is a pair of materials made at registration and captured by that look's template, so
 * building a chest creates objects but no materials. BuildChest() adds the animator first, then
 * the parts, and last the game::Chest component, whose animation fields point back to that
 * animator.
 */
#include "content/templates/ChestTemplates.h"

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/shop/Chest.h"

namespace content {
namespace {

using Chest = ChestTemplates;

struct ChestLook {
    MaterialPtr body;
    MaterialPtr trim;
};

// Plain Chest means ChestTemplates in this file; game::Chest is the component. The resting state's
// name comes from the component, and it is given no length here, unlike the three timeline states.
engine::AnimatorController ChestController() {
    engine::AnimatorController controller;
    controller.defaultState = std::string(game::Chest::RestState);
    controller.stateLengths = {{std::string(Chest::ProgressState), 0.5f},
                               {std::string(Chest::ShakeState), 0.6f},
                               {std::string(Chest::OpenState), 1.5f}};
    return controller;
}

engine::GameObject* AddMeshPart(engine::GameObject& parent, const std::string& name, const std::string& mesh,
                                const ChestLook& look) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->SetLayer(Chest::Layer);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMeshName(mesh);
    // The order is the material slot order: body in slot 0, trim in slot 1 of both meshes.
    renderer->SetSharedMaterials({look.body, look.trim});
    return object;
}

void BuildChest(engine::GameObject& root, const ChestLook& look) {
    // The layer is set on the root and on each child separately, so a new part needs it too in
    // order to stay on the chest view's layer.
    root.SetLayer(Chest::Layer);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(ChestController());
    AddMeshPart(root, "Base", "ChestBase", look);
    AddMeshPart(root, "Lid", "ChestLid", look)->GetTransform().SetLocalPosition(Chest::LidPosition);
    engine::GameObject* reward = engine::GameObject::Create("RewardParent", &root);
    reward->SetLayer(Chest::Layer);
    reward->GetTransform().SetLocalPosition(Chest::RewardParentPosition);
    reward->GetTransform().SetLocalScale(glm::vec3(Chest::RewardParentScale));

    auto* chest = root.AddComponent<game::Chest>();
    // Each animation pairs the animator with a state name. The names are the same constants
    // ChestController() uses, so the two stay in step when one is renamed.
    chest->ProgressAnimation = {animator, std::string(Chest::ProgressState)};
    chest->ShakeAnimation = {animator, std::string(Chest::ShakeState)};
    chest->OpenAnimation = {animator, std::string(Chest::OpenState)};
    chest->RewardParent = reward;
}

void RegisterLook(std::string_view name, const ChestLook& look) {
    const std::string key(name);
    // The look is captured by value because the caller passes a temporary; the copy keeps its
    // materials alive as long as the template.
    ObjectTemplates::Register(
        key, engine::Template(key, [look](engine::GameObject& root) { BuildChest(root, look); }));
}

}  // namespace

void RegisterChestTemplates() {
    RegisterLook(Chest::WoodenChest, {engine::Material::Create("ChestWood", {0.62f, 0.40f, 0.22f, 1.0f}),
                                      engine::Material::Create("ChestIron", {0.45f, 0.47f, 0.50f, 1.0f})});
    RegisterLook(Chest::GoldenChest, {engine::Material::Create("ChestGold", {0.95f, 0.76f, 0.20f, 1.0f}),
                                      engine::Material::Create("ChestRuby", {0.78f, 0.12f, 0.20f, 1.0f})});
}

}  // namespace content
