#pragma once
// Turns level data files (content/data/levels/<Set>/LevelNNN.json) into level templates. The whole
// file is checked when it is loaded, so a bad file is refused before anything is built; the
// templates it makes are immutable and hold the object templates they use. Stateless.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace content {

class LevelLoader {
public:
    static constexpr std::string_view Extension = ".json";

    // Installs LoadPlayable as the engine's loader for ".json" data files.
    static void Register();

    // The level template for the file at resource path `path` holding `text`. A malformed file
    // gives none and one error line naming the path and, for a bad object, its index and
    // template: Level FoodLevels/Level003: entry 4 ("Sawx"): unknown template. Never throws.
    // Values are tried on scratch objects, so an engine must exist when a file has values.
    static engine::TemplatePtr Load(const std::string& path, const std::string& text);
    // Load, and a level must end: a file without its finish line, end platform and end area could
    // never be finished, so it is refused the same way (Level FoodLevels/Level003: missing end
    // piece "FinishLine"). What the game loads.
    static engine::TemplatePtr LoadPlayable(const std::string& path, const std::string& text);
    // The pieces every playable level holds, in the order the runner meets them.
    static constexpr std::string_view EndPieces[] = {"FinishLine", "EndPlatform", "EndArea"};

    // "Pizza" 0, "Donut" 1, "Hotdog" 2, "Hamburger" 3.
    static std::optional<int32_t> ParseFoodType(std::string_view name);
    static const char* FoodTypeName(int32_t type);

private:
    static engine::TemplatePtr LoadLevel(const std::string& path, const std::string& text, bool playable);
};

}  // namespace content
