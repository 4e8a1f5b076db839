/*
 * Assembles the runner: a root tagged "Player" with a trigger box, holders for the hand and shovel
 * models, a money caption on a world canvas, and a PlayerBehaviour wired to these parts.
 * RegisterRunnerTemplates makes the hand, shovel and popup templates once, and the registered
 * builder captures them and calls BuildRunner for each runner. The food templates are instead
 * looked up by name while a runner is being built. HandModel and ShovelModel are public, so other
 * skins can be made in the same form.
 */
#include "content/templates/RunnerTemplates.h"

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateParts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/runner/PlayerBehaviour.h"

namespace content {
namespace {

using R = RunnerTemplates;

// A canvas unit is 3.5 mm, so the caption and the popups read as small labels over the stack; the
// caption's placements are in those units.
constexpr float kCaptionCanvasScale = 0.0035f;
// At 3.5 mm a unit this is 0.84 m by 0.28 m. The coin popup uses the same size, so a change here
// affects both.
constexpr glm::vec2 kCaptionSize{240.0f, 80.0f};
// 430 units put the caption about 1.5 m up while running. In the store it goes to about 2.6 m up
// and 1.2 m forward.
constexpr glm::vec3 kCaptionRunning{0.0f, 430.0f, 0.0f};
constexpr glm::vec3 kCaptionInStore{0.0f, 740.0f, 340.0f};
// Degrees about the x axis, like the store tilt and the popup tilt.
constexpr float kCaptionRunningTilt = 20.0f;
constexpr float kCaptionStoreTilt = 0.0f;
// The hand and shovel holders hang directly on the root, so these two are in the root's units and
// not in canvas units.
constexpr glm::vec3 kHandPlace{0.0f, 0.6f, 0.2f};
constexpr glm::vec3 kShovelPlace{0.0f, 0.3f, 0.5f};
// Popups rise from a little above the item that earned or lost the money, turned to the camera.
constexpr glm::vec3 kPopupOffset{0.0f, 0.8f, 0.0f};
constexpr float kPopupTilt = 20.0f;

engine::AnimatorController HandController() {
    engine::AnimatorController controller;
    controller.defaultState = "ShovelIdle";
    // Maps a trigger name to the state it starts. "ThumbsUp" has a length below but no trigger, so
    // no trigger in this table leads to it.
    controller.triggerToState = {{"EndIdle", "EndIdle"}, {"Dance", "Dance"}};
    controller.stateLengths = {{"ShovelIdle", 1.0f}, {"EndIdle", 1.2f}, {"Dance", 2.0f}, {"ThumbsUp", 1.5f}};
    return controller;
}

// Shared by the caption and the popup. The component is returned so the caller can set the wording
// and, for the caption, keep the pointer.
engine::Text* AddText(engine::GameObject& object, glm::vec2 size, float fontSize) {
    object.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    auto* text = object.AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::Text::Alignment::MiddleCenter);
    // A label is only for reading, so it must not catch pointer hits meant for the interface
    // behind it.
    text->SetRaycastTarget(false);
    return text;
}

// A floating money text: its own position is the offset from the item, its rotation the popup's.
engine::TemplatePtr CoinPopup() {
    // Every coin makes one: the tilt is turned into a rotation once.
    const glm::quat tilt = engine::EulerToQuat({kPopupTilt, 0.0f, 0.0f});
    return std::make_shared<const engine::Template>("CoinPopup", [tilt](engine::GameObject& root) {
        root.GetTransform().SetLocalPosition(kPopupOffset);
        root.GetTransform().SetLocalRotation(tilt);
        // The canvas and its small scale go on a child, which leaves the root's transform to hold
        // just the offset and the tilt.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", &root);
        AddWorldCanvas(*canvas, kCaptionSize, kCaptionCanvasScale);
        AddText(*engine::GameObject::Create("Text", canvas), kCaptionSize, 56.0f)->SetText("+1");
    });
}

// Carries the two components BuildRunner has to hand to the player. The pointers do not own
// anything; the objects belong to the runner's hierarchy.
struct Caption {
    engine::RectTransform* panel = nullptr;
    engine::Text* text = nullptr;
};

// Nests the holder with the canvas, then the panel, then the text. The text is a child of the
// panel, so moving or tilting the panel takes the wording and background along.
Caption BuildCaption(engine::GameObject& root) {
    engine::GameObject* holder = engine::GameObject::Create(std::string(R::Caption), &root);
    AddWorldCanvas(*holder, kCaptionSize, kCaptionCanvasScale);
    engine::GameObject* panel = engine::GameObject::Create(std::string(R::CaptionPanel), holder);
    Caption caption;
    caption.panel = panel->AddComponent<engine::RectTransform>();
    caption.panel->SetSizeDelta(kCaptionSize);
    // The same running position and tilt are given to the player as its start values in
    // BuildRunner, so the caption already stands where the player expects it to begin.
    panel->GetTransform().SetLocalPosition(kCaptionRunning);
    panel->GetTransform().SetLocalEulerAngles({kCaptionRunningTilt, 0.0f, 0.0f});
    auto* background = panel->AddComponent<engine::Image>();
    background->SetSprite("CaptionBackground");
    background->SetRaycastTarget(false);
    caption.text = AddText(*engine::GameObject::Create(std::string(R::CoinText), panel), kCaptionSize, 48.0f);
    caption.text->SetText("$ 0");
    return caption;
}

// Runs once for each runner built. Both model templates are dereferenced, so neither may be null.
void BuildRunner(engine::GameObject& root, const engine::TemplatePtr& hand, const engine::TemplatePtr& shovel,
                 const engine::TemplatePtr& popup) {
    root.SetTag("Player");
    engine::TriggerVolume::AddBox(root, R::VolumeCenter, R::VolumeSize);

    engine::GameObject* handParent = engine::GameObject::Create(std::string(R::HandParent), &root);
    handParent->GetTransform().SetLocalPosition(kHandPlace);
    // The returned model is not kept: the player is given the hand's holder, whereas for the
    // shovel it gets both the holder and the model.
    engine::Instantiate(*hand, handParent);
    engine::GameObject* shovelParent = engine::GameObject::Create(std::string(R::ShovelParent), &root);
    shovelParent->GetTransform().SetLocalPosition(kShovelPlace);
    engine::GameObject* shovelModel = engine::Instantiate(*shovel, shovelParent);
    const Caption caption = BuildCaption(root);

    // Added after the parts exist, because the fields below take pointers to them.
    auto* player = root.AddComponent<game::PlayerBehaviour>();
    player->m_CoinText = caption.text;
    player->m_CanvasTransform = caption.panel;
    // Start is the pose while running and end the pose in the store, for the position as well as
    // the angle.
    player->m_CanvasStartPosition = kCaptionRunning;
    player->m_CanvasEndPosition = kCaptionInStore;
    player->m_CanvasStartAngle = kCaptionRunningTilt;
    player->m_CanvasEndAngle = kCaptionStoreTilt;
    // The template itself and not a built object; the popup is not part of the runner's hierarchy.
    player->m_CoinTextPrefab = popup;
    player->m_Green = {0.30f, 0.90f, 0.35f, 1.0f};
    player->m_Red = {0.95f, 0.25f, 0.20f, 1.0f};
    player->m_HandParent = handParent;
    player->m_ShovelParent = shovelParent;
    player->m_Shovel = shovelModel;
    player->m_ForwardSpeed = R::ForwardSpeed;
    player->m_RecoveryDuration = R::RecoveryDuration;
    player->m_ClampX = R::ClampX;
    player->m_CameraSpeed = R::CameraSpeed;
    // Keeps the order of R::FoodPrefabs. The lookup happens when a runner is built, so the food
    // templates must be registered by then, but not necessarily before RegisterRunnerTemplates is
    // called.
    for (std::string_view name : R::FoodPrefabs) player->m_FoodPrefabs.push_back(ObjectTemplates::Find(name));
}

}  // namespace

// The name serves for both the material and the template. Skins made here share the "Hand" mesh
// and the same controller set-up and differ only in name and colour, so they answer the same
// triggers.
engine::TemplatePtr RunnerTemplates::HandModel(const std::string& name, const glm::vec4& color) {
    const MaterialPtr skin = engine::Material::Create(name, color);
    return std::make_shared<const engine::Template>(name, [skin](engine::GameObject& root) {
        AddMesh(root, "Hand", skin);
        root.AddComponent<engine::Animator>()->SetController(HandController());
    });
}

// Works like HandModel but without an animator, as the shovel model is only a mesh with a
// material.
engine::TemplatePtr RunnerTemplates::ShovelModel(const std::string& name, const glm::vec4& color) {
    const MaterialPtr wood = engine::Material::Create(name, color);
    return std::make_shared<const engine::Template>(
        name, [wood](engine::GameObject& root) { AddMesh(root, "Shovel", wood); });
}

// The default skins; the shop swaps in its own through ChangeHand and ChangeShovel.
void RegisterRunnerTemplates() {
    // The three templates are not registered under names of their own; the captures in the
    // runner's builder keep them alive.
    const engine::TemplatePtr hand = R::HandModel("Hand", R::DefaultHandColor);
    const engine::TemplatePtr shovel = R::ShovelModel("Shovel", R::DefaultShovelColor);
    const engine::TemplatePtr popup = CoinPopup();
    const std::string name(R::Runner);
    ObjectTemplates::Register(name, engine::Template(name, [hand, shovel, popup](engine::GameObject& root) {
                                  BuildRunner(root, hand, shovel, popup);
                              }));
}

}  // namespace content
