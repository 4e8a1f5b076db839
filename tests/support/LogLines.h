#pragma once
// The error lines the engine's log kept, for tests that assert a run logged no fault (or one).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Lines starting with `ignoredPrefix` are left out (e.g. "Intro: ", the ads' start-up complaint
// when tests run without a settings file).
inline std::vector<std::string> ErrorLines(std::string_view ignoredPrefix = {}) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::Debug::Lines())
        if (line.level == engine::LogLevel::Error &&
            (ignoredPrefix.empty() ||
             std::string_view(line.text).substr(0, ignoredPrefix.size()) != ignoredPrefix))
            lines.push_back(line.text);
    return lines;
}

}  // namespace testing_support
