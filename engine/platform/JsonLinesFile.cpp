#include "engine/platform/JsonLinesFile.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : m_Path(std::move(path)) {}

void JsonLinesFile::Fail(const char* why) {
    ++m_LinesDropped;
    if (m_FailureLogged) return;
    m_FailureLogged = true;
    Debug::LogError(std::string("Events file ") + why + ": " + m_Path.string() +
                    "; events are dropped until it can be written");
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    if (!m_Out.is_open()) {
        m_Out.clear();
        m_Out.open(m_Path, std::ios::binary | std::ios::app);
        if (!m_Out.is_open()) {
            Fail("could not be opened");
            return false;
        }
    }
    // Texts from the game may hold broken UTF-8; replacing it keeps the line and never throws.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    m_Out << text << '\n';
    m_Out.flush();
    if (!m_Out) {
        // Reopen on the next line: the failure may pass (a full disk freed, a folder made).
        m_Out.close();
        Fail("could not be written");
        return false;
    }
    ++m_LinesWritten;
    return true;
}

}  // namespace engine
