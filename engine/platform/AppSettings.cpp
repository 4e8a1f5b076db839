/*
 * Turns a JSON settings file into a flat map from dotted key to text. Load checks the file in
 * stages, from existence to a parsed JSON object, and each failed stage logs one line and returns
 * empty settings. A file that passes goes to FromJson, which has Flatten walk the object and fill
 * the map that Get searches.
 */
#include "engine/platform/AppSettings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

AppSettings AppSettings::Load(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    // The error_code overload does not throw. A query that fails with no known status counts as
    // not existing below.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        Debug::LogWarning("Settings file not found: " + name + "; using no settings");
        return {};
    }
    if (!std::filesystem::is_regular_file(status)) {
        Debug::LogError("Settings file is not a regular file: " + name + "; using no settings");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty file marks text as failed, not in, so an empty file gets as far as the
    // parser and is refused there as invalid JSON.
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        Debug::LogError("Settings file could not be read: " + name + "; using no settings");
        return {};
    }
    // Parse without exceptions: their messages quote the text around the error, which may be a
    // secret. Only the position is reported.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        Debug::LogError("Settings file is not valid JSON: " + name + "; using no settings");
        return {};
    }
    if (!parsed.is_object()) {
        Debug::LogError("Settings file does not hold a JSON object: " + name + "; using no settings");
        return {};
    }
    return FromJson(parsed, name);
}

AppSettings AppSettings::FromJson(const nlohmann::json& object, std::string_view source) {
    AppSettings settings;
    if (!object.is_object()) {
        Debug::LogError("Settings in " + std::string(source) + " are not a JSON object; using no settings");
        return settings;
    }
    settings.Flatten(object, {}, source);
    return settings;
}

void AppSettings::Flatten(const nlohmann::json& object, const std::string& prefix, std::string_view source) {
    for (const auto& [member, value] : object.items()) {
        // For {"ads":{"sdkKey":"x"}} the first pass has no prefix and makes "ads"; the nested pass
        // makes "ads.sdkKey". If two members flatten to the same key, the one visited later wins.
        const std::string key = prefix.empty() ? member : prefix + "." + member;
        if (value.is_object())
            Flatten(value, key, source);
        else if (value.is_string())
            m_Values.insert_or_assign(key, value.get<std::string>());
        else if (value.is_number() || value.is_boolean())
            m_Values.insert_or_assign(key, value.dump());
        else
            Debug::LogWarning("Setting " + key + " in " + std::string(source) +
                              " is not a text, number or boolean; skipped");
    }
}

// Returns a copy. A stored empty text comes back as an empty string, while an absent key gives
// nullopt.
std::optional<std::string> AppSettings::Get(std::string_view key) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
