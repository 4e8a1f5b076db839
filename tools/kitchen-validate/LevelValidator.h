#pragma once
// Checks the level files of every level set: what the game's loader refuses (bad JSON, unknown
// templates or keys, values out of range), what a level needs beyond that (its end pieces in
// order, food and machines of its own kind, track under everything) and, optionally, whether the
// autoplay bot finishes it. Stateless; each run makes its own engines.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/autoplay/Session.h"

namespace validate {

struct Problem {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    // Index in "objects" (from 0) and its template; -1 for the file itself.
    int entry = -1;
    std::string templateName;
    std::string message;

    // "entry 4 ("Sawx"): unknown template", or the message alone for the file.
    std::string Describe() const;
};

struct FileReport {
    std::string set;
    int32_t number = 0;
    // Resource path (FoodLevels/Level001) and the file on disk.
    std::string path;
    std::string file;
    std::vector<Problem> problems;
    bool played = false;
    autoplay::LevelResult play;

    bool HasErrors() const;
    // Loads, and (when played) the bot finished it without an error logged.
    bool Passed() const;
};

struct ValidateOptions {
    // The folder of the level sets; empty: the build's content.
    std::string DataRoot;
    // Only this set / this level number (0: all).
    std::string OnlySet;
    int32_t OnlyLevel = 0;
    bool Play = true;
    uint64_t Seed = 1;
};

class LevelValidator {
public:
    // The checks of one file's text at `path` (a resource path such as FoodLevels/Level001). Needs a
    // live engine with the content's templates registered (content::Boot without the intro).
    static std::vector<Problem> Check(const std::string& path, const std::string& text);
    // Every numbered level file of every set folder under the data root, in order.
    static std::vector<FileReport> Run(const ValidateOptions& options);
    // The level sets: the folders under `dataRoot` that hold at least one Level file.
    static std::vector<std::string> Sets(const std::string& dataRoot);
};

}  // namespace validate
