#pragma once
// Remote configuration read from a local JSON file, the desktop app's stand-in for the publisher's
// service. Owned by Services; the values it read stay until a later successful read replaces them.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/platform/AppSettings.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/RemoteConfig.h"

namespace engine {

class FileRemoteConfig final : public RemoteConfigService {
public:
    // The settings-file key naming the remote-configuration file.
    static constexpr std::string_view FileSettingKey = "remoteConfigFile";

    // Reads `file` at once (see Read). An empty path delivers nothing, with one log line.
    explicit FileRemoteConfig(std::filesystem::path file);
    // The file the settings name under "remoteConfigFile"; a relative name is taken from
    // `baseDirectory` (the settings file's folder). No such setting: delivers nothing.
    static std::unique_ptr<FileRemoteConfig> FromSettings(const AppSettings& settings,
                                                          const std::filesystem::path& baseDirectory);

    // The members of the file's JSON object become the settings (texts as they are, numbers and
    // booleans as their JSON text, objects and arrays as compact JSON) and a load is announced on
    // the next Pump(). A missing, unreadable or malformed file: one log line naming the file
    // (never its contents), the earlier values stay and no load is announced.
    bool Read();
    const std::filesystem::path& File() const { return m_File; }

    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return m_Values.GetString(key, fallback);
    }
    int GetInt(std::string_view key, int fallback) const override { return m_Values.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override {
        return m_Values.GetFloat(key, fallback);
    }
    bool GetBool(std::string_view key, bool fallback) const override {
        return m_Values.GetBool(key, fallback);
    }
    bool Has(std::string_view key) const override { return m_Values.Has(key); }
    bool IsLoaded() const override { return m_Values.IsLoaded(); }
    Connection OnLoaded(std::function<void()> callback) override {
        return m_Values.OnLoaded(std::move(callback));
    }
    void Pump() override { m_Values.Pump(); }

private:
    std::filesystem::path m_File;
    HeadlessRemoteConfig m_Values;
};

}  // namespace engine
