/*
 * Builds the track machines' templates and connects them to the values a level may give. Each
 * registering function makes its materials and item parts once, captures them in a builder, and
 * registers that builder and an Apply function under one name. The builder puts defaults on a new
 * object; the Apply function then finds the same components again and overwrites those defaults,
 * so child names and component places must agree between the two. It returns nullopt on success or
 * a text saying what was wrong, and values written before the failing one stay written.
 */
#include "content/templates/MachineTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/TemplateValues.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "game/runner/food/TomatoAdjuster.h"
#include "game/runner/track/DonutPaperMachineBehaviour.h"
#include "game/runner/track/DoughOpenerBehaviour.h"
#include "game/runner/track/FlagMachineBehaviour.h"
#include "game/runner/track/FruitMachineBehaviour.h"
#include "game/runner/track/SprinklerBehaviour.h"
#include "game/runner/track/TomatoSprinkler.h"

namespace content {
namespace {

using Json = nlohmann::json;
using M = MachineTemplates;

engine::GameObject* MeshChild(engine::GameObject& parent, const std::string& name, const std::string& mesh,
                              const MaterialPtr& material) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    AddMesh(*child, mesh, material);
    return child;
}

// A plain model handed to an item: one mesh with one material.
engine::TemplatePtr Part(const std::string& name, const std::string& mesh, const MaterialPtr& material) {
    // The lambda captures by value because it runs whenever a copy of the part is made, after this
    // function has returned. The copies share the one material.
    return std::make_shared<const engine::Template>(
        name, [mesh, material](engine::GameObject& root) { AddMesh(root, mesh, material); });
}

// A deformable-mesh part whose blend shape 0 (`shape`) plays it in, from 0 to 100.
engine::TemplatePtr ShapedPart(const std::string& name, const std::string& mesh, const std::string& shape,
                               const MaterialPtr& material) {
    return std::make_shared<const engine::Template>(name, [mesh, shape, material](engine::GameObject& root) {
        auto* renderer = root.AddComponent<engine::SkinnedMesh>();
        renderer->SetMeshName(mesh);
        // The list holds a single name, so `shape` is index 0 whatever it is called; a name put
        // before it would shift that index.
        renderer->SetBlendShapeNames({shape});
        renderer->SetSharedMaterial(material);
    });
}

// The tomato layer: it spreads through shape 0 and turns burnt through its adjuster.
engine::TemplatePtr TomatoLayer(const MaterialPtr& sauce, const MaterialPtr& burnt) {
    return std::make_shared<const engine::Template>("TomatoLayer", [sauce, burnt](engine::GameObject& root) {
        auto* renderer = root.AddComponent<engine::SkinnedMesh>();
        renderer->SetMeshName("TomatoLayer");
        renderer->SetBlendShapeNames({"Spread"});
        renderer->SetSharedMaterial(sauce);
        // The adjuster needs the renderer of its own copy, so it is wired inside the builder,
        // after the renderer exists. The renderer starts with `sauce`; the adjuster holds the
        // burnt material.
        auto* adjuster = root.AddComponent<game::TomatoAdjuster>();
        adjuster->m_Material = burnt;
        adjuster->m_SkinnedMeshRenderer = renderer;
    });
}

// --- values -------------------------------------------------------------------------------

std::optional<std::string> ReadVolume(engine::GameObject& holder, const Json& values) {
    // Size and center start from the box the builder set, so a level may give just one of them.
    // Both are checked on local copies and SetBox() runs last, so a bad value leaves the volume as
    // it was. A size of [2, 0, 1] is refused.
    auto* volume = holder.GetComponent<engine::TriggerVolume>();
    if (!volume) return std::string("has no trigger volume");
    glm::vec3 size = volume->GetSize();
    glm::vec3 center = volume->GetCenter();
    if (auto it = values.find("size"); it != values.end()) {
        if (!TemplateValues::ReadVec3(*it, size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f)
            return std::string("value \"size\" must be three positive numbers");
    }
    if (auto it = values.find("center"); it != values.end()) {
        if (!TemplateValues::ReadVec3(*it, center))
            return std::string("value \"center\" must be three numbers");
    }
    volume->SetBox(center, size);
    return std::nullopt;
}

// "minY" and "maxY" of a stamping head; the lowest point may not lie above the highest.
std::optional<std::string> ReadStroke(const Json& values, float& minY, float& maxY) {
    // The fields already hold the builder's defaults and are compared only after both reads. A
    // level giving one number is therefore checked against the default of the other: a press with
    // "minY" 1.5 alone fails against the default "maxY" of 1.2. Equal values pass.
    if (auto error = TemplateValues::ReadNumber(values, "minY", minY)) return error;
    if (auto error = TemplateValues::ReadNumber(values, "maxY", maxY)) return error;
    if (minY > maxY) return std::string("value \"minY\" must not be above \"maxY\"");
    return std::nullopt;
}

// Reads the model indices of a flag or fruit machine. A missing key keeps the list the component
// has; a given list replaces it whole, and only when every entry is valid. Repeats and any length
// above zero are accepted, so [2, 0, 0] passes, while [0, 3], [1.0] and [] fail.
std::optional<std::string> ReadOrder(const Json& values, std::vector<int32_t>& order) {
    auto it = values.find("order");
    if (it == values.end()) return std::nullopt;
    const std::string error = "value \"order\" must be a non-empty array of model indices from 0 to " +
                              std::to_string(M::ShowcaseModels - 1);
    if (!it->is_array() || it->empty()) return error;
    std::vector<int32_t> read;
    for (const Json& entry : *it) {
        if (!entry.is_number_integer()) return error;
        // Read as 64 bits so that the range check sees the number before it is narrowed:
        // 4294967296 cut to 32 bits would turn into 0 and pass.
        const int64_t index = entry.get<int64_t>();
        if (index < 0 || index >= M::ShowcaseModels) return error;
        read.push_back(int32_t(index));
    }
    order = std::move(read);
    return std::nullopt;
}

// Finds the stamping part by the name the builders give it. Null when the child is missing, which
// the callers turn into an error text.
engine::GameObject* Head(engine::GameObject& root) {
    engine::Transform* head = root.GetTransform().Find("Head");
    return head ? &head->GetGameObject() : nullptr;
}

// The press has its volume on the root and its component on the head, so the box goes to one and
// the stroke to the other. The keys are checked first, before anything on the object changes.
std::optional<std::string> ApplyPress(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"size", "center", "minY", "maxY"})) return error;
    engine::GameObject* head = Head(root);
    auto* press = head ? head->GetComponent<game::DoughOpenerBehaviour>() : nullptr;
    if (!press) return std::string("has no press");
    if (auto error = ReadVolume(root, values)) return error;
    return ReadStroke(values, press->m_MinY, press->m_MaxY);
}

// One function for both kinds of sprinkler: the class only has to be a component on the root with
// an `m_IsMobile` flag. The builders do not set that flag, so without "mobile" the component's own
// initial value stays.
template <class Sprinkler>
std::optional<std::string> ApplySprinkler(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"size", "center", "mobile"})) return error;
    auto* sprinkler = root.GetComponent<Sprinkler>();
    if (!sprinkler) return std::string("has no sprinkler");
    if (auto error = ReadVolume(root, values)) return error;
    if (auto it = values.find("mobile"); it != values.end()) {
        if (!it->is_boolean()) return std::string("value \"mobile\" must be true or false");
        sprinkler->m_IsMobile = it->get<bool>();
    }
    return std::nullopt;
}

// Serves the flag and fruit machines, whose classes share the field names `m_MinY`, `m_MaxY` and
// `m_Indexes`. The volume sits on the head here, so "center" is relative to the head and not to
// the placed root.
template <class Machine>
std::optional<std::string> ApplyShowcase(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"size", "center", "minY", "maxY", "order"}))
        return error;
    engine::GameObject* head = Head(root);
    auto* machine = head ? head->GetComponent<Machine>() : nullptr;
    if (!machine) return std::string("has no machine head");
    if (auto error = ReadVolume(*head, values)) return error;
    if (auto error = ReadStroke(values, machine->m_MinY, machine->m_MaxY)) return error;
    return ReadOrder(values, machine->m_Indexes);
}

// The component is looked for on the root, beside the volume, although this template also has a
// child named "Head". "angle" may be any number; no range is checked here.
std::optional<std::string> ApplyPaper(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"size", "center", "angle"})) return error;
    auto* machine = root.GetComponent<game::DonutPaperMachineBehaviour>();
    if (!machine) return std::string("has no paper machine");
    if (auto error = ReadVolume(root, values)) return error;
    return TemplateValues::ReadNumber(values, "angle", machine->m_Angle);
}

// --- machines -----------------------------------------------------------------------------

void RegisterPress() {
    const MaterialPtr steel = engine::Material::Create("PressSteel", {0.72f, 0.74f, 0.78f, 1.0f});
    const std::string name(M::DoughOpener);
    ObjectTemplates::Register(name, engine::Template(name, [steel](engine::GameObject& root) {
                                  AddVolume(root, "DoughOpener", M::DefaultVolumeCenter,
                                            M::DefaultVolumeSize);
                                  MeshChild(root, "Frame", "DoughPressFrame", steel);
                                  engine::GameObject* head = MeshChild(root, "Head", "DoughPress", steel);
                                  auto* press = head->AddComponent<game::DoughOpenerBehaviour>();
                                  press->m_MinY = M::DefaultPressMinY;
                                  press->m_MaxY = M::DefaultPressMaxY;
                              }));
    TemplateValues::RegisterValues(name, &ApplyPress);
}

// Registers one sauce bottle. `sauce` is the stem of several names: "Ketchup" gives the materials
// "Ketchup" and "KetchupBottle", the meshes "KetchupDrizzle" and "KetchupDrizzleShort", and the
// parts "Ketchup" and "KetchupDough". A new sauce therefore needs both drizzle meshes under
// matching names.
void RegisterSauceSprinkler(std::string_view templateName, game::SprinklerBehaviour::SprinklerType type,
                            const std::string& sauce, const glm::vec4& color) {
    const MaterialPtr material = engine::Material::Create(sauce, color);
    const MaterialPtr body = engine::Material::Create(sauce + "Bottle", color * 0.8f);
    const engine::TemplatePtr prefab = Part(sauce, sauce + "Drizzle", material);
    // A dough-tier hot dog is shorter: its sauce is the short drizzle.
    const engine::TemplatePtr doughPrefab = Part(sauce + "Dough", sauce + "DrizzleShort", material);
    const std::string name(templateName);
    ObjectTemplates::Register(name, engine::Template(name, [=](engine::GameObject& root) {
                                  AddVolume(root, "Sprinkler", M::DefaultVolumeCenter, M::DefaultVolumeSize);
                                  MeshChild(root, "Mesh", "SauceSprinkler", body);
                                  auto* sprinkler = root.AddComponent<game::SprinklerBehaviour>();
                                  sprinkler->m_Prefab = prefab;
                                  sprinkler->m_DoughVersionPrefab = doughPrefab;
                                  sprinkler->m_Type = type;
                              }));
    TemplateValues::RegisterValues(name, &ApplySprinkler<game::SprinklerBehaviour>);
}

void RegisterTomatoSprinkler() {
    const MaterialPtr sauce = engine::Material::Create("TomatoSauce", {0.80f, 0.12f, 0.08f, 1.0f});
    const MaterialPtr burnt = engine::Material::Create("BurntTomatoSauce", {0.25f, 0.08f, 0.05f, 1.0f});
    const MaterialPtr body = engine::Material::Create("TomatoBottle", {0.65f, 0.10f, 0.08f, 1.0f});
    const engine::TemplatePtr layer = TomatoLayer(sauce, burnt);
    const std::string name(M::TomatoSprinkler);
    ObjectTemplates::Register(name, engine::Template(name, [=](engine::GameObject& root) {
                                  AddVolume(root, "Tomato", M::DefaultVolumeCenter, M::DefaultVolumeSize);
                                  MeshChild(root, "Mesh", "TomatoSprinkler", body);
                                  root.AddComponent<game::TomatoSprinkler>()->m_TomatoPrefab = layer;
                              }));
    TemplateValues::RegisterValues(name, &ApplySprinkler<game::TomatoSprinkler>);
}

// One look of a showcase machine. `name` names the material and the part handed to items, and also
// the mesh when the machine gives no common one.
struct Model {
    const char* name;
    glm::vec4 color;
};

// A stamping machine showing one of its models at a time; `models` and `prefabs` are the
// machine's own two lists. An empty `modelMesh` gives each model the mesh named after it.
template <class Machine, class Models, class Prefabs>
void RegisterShowcase(std::string_view templateName, const std::string& bodyMesh,
                      const std::string& modelMesh, const Model (&looks)[M::ShowcaseModels],
                      Models Machine::*models, Prefabs Machine::*prefabs) {
    const MaterialPtr body = engine::Material::Create(bodyMesh, {0.85f, 0.85f, 0.88f, 1.0f});
    std::vector<MaterialPtr> materials;
    std::vector<engine::TemplatePtr> handed;
    std::vector<std::string> meshes;
    // The three lists grow in step, so index i means the same look in each. The flags all use the
    // mesh "Flag" in different colors, while the fruits, with an empty `modelMesh`, use
    // "Strawberry", "Orange" and "Kiwi".
    for (const Model& look : looks) {
        meshes.push_back(modelMesh.empty() ? std::string(look.name) : modelMesh);
        materials.push_back(engine::Material::Create(look.name, look.color));
        handed.push_back(Part(look.name, meshes.back(), materials.back()));
    }
    const std::string name(templateName);
    const std::string tag(templateName);
    ObjectTemplates::Register(name, engine::Template(name, [=](engine::GameObject& root) {
                                  MeshChild(root, "Frame", bodyMesh + "Frame", body);
                                  engine::GameObject* head = MeshChild(root, "Head", bodyMesh, body);
                                  // On the head, so that the box moves with the stamp;
                                  // ApplyShowcase() looks for it there.
                                  AddVolume(*head, tag, M::DefaultHeadVolumeCenter, M::DefaultHeadVolumeSize);
                                  auto* machine = head->AddComponent<Machine>();
                                  machine->m_MinY = M::DefaultStampMinY;
                                  machine->m_MaxY = M::DefaultStampMaxY;
                                  // The models are children of the head, so they travel with it.
                                  // This loop hides none of them; which one shows is left to the
                                  // machine's component.
                                  for (size_t i = 0; i < materials.size(); ++i) {
                                      engine::GameObject* model = MeshChild(
                                          *head, "Model" + std::to_string(i), meshes[i], materials[i]);
                                      (machine->*models).emplace_back(model);
                                  }
                                  // Same order as the models, so one index fits both lists: on the
                                  // fruit machine, 1 is the child "Model1" and the part "Orange".
                                  machine->*prefabs = handed;
                              }));
    TemplateValues::RegisterValues(name, &ApplyShowcase<Machine>);
}

// Unlike the stamping machines, this one keeps its component on the root and gives it the head by
// pointer. `m_Angle` is not set, so the component's own value holds unless a level gives "angle".
void RegisterPaperMachine() {
    const MaterialPtr body = engine::Material::Create("PaperMachine", {0.95f, 0.93f, 0.88f, 1.0f});
    const MaterialPtr paperMaterial = engine::Material::Create("DonutPaper", {0.98f, 0.97f, 0.94f, 1.0f});
    const engine::TemplatePtr paper = ShapedPart("DonutPaper", "DonutPaper", "Wrap", paperMaterial);
    const std::string name(M::PaperMachine);
    ObjectTemplates::Register(
        name, engine::Template(name, [=](engine::GameObject& root) {
            AddVolume(root, "PaperMachine", M::DefaultVolumeCenter, M::DefaultVolumeSize);
            MeshChild(root, "Body", "PaperMachine", body);
            engine::GameObject* head = MeshChild(root, "Head", "PaperMachineHead", body);
            auto* machine = root.AddComponent<game::DonutPaperMachineBehaviour>();
            machine->m_Header = head;
            machine->m_DonutPaper = paper;
        }));
    TemplateValues::RegisterValues(name, &ApplyPaper);
}

// The position in the table is the index levels use in "order": 0 is red, 1 green, 2 blue.
// Reordering the rows changes what those indices mean.
constexpr Model kFlags[M::ShowcaseModels] = {
    {"FlagRed", {0.90f, 0.15f, 0.15f, 1.0f}},
    {"FlagGreen", {0.20f, 0.70f, 0.25f, 1.0f}},
    {"FlagBlue", {0.15f, 0.35f, 0.90f, 1.0f}},
};
constexpr Model kFruits[M::ShowcaseModels] = {
    {"Strawberry", {0.90f, 0.10f, 0.20f, 1.0f}},
    {"Orange", {1.00f, 0.60f, 0.10f, 1.0f}},
    {"Kiwi", {0.45f, 0.75f, 0.20f, 1.0f}},
};

}  // namespace

// Has to run again after ObjectTemplates::Reset(), which drops these templates, before levels can
// name the machines. A repeated run replaces the earlier templates, with newly made parts.
void RegisterMachineTemplates() {
    RegisterPress();
    RegisterSauceSprinkler(M::KetchupSprinkler, game::SprinklerBehaviour::SprinklerType::Ketchup, "Ketchup",
                           {0.85f, 0.10f, 0.08f, 1.0f});
    RegisterSauceSprinkler(M::MustardSprinkler, game::SprinklerBehaviour::SprinklerType::Mustard, "Mustard",
                           {0.95f, 0.80f, 0.10f, 1.0f});
    RegisterTomatoSprinkler();
    RegisterShowcase(M::FlagMachine, "FlagMachine", "Flag", kFlags, &game::FlagMachineBehaviour::m_Flags,
                     &game::FlagMachineBehaviour::m_FlagPrefabs);
    RegisterShowcase(M::FruitMachine, "FruitMachine", "", kFruits, &game::FruitMachineBehaviour::m_Fruits,
                     &game::FruitMachineBehaviour::m_FruitPrefabs);
    RegisterPaperMachine();
}

}  // namespace content
