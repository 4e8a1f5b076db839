/*
 * Builds the templates of the track's hazards and thieves and reads the values levels give them.
 * Each registering function passes the local Register() a builder, which makes the children,
 * trigger volumes and components with their defaults, and an Apply function, or an empty one where
 * the obstacle takes no values. On a built object the Apply function finds the parts again by
 * child name or through a component's field, so the two must agree. It returns nullopt or an error
 * text; a value that fails leaves the ones read before it in place.
 */
#include "content/templates/ObstacleTemplates.h"

#include <memory>
#include <string>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/TemplateValues.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/track/AxeObstacle.h"
#include "game/runner/track/HammerObstacle.h"
#include "game/runner/track/ObstacleMover.h"
#include "game/runner/track/ObstacleRotator.h"
#include "game/runner/track/PoliceAnimatorBehaviour.h"
#include "game/runner/track/Rotator.h"
#include "game/runner/track/SawObstacle.h"
#include "game/runner/track/SpikyObstacle.h"
#include "game/runner/track/StealerHand.h"
#include "game/runner/track/StealerPolice.h"

namespace content {
namespace {

using Json = nlohmann::json;
using O = ObstacleTemplates;

// --- building -----------------------------------------------------------------------------

engine::GameObject* PlacedMeshChild(engine::GameObject& parent, const std::string& name,
                                    const std::string& mesh, const MaterialPtr& material,
                                    glm::vec3 at = glm::vec3(0.0f)) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    child->GetTransform().SetLocalPosition(at);
    auto* renderer = child->AddComponent<engine::MeshRenderer>();
    renderer->SetMeshName(mesh);
    renderer->SetSharedMaterial(material);
    return child;
}

// Null when the child is missing, so that an Apply function can report an object of the wrong
// shape instead of following a null pointer.
engine::GameObject* Child(engine::GameObject& root, std::string_view name) {
    engine::Transform* found = root.GetTransform().Find(name);
    return found ? &found->GetGameObject() : nullptr;
}

// An animator idling until `trigger` moves it into `state`, which lasts `seconds`.
engine::Animator* AddAnimator(engine::GameObject& object, const std::string& state, float seconds) {
    // The trigger is fixed as "Get"; only the state it leads to differs, "Grab" for the hand and
    // "Catch" for the police figure. The same `state` text keys the transition and its length, so
    // the two entries have to agree.
    engine::AnimatorController controller;
    controller.defaultState = "Idle";
    controller.triggerToState["Get"] = state;
    controller.stateLengths[state] = seconds;
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    return animator;
}

// --- values -------------------------------------------------------------------------------

std::optional<std::string> ReadPositive(const Json& values, const char* key, float& out) {
    // Works on a copy, so `out` keeps its value when the number is refused. The test is written as
    // "not greater than zero" so that it refuses NaN as well as 0 and negative numbers.
    float read = out;
    if (auto error = TemplateValues::ReadNumber(values, key, read)) return error;
    if (!(read > 0.0f)) return "value \"" + std::string(key) + "\" must be a positive number";
    out = read;
    return std::nullopt;
}

// Both ends are allowed: -1 and 1 pass, while 1.2 fails and leaves `out` alone. The saw and the
// axe share this rule for their start.
std::optional<std::string> ReadPhase(const Json& values, float& out) {
    float read = out;
    if (auto error = TemplateValues::ReadNumber(values, "startPosition", read)) return error;
    if (read < -1.0f || read > 1.0f) return std::string("value \"startPosition\" must be from -1 to 1");
    out = read;
    return std::nullopt;
}

// "X", "Y" or "Z", as the levels write the axes.
template <class Axis>
std::optional<std::string> ReadAxis(const Json& values, Axis& out) {
    // An absent key keeps the axis the object has. The match is exact, so a lower-case "x" is an
    // error. Being a template, this works with the axis type of whichever field is passed.
    auto it = values.find("axis");
    if (it == values.end()) return std::nullopt;
    const std::string error = "value \"axis\" must be \"X\", \"Y\" or \"Z\"";
    if (!it->is_string()) return error;
    const std::string& name = it->get_ref<const std::string&>();
    if (name == "X")
        out = Axis::X;
    else if (name == "Y")
        out = Axis::Y;
    else if (name == "Z")
        out = Axis::Z;
    else
        return error;
    return std::nullopt;
}

// Takes the volume itself, since the obstacles keep theirs in different places. Size and center
// begin from the current box and are written together at the end, so a level can give one alone,
// and a bad "center" also discards the "size" read before it.
std::optional<std::string> ReadVolume(engine::TriggerVolume& volume, const Json& values) {
    glm::vec3 size = volume.GetSize();
    glm::vec3 center = volume.GetCenter();
    if (auto it = values.find("size"); it != values.end()) {
        if (!TemplateValues::ReadVec3(*it, size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f)
            return std::string("value \"size\" must be three positive numbers");
    }
    if (auto it = values.find("center"); it != values.end()) {
        if (!TemplateValues::ReadVec3(*it, center))
            return std::string("value \"center\" must be three numbers");
    }
    volume.SetBox(center, size);
    return std::nullopt;
}

// The component `C` on the child `part` of the root (the root itself for an empty name).
template <class C>
C* PartComponent(engine::GameObject& root, std::string_view part) {
    engine::GameObject* holder = part.empty() ? &root : Child(root, part);
    return holder ? holder->GetComponent<C>() : nullptr;
}

// Level names and fields differ here: "time" goes to `m_Time` and "halfSweep" to `m_X`. Both must
// be positive, while the start may be anywhere from -1 to 1.
std::optional<std::string> ApplySaw(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"startPosition", "time", "halfSweep"})) return error;
    auto* saw = PartComponent<game::SawObstacle>(root, "Blade");
    if (!saw) return std::string("has no saw blade");
    if (auto error = ReadPhase(values, saw->m_StartPosition)) return error;
    if (auto error = ReadPositive(values, "time", saw->m_Time)) return error;
    return ReadPositive(values, "halfSweep", saw->m_X);
}

// The component is on the empty pivot, not on the axe head that carries the volume. "maxAngle" is
// taken as given, with no limit on size or sign.
std::optional<std::string> ApplyAxe(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"maxAngle", "startPosition"})) return error;
    auto* axe = PartComponent<game::AxeObstacle>(root, "Pivot");
    if (!axe) return std::string("has no axe pivot");
    if (auto error = TemplateValues::ReadNumber(values, "maxAngle", axe->m_MaxAngle)) return error;
    return ReadPhase(values, axe->m_StartPosition);
}

std::optional<std::string> ApplyHammer(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"minRotation", "maxRotation", "returnToMiddle"}))
        return error;
    auto* hammer = PartComponent<game::HammerObstacle>(root, "Hammer");
    if (!hammer) return std::string("has no hammer");
    if (auto error = TemplateValues::ReadNumber(values, "minRotation", hammer->m_MinRotation)) return error;
    if (auto error = TemplateValues::ReadNumber(values, "maxRotation", hammer->m_MaxRotation)) return error;
    return TemplateValues::ReadBool(values, "returnToMiddle", hammer->m_ReturnToMiddle);
}

// The builder sets both ends of the reach but not `m_Axis`, so without "axis" the mover's own
// initial axis holds.
std::optional<std::string> ApplyMover(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"minX", "maxX", "axis"})) return error;
    auto* mover = PartComponent<game::ObstacleMover>(root, "Block");
    if (!mover) return std::string("has no moving block");
    if (auto error = TemplateValues::ReadNumber(values, "minX", mover->m_MinX)) return error;
    if (auto error = TemplateValues::ReadNumber(values, "maxX", mover->m_MaxX)) return error;
    return ReadAxis(values, mover->m_Axis);
}

std::optional<std::string> ApplyRotating(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"rotationAmount", "axis"})) return error;
    auto* rotator = PartComponent<game::ObstacleRotator>(root, "Bar");
    if (!rotator) return std::string("has no turning bar");
    if (auto error = TemplateValues::ReadNumber(values, "rotationAmount", rotator->m_RotationAmount))
        return error;
    return ReadAxis(values, rotator->m_Axis);
}

std::optional<std::string> ApplyHand(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"rightSided", "clampX", "size", "center"}))
        return error;
    // The volume is reached through the component's reference, not by the child's name, so the
    // builder must fill `m_Collider`. A missing component and an empty reference give the same
    // error, before any value is written.
    auto* hand = root.GetComponent<game::StealerHand>();
    engine::TriggerVolume* volume = hand ? hand->m_Collider.Get() : nullptr;
    if (!volume) return std::string("has no grab volume");
    if (auto error = TemplateValues::ReadBool(values, "rightSided", hand->m_RightSided)) return error;
    if (auto error = TemplateValues::ReadNumber(values, "clampX", hand->m_ClampX)) return error;
    return ReadVolume(*volume, values);
}

std::optional<std::string> ApplyPolice(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"size", "center"})) return error;
    // The builder gives StealerPolice no reference to its volume, so the child is found by name.
    // The box is all a level can change here.
    engine::GameObject* holder = Child(root, "CatchVolume");
    auto* volume = holder ? holder->GetComponent<engine::TriggerVolume>() : nullptr;
    if (!volume) return std::string("has no catch volume");
    return ReadVolume(*volume, values);
}

// --- obstacles ----------------------------------------------------------------------------

MaterialPtr Steel() {
    // The registering functions call this outside their builders, so the objects made from one
    // template share the material created at registration.
    return engine::Material::Create("ObstacleSteel", {0.70f, 0.72f, 0.76f, 1.0f});
}
MaterialPtr Wood() {
    return engine::Material::Create("ObstacleWood", {0.55f, 0.36f, 0.20f, 1.0f});
}
MaterialPtr Warning() {
    return engine::Material::Create("ObstacleWarning", {0.92f, 0.72f, 0.10f, 1.0f});
}

// Uses one name for both registries, so a template and its values stay paired. An empty `apply` is
// skipped: the spikes and the rotator pass {} and get no values entry.
void Register(std::string_view templateName, engine::Template::Builder build, TemplateValues::Applier apply) {
    const std::string name(templateName);
    ObjectTemplates::Register(name, engine::Template(name, std::move(build)));
    if (apply) TemplateValues::RegisterValues(name, std::move(apply));
}

// The blade carries both component and volume, so the box moves with it while the slot stays at
// the root. With a height of 1 around a center of 0.5, the box spans 0 to 1 above the blade's
// origin.
void RegisterSaw() {
    const MaterialPtr steel = Steel(), slot = Warning();
    Register(
        O::Saw,
        [=](engine::GameObject& root) {
            PlacedMeshChild(root, "Slot", "SawSlot", slot);
            engine::GameObject* blade = PlacedMeshChild(root, "Blade", "SawBlade", steel);
            AddVolume(*blade, "Obstacle", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f, 1.0f, 0.2f));
            auto* saw = blade->AddComponent<game::SawObstacle>();
            saw->m_Time = O::DefaultSawTime;
            saw->m_X = O::DefaultSawHalfSweep;
        },
        &ApplySaw);
}

// The pivot is an empty object at AxePivotHeight, with the handle 1.6 and the head 3.4 below it.
// Turning the pivot alone swings both in an arc, and the volume on the head follows.
void RegisterAxe() {
    const MaterialPtr steel = Steel(), wood = Wood();
    Register(
        O::Axe,
        [=](engine::GameObject& root) {
            PlacedMeshChild(root, "Frame", "AxeFrame", wood);
            engine::GameObject* pivot = engine::GameObject::Create("Pivot", &root);
            pivot->GetTransform().SetLocalPosition({0.0f, O::AxePivotHeight, 0.0f});
            PlacedMeshChild(*pivot, "Handle", "AxeHandle", wood, {0.0f, -1.6f, 0.0f});
            engine::GameObject* head = PlacedMeshChild(*pivot, "Head", "AxeHead", steel, {0.0f, -3.4f, 0.0f});
            AddVolume(*head, "Obstacle", glm::vec3(0.0f), glm::vec3(1.2f, 1.0f, 0.3f));
            pivot->AddComponent<game::AxeObstacle>()->m_MaxAngle = O::DefaultAxeAngle;
        },
        &ApplyAxe);
}

// The axe turned upside down: the turning object stands at the root's origin and the head sits 2
// above it, so a turn swings the head on an arm of 2. The default range is symmetric around 0.
void RegisterHammer() {
    const MaterialPtr steel = Steel(), wood = Wood();
    Register(
        O::Hammer,
        [=](engine::GameObject& root) {
            PlacedMeshChild(root, "Stand", "HammerStand", steel);
            engine::GameObject* hammer = engine::GameObject::Create("Hammer", &root);
            PlacedMeshChild(*hammer, "Handle", "HammerHandle", wood, {0.0f, 1.0f, 0.0f});
            PlacedMeshChild(*hammer, "Head", "HammerHead", steel, {0.0f, 2.0f, 0.0f});
            // The head's volume on the turning object itself: a hit stops the beat.
            AddVolume(*hammer, "Obstacle", glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(1.0f, 1.4f, 1.0f));
            auto* beat = hammer->AddComponent<game::HammerObstacle>();
            beat->m_MinRotation = -O::DefaultHammerRotation;
            beat->m_MaxRotation = O::DefaultHammerRotation;
        },
        &ApplyHammer);
}

void RegisterSpikes() {
    const MaterialPtr steel = Steel(), base = Warning();
    Register(O::Spikes,
             [=](engine::GameObject& root) {
                 PlacedMeshChild(root, "Base", "SpikeBase", base);
                 auto* spikes = root.AddComponent<game::SpikyObstacle>();
                 for (int i = 0; i < O::SpikeCount; ++i) {
                     // Centers the row on the root by subtracting the middle index, (count - 1) /
                     // 2, before scaling. Three spikes would land at -1, 0 and 1 spacings, four at
                     // -1.5, -0.5, 0.5 and 1.5. Integer halving would lose the half and shift an
                     // even row.
                     const float x = (float(i) - float(O::SpikeCount - 1) * 0.5f) * O::SpikeSpacing;
                     engine::GameObject* spike =
                         PlacedMeshChild(root, "Spike" + std::to_string(i), "Spike", steel, {x, 0.0f, 0.0f});
                     AddVolume(*spike, "Obstacle", glm::vec3(0.0f, 0.3f, 0.0f), glm::vec3(1.0f, 0.6f, 0.6f));
                     spikes->m_Spikes.emplace_back(spike);
                 }
             },
             {});
}

// Component and volume are on the block, so the root keeps the placed position, and the default
// reach is equally long on both sides of zero.
void RegisterMover() {
    const MaterialPtr warning = Warning();
    Register(
        O::MovingObstacle,
        [=](engine::GameObject& root) {
            engine::GameObject* block = PlacedMeshChild(root, "Block", "MovingBlock", warning);
            AddVolume(*block, "Obstacle", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f));
            auto* mover = block->AddComponent<game::ObstacleMover>();
            mover->m_MinX = -O::DefaultMoverReach;
            mover->m_MaxX = O::DefaultMoverReach;
        },
        &ApplyMover);
}

// The bar's center is 0.3 up and its volume 0.6 high, so the box just reaches down to the root's
// level. Turning about Y sweeps the 4-long box flat around its middle.
void RegisterRotating() {
    const MaterialPtr steel = Steel();
    Register(
        O::RotatingObstacle,
        [=](engine::GameObject& root) {
            engine::GameObject* bar = PlacedMeshChild(root, "Bar", "RotatingBar", steel, {0.0f, 0.3f, 0.0f});
            AddVolume(*bar, "Obstacle", glm::vec3(0.0f), glm::vec3(4.0f, 0.6f, 0.4f));
            auto* rotator = bar->AddComponent<game::ObstacleRotator>();
            rotator->m_RotationAmount = O::DefaultRotationAmount;
            rotator->m_Axis = game::ObstacleRotator::Axis::Y;
        },
        &ApplyRotating);
}

// Takes no level values, so the component keeps its own initial settings. The wheel is 1 up and
// its volume 2 high, which puts the bottom of the box at the root's level.
void RegisterRotator() {
    const MaterialPtr steel = Steel();
    Register(O::Rotator,
             [=](engine::GameObject& root) {
                 engine::GameObject* wheel =
                     PlacedMeshChild(root, "Wheel", "RotatorWheel", steel, {0.0f, 1.0f, 0.0f});
                 AddVolume(*wheel, "Obstacle", glm::vec3(0.0f), glm::vec3(2.0f, 2.0f, 0.3f));
                 wheel->AddComponent<game::Rotator>();
             },
             {});
}

// --- thieves ------------------------------------------------------------------------------

void RegisterHand() {
    const MaterialPtr skin = engine::Material::Create("ThiefGlove", {0.20f, 0.55f, 0.30f, 1.0f});
    Register(
        O::StealerHand,
        [=](engine::GameObject& root) {
            // A sibling of the model, not its child, so the grab box stays put when the model
            // alone is moved.
            engine::GameObject* volume = engine::GameObject::Create("GrabVolume", &root);
            engine::GameObject* model =
                PlacedMeshChild(root, "Model", "StealerHand", skin, {0.0f, O::HandHeight, 0.0f});
            AddAnimator(*model, "Grab", O::GrabSeconds);
            // A child of the model, so it follows the hand; the component gets it as its target.
            engine::GameObject* grip = engine::GameObject::Create("Grip", model);
            grip->GetTransform().SetLocalPosition({0.0f, -0.8f, 0.0f});
            auto* hand = root.AddComponent<game::StealerHand>();
            hand->m_Target = grip;
            // ApplyHand() changes the box through this reference; left empty, it would report that
            // there is no grab volume.
            hand->m_Collider = AddVolume(*volume, "Hand", O::DefaultGrabCenter, O::DefaultGrabSize);
            hand->m_ClampX = O::DefaultHandClampX;
        },
        &ApplyHand);
}

void RegisterPolice() {
    const MaterialPtr uniform = engine::Material::Create("PoliceUniform", {0.12f, 0.20f, 0.55f, 1.0f});
    Register(
        O::StealerPolice,
        [=](engine::GameObject& root) {
            engine::GameObject* volume = engine::GameObject::Create("CatchVolume", &root);
            AddVolume(*volume, "Hand", O::DefaultCatchCenter, O::DefaultCatchSize);
            engine::GameObject* figure = PlacedMeshChild(root, "Figure", "Police", uniform);
            engine::Animator* animator = AddAnimator(*figure, "Catch", O::CatchSeconds);
            // Must be the same text as the state given to AddAnimator() above, or it would name a
            // state the controller does not have.
            figure->AddComponent<game::PoliceAnimatorBehaviour>()->CatchState = "Catch";
            engine::GameObject* grip = engine::GameObject::Create("Grip", figure);
            grip->GetTransform().SetLocalPosition({0.4f, 1.1f, 0.3f});
            auto* police = root.AddComponent<game::StealerPolice>();
            police->m_Animator = animator;
            police->m_Target = grip;
        },
        &ApplyPolice);
}

}  // namespace

// Has to run again after ObjectTemplates::Reset(), which drops these templates; a repeated run
// replaces them.
void RegisterObstacleTemplates() {
    RegisterSaw();
    RegisterAxe();
    RegisterHammer();
    RegisterSpikes();
    RegisterMover();
    RegisterRotating();
    RegisterRotator();
    RegisterHand();
    RegisterPolice();
}

}  // namespace content
