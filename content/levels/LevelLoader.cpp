/*
 * Reads a level's JSON text into a list of entries, checks each on the way, and wraps the list in
 * a template that builds the objects later. ReadLevel walks the file and ReadEntry one object; the
 * first fault ends the reading and becomes one log line through Describe. Values are applied
 * twice: on a scratch object while reading, then on the real object at each build. The template's
 * build function shares ownership of the parsed data, so the data lasts as long as the template
 * does.
 */
#include "content/levels/LevelLoader.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateValues.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "game/core/Level.h"

namespace content {
namespace {

using Json = nlohmann::json;

// The position in this array is the type number, so reordering it would change the meaning of
// numbers already in use.
constexpr std::array<const char*, 4> kFoodTypes{"Pizza", "Donut", "Hotdog", "Hamburger"};

struct Entry {
    std::string templateName;
    engine::TemplatePtr source;
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};  // `rotation` turned once, for every object made
    glm::vec3 scale{1.0f};
    Json values;  // null when the entry sets none
};

struct LevelData {
    std::string path;
    int32_t type = 0;
    std::vector<Entry> entries;
};

// The first fault found in a file; turned into the one log line.
struct Fault {
    int index = -1;  // -1: the file itself
    std::string templateName;
    std::string what;
};

// An entry that failed before its template name was read is named by index alone, as in: Level A:
// entry 2: must be an object.
std::string Describe(const std::string& path, const Fault& fault) {
    std::string line = "Level " + path + ": ";
    if (fault.index >= 0) {
        line += "entry " + std::to_string(fault.index);
        if (!fault.templateName.empty()) line += " (\"" + fault.templateName + "\")";
        line += ": ";
    }
    return line + fault.what;
}

std::string Quoted(std::string_view key) {
    std::string quoted(1, '"');
    return quoted.append(key).append(1, '"');
}

// Refusing unknown keys brings a misspelling to light: "postion" would otherwise be ignored and
// leave the object at the origin.
std::optional<std::string> CheckMembers(const Json& object, std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == item.key();
        if (!found) return "unknown key " + Quoted(item.key());
    }
    return std::nullopt;
}

// A missing key is no fault and leaves `out` untouched, so the defaults in Entry stand: zero
// position and rotation, scale one.
std::optional<std::string> ReadOptionalVec3(const Json& object, const char* key, glm::vec3& out) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (!TemplateValues::ReadVec3(*it, out)) return Quoted(key) + " must be an array of three numbers";
    return std::nullopt;
}

// Shared by the trial and the real build, so the values meet an object placed the same way in
// both.
void Place(engine::GameObject& object, const Entry& entry) {
    object.SetName(entry.name);
    engine::Transform& transform = object.GetTransform();
    transform.SetLocalPosition(entry.position);
    transform.SetLocalRotation(entry.turn);
    transform.SetLocalScale(entry.scale);
}

// An applier that throws (a JSON type error, say) is a refusal like any other.
std::optional<std::string> SafeApply(const Entry& entry, engine::GameObject& object) {
    try {
        return TemplateValues::Apply(entry.templateName, object, entry.values);
    } catch (const std::exception& error) {
        return std::string("values could not be applied: ") + error.what();
    }
}

// Tries the values on a scratch object that never goes live, so no hook runs.
std::optional<std::string> TryValues(const Entry& entry) {
    // The scratch object is made in the engine's world, so without an engine the entry is refused
    // rather than let through unchecked.
    if (!engine::Engine::Exists()) return std::string("values cannot be checked without an engine");
    engine::World& world = engine::World::Get();
    engine::GameObject* scratch = world.CreateRoot(entry.source->GetName(), false);
    std::optional<std::string> error;
    try {
        // The same order as BuildLevel: build, place, then apply. An applier that reads the name
        // or transform therefore sees in the trial what it will see later.
        entry.source->Build(*scratch);
        Place(*scratch, entry);
        error = SafeApply(entry, *scratch);
    } catch (const std::exception& thrown) {
        error = std::string("template could not be built: ") + thrown.what();
    }
    // Reached after success, a refusal and a caught exception alike, so the scratch object does
    // not stay behind in the world.
    world.DestroyImmediate(scratch);
    return error;
}

// Fills `entry` step by step and returns at the first fault. `item` is not const because its
// values are moved out.
std::optional<Fault> ReadEntry(Json& item, int index, Entry& entry) {
    // Captures the entry by reference, so a fault carries the template name as it is at that
    // moment: empty until the name has been read.
    auto fail = [&](std::string what) { return Fault{index, entry.templateName, std::move(what)}; };
    if (!item.is_object()) return fail("must be an object");
    auto tmpl = item.find("template");
    if (tmpl == item.end() || !tmpl->is_string() || tmpl->get_ref<const std::string&>().empty())
        return fail("\"template\" must be a template name");
    entry.templateName = tmpl->get<std::string>();
    if (auto error =
            CheckMembers(item, {"template", "name", "position", "rotation", "scale", "values", "comment"}))
        return fail(*error);
    entry.source = ObjectTemplates::Find(entry.templateName);
    if (!entry.source) return fail("unknown template");

    // An object without a "name" of its own is called after its template.
    entry.name = entry.templateName;
    if (auto name = item.find("name"); name != item.end()) {
        if (!name->is_string()) return fail("\"name\" must be a text");
        entry.name = name->get<std::string>();
    }
    if (auto error = ReadOptionalVec3(item, "position", entry.position)) return fail(*error);
    if (auto error = ReadOptionalVec3(item, "rotation", entry.rotation)) return fail(*error);
    entry.turn = engine::EulerToQuat(entry.rotation);
    if (auto error = ReadOptionalVec3(item, "scale", entry.scale)) return fail(*error);
    // A "values" of null is refused here too, so null in the entry can only mean that the key was
    // absent. An empty object is accepted and still goes through the trial.
    if (auto values = item.find("values"); values != item.end()) {
        if (!values->is_object()) return fail("\"values\" must be an object");
        entry.values = std::move(*values);  // the file's tree is dropped after reading
        if (auto error = TryValues(entry)) return fail(*error);
    }
    return std::nullopt;
}

std::optional<Fault> ReadLevel(const std::string& text, LevelData& level) {
    Json root = Json::parse(text, nullptr, false);  // not const: the entries' values move out
    // Parsing was told not to throw, so a syntax error arrives as a discarded value and is tested
    // before anything else.
    if (root.is_discarded()) return Fault{-1, {}, "not valid JSON"};
    if (!root.is_object()) return Fault{-1, {}, "must hold a JSON object"};
    if (auto error = CheckMembers(root, {"type", "objects", "comment"})) return Fault{-1, {}, *error};

    auto type = root.find("type");
    if (type == root.end() || !type->is_string()) return Fault{-1, {}, "\"type\" must be a food type name"};
    const std::optional<int32_t> food = LevelLoader::ParseFoodType(type->get_ref<const std::string&>());
    if (!food) return Fault{-1, {}, "unknown type " + Quoted(type->get_ref<const std::string&>())};
    level.type = *food;

    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) return Fault{-1, {}, "\"objects\" must be an array"};
    level.entries.reserve(objects->size());
    for (size_t i = 0; i < objects->size(); ++i) {
        Entry entry;
        // The index counts from 0, so "entry 4" in the log is the fifth object in the file.
        if (auto fault = ReadEntry((*objects)[i], int(i), entry)) return fault;
        level.entries.push_back(std::move(entry));
    }
    return std::nullopt;
}

// Compares template names, so an end piece with its own "name" still counts. Neither order nor
// duplicates are checked. The first absent piece is reported: a file with only "FinishLine" is
// refused for "EndPlatform".
std::optional<Fault> MissingEnd(const LevelData& level) {
    for (std::string_view piece : LevelLoader::EndPieces) {
        const bool found = std::any_of(level.entries.begin(), level.entries.end(),
                                       [piece](const Entry& e) { return e.templateName == piece; });
        if (!found) return Fault{-1, {}, "missing end piece " + Quoted(piece)};
    }
    return std::nullopt;
}

// Runs each time the level template is built and only reads the shared data, so one loaded level
// can be built again and again. Objects are made in file order.
void BuildLevel(const LevelData& level, engine::GameObject& root) {
    root.AddComponent<game::Level>()->Type = level.type;
    for (size_t i = 0; i < level.entries.size(); ++i) {
        const Entry& entry = level.entries[i];
        engine::GameObject* object = engine::Instantiate(*entry.source, &root);
        Place(*object, entry);
        if (entry.values.is_null()) continue;
        // Checked at load; a failure now means the template changed since, so say so and go on.
        if (auto error = SafeApply(entry, *object))
            engine::Debug::LogError(Describe(level.path, Fault{int(i), entry.templateName, *error}));
    }
}

}  // namespace

void LevelLoader::Register() {
    engine::Resources::RegisterLoader(std::string(Extension), &LevelLoader::LoadPlayable);
}

// The match is exact, including case: "Hotdog" gives 2, "hotdog" gives none.
std::optional<int32_t> LevelLoader::ParseFoodType(std::string_view name) {
    for (size_t i = 0; i < kFoodTypes.size(); ++i)
        if (name == kFoodTypes[i]) return int32_t(i);
    return std::nullopt;
}

// A number outside 0 to 3 gives "Unknown", so the result is never null and can go straight into a
// text.
const char* LevelLoader::FoodTypeName(int32_t type) {
    return type >= 0 && size_t(type) < kFoodTypes.size() ? kFoodTypes[size_t(type)] : "Unknown";
}

engine::TemplatePtr LevelLoader::Load(const std::string& path, const std::string& text) {
    return LoadLevel(path, text, false);
}

engine::TemplatePtr LevelLoader::LoadPlayable(const std::string& path, const std::string& text) {
    return LoadLevel(path, text, true);
}

engine::TemplatePtr LevelLoader::LoadLevel(const std::string& path, const std::string& text, bool playable) {
    auto level = std::make_shared<LevelData>();
    level->path = path;
    std::optional<Fault> fault;
    try {
        fault = ReadLevel(text, *level);
    } catch (const std::exception& error) {
        // An applier that threw: refuse the file rather than let it out of the loader.
        fault = Fault{-1, {}, std::string("could not be read: ") + error.what()};
    }
    // Looked at only when the reading found no fault, so an earlier fault is the one logged.
    if (!fault && playable) fault = MissingEnd(*level);
    if (fault) {
        engine::Debug::LogError(Describe(path, *fault));
        return nullptr;
    }
    // Named by its path, so a level object tells where it came from.
    return std::make_shared<const engine::Template>(
        path, [level](engine::GameObject& root) { BuildLevel(*level, root); });
}

}  // namespace content
