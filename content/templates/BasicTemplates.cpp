/*
 * Registers the track piece and the two trigger volumes, each as a pair under one name: a template
 * that builds the object with default sizes and a function that applies a level entry's values to
 * the built object. The apply functions start from the object's current sizes, replace those the
 * entry gives and write the result back once all of them have passed. They return an error text on
 * bad input and nullopt on success.
 */
#include "content/templates/BasicTemplates.h"

#include <string>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateValues.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using Json = nlohmann::json;

// The mesh is centred on its origin, so it is moved forward by half its length: a length of 10
// puts it at z = 5 and it covers 0 to 10. Changing the scale without the position would shift the
// start of the piece.
void ShapeTrack(engine::GameObject& root, float length, float width) {
    engine::Transform* mesh = root.GetTransform().Find("Mesh");
    if (!mesh) return;
    mesh->SetLocalPosition({0.0f, 0.0f, length * 0.5f});
    mesh->SetLocalScale({width, 1.0f, length});
}

void BuildTrack(engine::GameObject& root) {
    engine::GameObject* mesh = engine::GameObject::Create("Mesh", &root);
    mesh->AddComponent<engine::MeshRenderer>()->SetMeshName(std::string(BasicTemplates::TrackMesh));
    // Needs the "Mesh" child made above; without it ShapeTrack() returns without doing anything.
    ShapeTrack(root, BasicTemplates::DefaultTrackLength, BasicTemplates::DefaultTrackWidth);
}

// A missing key is no error and leaves `out` as the caller set it, which is how defaults survive.
// After an error `out` may already hold the rejected number, so it must not be used.
std::optional<std::string> ReadPositiveFloat(const Json& values, const char* key, float& out) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (!TemplateValues::ReadFloat(*it, out) || out <= 0.0f)
        return "value \"" + std::string(key) + "\" must be a positive number";
    return std::nullopt;
}

std::optional<std::string> ApplyTrack(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"length", "width"})) return error;
    const engine::Transform* mesh = root.GetTransform().Find("Mesh");
    if (!mesh) return std::string("has no \"Mesh\" child");
    // The scale doubles as the store of the current size: an entry with just "length": 20 on a
    // default track keeps the width of 5.
    float length = mesh->GetLocalScale().z;
    float width = mesh->GetLocalScale().x;
    if (auto error = ReadPositiveFloat(values, "length", length)) return error;
    if (auto error = ReadPositiveFloat(values, "width", width)) return error;
    ShapeTrack(root, length, width);
    return std::nullopt;
}

engine::Template VolumeTemplate(std::string_view name, glm::vec3 size) {
    // An owned copy, since the lambda outlives this call; it serves as both template name and tag.
    const std::string tag(name);
    return engine::Template(tag, [tag, size](engine::GameObject& root) {
        root.SetTag(tag);
        engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), size);
    });
}

std::optional<std::string> ApplyVolume(engine::GameObject& root, const Json& values) {
    if (auto error = TemplateValues::CheckKeys(values, {"size", "center"})) return error;
    auto* volume = root.GetComponent<engine::TriggerVolume>();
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
    // Reached when both values are valid, so a bad "center" does not leave a new size behind.
    volume->SetBox(center, size);
    return std::nullopt;
}

}  // namespace

void RegisterBasicTemplates() {
    const std::string track(BasicTemplates::Track);
    ObjectTemplates::Register(track, engine::Template(track, &BuildTrack));
    TemplateValues::RegisterValues(track, &ApplyTrack);

    // Both names share one builder and one apply function; they differ in tag and default size.
    for (auto [name, size] : {std::pair{BasicTemplates::EmptyArea, BasicTemplates::DefaultEmptyAreaSize},
                              std::pair{BasicTemplates::Obstacle, BasicTemplates::DefaultObstacleSize}}) {
        ObjectTemplates::Register(std::string(name), VolumeTemplate(name, size));
        TemplateValues::RegisterValues(std::string(name), &ApplyVolume);
    }
}

}  // namespace content
