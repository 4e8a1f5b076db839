#pragma once
// The pure rules that turn a level count, a level set and the remote level order into the list
// of level paths the game plays. Stateless; GameManager owns the catalogue it builds.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ConfigModels.h"

namespace game {

class LevelCatalogue {
public:
    static constexpr std::string_view DefaultLevelSet = "FoodLevels";
    // A configured order that keeps fewer paths than this is replaced by the natural order.
    static constexpr size_t MinimumOrderedLevels = 20;

    struct Result {
        std::vector<std::string> Levels;
        std::map<std::string, int32_t> FoodStarts;
        // Present when a level set was configured: the loop start then comes from the same data.
        std::optional<int32_t> LoopStartLevel;
    };

    // "{set}/Level{number:000}": template 7 of the default set is FoodLevels/Level007.
    static std::string LevelPath(std::string_view levelSet, int32_t templateNumber);
    static std::map<std::string, int32_t> DefaultFoodStarts();

    static Result Build(int32_t levelCount, const std::optional<LevelData>& levelData);
};

}  // namespace game
