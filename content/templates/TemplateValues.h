#pragma once
// Per-template appliers of the values a level file sets on an object ("values": {...}), the way
// an editor sets a component's fields. Process-wide registry, filled at boot; reset with the engine.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace content {

class TemplateValues {
public:
    // Sets the values of `values` (a JSON object) on a fresh object of its template; returns an
    // error text for the first value it can't take (an unknown key, a bad number), else none.
    // It runs once on a scratch object when the level file is loaded and again when it is built,
    // so it must only set things.
    using Applier = std::function<std::optional<std::string>(engine::GameObject&, const nlohmann::json&)>;

    static void RegisterValues(const std::string& templateName, Applier applier);
    static bool Has(std::string_view templateName);
    // Runs the template's applier; a template without one takes no values (an empty object is fine).
    static std::optional<std::string> Apply(std::string_view templateName, engine::GameObject& object,
                                            const nlohmann::json& values);
    static void Reset();

    // Helpers for appliers. The error names the first key of `values` not in `known`.
    static std::optional<std::string> CheckKeys(const nlohmann::json& values,
                                                std::initializer_list<std::string_view> known);
    // A JSON number that is finite as a float.
    static bool ReadFloat(const nlohmann::json& value, float& out);
    // An array of exactly three such numbers.
    static bool ReadVec3(const nlohmann::json& value, glm::vec3& out);
    // `out` takes values[key] when it is there; the error when it is not a number (ReadFloat).
    static std::optional<std::string> ReadNumber(const nlohmann::json& values, const char* key, float& out);
    // `out` takes values[key] when it is there; the error when it is not true or false.
    static std::optional<std::string> ReadBool(const nlohmann::json& values, const char* key, bool& out);
};

}  // namespace content
