/*
 * Counts a set's levels by scanning its folder once. LevelNumber turns each file name into a
 * number or turns it down; the numbers are gathered first, because a folder may be listed in any
 * order, and then counted up from 1 to the first gap.
 */
#include "content/levels/LevelSets.h"

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "content/levels/LevelLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "game/config/LevelCatalogue.h"

namespace content {
namespace {

// The number in "Level007.json" when the name is exactly the level path's form; else none.
std::optional<int32_t> LevelNumber(std::string_view levelSet, const std::string& fileName) {
    constexpr std::string_view prefix = "Level";
    const std::string_view extension = LevelLoader::Extension;
    // The size must exceed both parts together, so "Level.json", with no digits between them, is
    // turned down before the substring is cut.
    if (fileName.size() <= prefix.size() + extension.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(extension))
        return std::nullopt;
    const std::string digits =
        fileName.substr(prefix.size(), fileName.size() - prefix.size() - extension.size());
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // Digits too large for an int, and the number 0, give no level.
    const std::optional<int> number = engine::ParseInt(digits);
    if (!number || *number < 1) return std::nullopt;
    // Builds the name again from the number and compares, so other padding is refused:
    // "Level07.json" reads as 7, but the expected name is "Level007.json".
    const std::string path = game::LevelCatalogue::LevelPath(levelSet, *number);
    if (path.substr(path.rfind('/') + 1) + std::string(extension) != fileName) return std::nullopt;
    return *number;
}

}  // namespace

int32_t LevelSets::Count(std::string_view levelSet) {
    const std::filesystem::path folder =
        std::filesystem::path(engine::Resources::GetDataRoot()) / std::string(levelSet);
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        engine::Debug::LogError("Level set " + std::string(levelSet) + ": no folder " + folder.string());
        return 0;
    }
    std::set<int32_t> numbers;
    // If the listing fails midway, the numbers found so far are still counted.
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        if (!it->is_regular_file(error)) continue;
        if (auto number = LevelNumber(levelSet, it->path().filename().string())) numbers.insert(*number);
    }
    int32_t count = 0;
    while (numbers.count(count + 1)) ++count;
    // With files 1, 2, 4 and 5 the count is 2 while the set holds 4, so the warning names level 3
    // and reports 2 later files.
    if (numbers.size() > size_t(count))
        engine::Debug::LogWarning(engine::Format(
            "Level set {0}: {1} is missing; {2} later level files are not played", std::string(levelSet),
            game::LevelCatalogue::LevelPath(levelSet, count + 1), int(numbers.size() - size_t(count))));
    return count;
}

}  // namespace content
