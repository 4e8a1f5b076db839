#pragma once
// The app's settings file (ads keys, links, attribution tokens): a value object loaded once by
// the app and handed to whoever needs a setting. Values may be secrets and are never logged.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class AppSettings {
public:
    AppSettings() = default;

    // Never throws. A missing, unreadable or malformed file gives empty settings and one log
    // line naming the file (never its contents).
    static AppSettings Load(const std::filesystem::path& path);
    // Texts as they are, numbers and booleans as their JSON text; nested objects are flattened
    // to dotted keys ("ads.sdkKey"). Arrays and nulls are skipped with a log line naming the key.
    static AppSettings FromJson(const nlohmann::json& object, std::string_view source = "settings");

    std::optional<std::string> Get(std::string_view key) const;
    bool Has(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }
    bool Empty() const { return m_Values.empty(); }
    size_t Size() const { return m_Values.size(); }

private:
    void Flatten(const nlohmann::json& object, const std::string& prefix, std::string_view source);

    std::map<std::string, std::string, std::less<>> m_Values;
};

}  // namespace engine
