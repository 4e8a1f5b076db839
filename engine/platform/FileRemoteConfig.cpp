/*
 * Serves remote settings from a local JSON file. FromSettings works out the path, the constructor
 * stores it and reads at once, and Read can be called again later to pick up changes. Read
 * replaces the held values only after every check on the file has passed.
 */
#include "engine/platform/FileRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

void Refuse(const std::string& why, const std::filesystem::path& file) {
    Debug::LogError("RemoteConfig: " + why + ": " + file.string() + "; no remote settings delivered");
}

}  // namespace

// The result of Read is not needed here: after a refusal the object still exists, holding no
// values.
FileRemoteConfig::FileRemoteConfig(std::filesystem::path file) : m_File(std::move(file)) {
    Read();
}

std::unique_ptr<FileRemoteConfig> FileRemoteConfig::FromSettings(const AppSettings& settings,
                                                                 const std::filesystem::path& baseDirectory) {
    std::optional<std::string> name = settings.Get(FileSettingKey);
    // A missing and an empty name both become an empty path, which Read reports as no file named.
    // Joined to the base directory, an empty name would point at the folder instead.
    if (!name || name->empty()) return std::make_unique<FileRemoteConfig>(std::filesystem::path{});
    std::filesystem::path file(*name);
    // With base "cfg", the name "remote.json" becomes "cfg/remote.json"; an absolute path is kept
    // as it is.
    if (file.is_relative()) file = baseDirectory / file;
    return std::make_unique<FileRemoteConfig>(std::move(file));
}

bool FileRemoteConfig::Read() {
    if (m_File.empty()) {
        std::string message = "RemoteConfig: no file named by the \"";
        Debug::LogWarning(message.append(FileSettingKey).append("\" setting; no remote settings delivered"));
        return false;
    }
    std::error_code error;
    const auto status = std::filesystem::status(m_File, error);
    if (!std::filesystem::exists(status)) {
        Refuse("file not found", m_File);
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Refuse("not a regular file", m_File);
        return false;
    }
    std::ifstream in(m_File, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        Refuse("file could not be read", m_File);
        return false;
    }
    // With exceptions off, bad input gives a discarded value, and no parser message quoting the
    // file can reach the log.
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        Refuse("file is not valid JSON", m_File);
        return false;
    }
    if (!parsed.is_object()) {
        Refuse("file does not hold a JSON object", m_File);
        return false;
    }
    // A read is the whole set of settings: keys dropped from the file are gone.
    m_Values.Clear();
    // Every refusal returns before the old values are cleared, so a failed read leaves them as
    // they were. The load is marked last, once the new values are in place.
    m_Values.SetValues(parsed);
    m_Values.MarkLoaded();
    return true;
}

}  // namespace engine
