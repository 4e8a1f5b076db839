#pragma once
// The debug log. Lines go to the sink (stderr by default) and are kept in memory so tests can
// read what was reported. Owned by the process; Debug::Reset() clears it between tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines written since the last Reset (the most recent ones; older ones are dropped).
    static const std::vector<LogLine>& Lines();
    static bool Contains(std::string_view fragment);
    static void ClearLines();

    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);  // empty sink = silent
    static void UseStderr();
    static void Reset();
};

}  // namespace engine
