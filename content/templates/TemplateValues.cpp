/*
 * Keeps a process-wide map from template name to applier and runs the matching applier on an
 * object with the level file's JSON values. Apply rejects anything but an object before an applier
 * sees it, so appliers can go straight to CheckKeys and the Read helpers. Failures travel back as
 * error text, and an empty optional means success.
 */
#include "content/templates/TemplateValues.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Statics.h"

namespace content {
namespace {

// Built on first use, so it exists whatever order static objects are set up in. The std::less<>
// comparator lets find take a string_view without building a string.
std::map<std::string, TemplateValues::Applier, std::less<>>& Appliers() {
    static std::map<std::string, TemplateValues::Applier, std::less<>> appliers;
    return appliers;
}

// An Engine resets all statics when it is created as well as when it goes, so appliers have to be
// registered after the engine exists.
const engine::StaticReset s_templateValuesReset{"content.TemplateValues", &TemplateValues::Reset};

}  // namespace

void TemplateValues::RegisterValues(const std::string& templateName, Applier applier) {
    // Registering a name again replaces its earlier applier.
    Appliers()[templateName] = std::move(applier);
}

bool TemplateValues::Has(std::string_view templateName) {
    return Appliers().find(templateName) != Appliers().end();
}

std::optional<std::string> TemplateValues::Apply(std::string_view templateName, engine::GameObject& object,
                                                 const nlohmann::json& values) {
    if (!values.is_object()) return std::string("\"values\" must be an object");
    auto it = Appliers().find(templateName);
    // An empty std::function counts as no applier, because calling one would throw.
    if (it == Appliers().end() || !it->second) {
        if (values.empty()) return std::nullopt;
        return "takes no values, got \"" + values.begin().key() + "\"";
    }
    return it->second(object, values);
}

void TemplateValues::Reset() {
    Appliers().clear();
}

std::optional<std::string> TemplateValues::CheckKeys(const nlohmann::json& values,
                                                     std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : values.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (!found) return "unknown value \"" + key + "\"";
    }
    return std::nullopt;
}

bool TemplateValues::ReadFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // A double such as 1e39 is finite but beyond float's range, so it is refused before the cast.
    // On failure out keeps its old value.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(number);
    return true;
}

bool TemplateValues::ReadVec3(const nlohmann::json& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    // Read into a local first, so [1, 2, "x"] fails without leaving out half changed.
    glm::vec3 read{0.0f};
    for (int i = 0; i < 3; ++i)
        if (!ReadFloat(value[size_t(i)], read[i])) return false;
    out = read;
    return true;
}

std::optional<std::string> TemplateValues::ReadNumber(const nlohmann::json& values, const char* key,
                                                      float& out) {
    auto it = values.find(key);
    // A missing key is no error: out keeps the default the caller put there.
    if (it == values.end()) return std::nullopt;
    if (!ReadFloat(*it, out)) return "value \"" + std::string(key) + "\" must be a number";
    return std::nullopt;
}

std::optional<std::string> TemplateValues::ReadBool(const nlohmann::json& values, const char* key,
                                                    bool& out) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (!it->is_boolean()) return "value \"" + std::string(key) + "\" must be true or false";
    out = it->get<bool>();
    return std::nullopt;
}

}  // namespace content
