/*
 * Records log lines in one process-wide state and passes each on to a sink or to stderr. The
 * level-specific calls all go through Write, which stores the line before delivering it, so a sink
 * can already find it in Lines.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

constexpr size_t kMaxKeptLines = 4096;

struct LogState {
    std::vector<LogLine> lines;
    Debug::Sink sink;
    bool toStderr = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // At 4096 lines the oldest 2048 go in one step, so the cost of shifting the vector is not paid
    // on each write.
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.push_back({level, std::string(text)});
    // With an empty sink set, neither branch runs and the line is only kept in memory.
    if (s.sink) {
        s.sink(level, text);
    } else if (s.toStderr) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogLine>& Debug::Lines() {
    return State().lines;
}

bool Debug::Contains(std::string_view fragment) {
    for (const auto& line : State().lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::ClearLines() {
    State().lines.clear();
}

void Debug::SetSink(Sink sink) {
    State().sink = std::move(sink);
    State().toStderr = false;
}

void Debug::UseStderr() {
    State().sink = nullptr;
    State().toStderr = true;
}

// Only the lines are cleared; the chosen sink or stderr output stays in force.
void Debug::Reset() {
    State().lines.clear();
}

}  // namespace engine
