#pragma once
// An append-only file of JSON lines (one object per line), shared through std::shared_ptr by the
// services that write to it; the file is opened on the first line and closed with the last owner.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path);

    // Writes `line` and flushes it, so a killed app keeps what it reported. When the file cannot
    // be opened or written the line is dropped and false returned; only the first such failure
    // is logged (naming the file), later ones are silent.
    bool Append(const nlohmann::ordered_json& line);

    const std::filesystem::path& Path() const { return m_Path; }
    size_t LinesWritten() const { return m_LinesWritten; }
    size_t LinesDropped() const { return m_LinesDropped; }

private:
    void Fail(const char* why);

    std::filesystem::path m_Path;
    std::ofstream m_Out;
    size_t m_LinesWritten = 0;
    size_t m_LinesDropped = 0;
    bool m_FailureLogged = false;
};

}  // namespace engine
