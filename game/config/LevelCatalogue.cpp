/*
 * Builds the list of level paths in play order, with the food starts and loop start that go with
 * it. Build first writes the natural order 1..levelCount, then picks from it by the configured
 * order, and falls back to the natural one when too few remain.
 */
#include "game/config/LevelCatalogue.h"

#include "engine/text/Format.h"

namespace game {

std::string LevelCatalogue::LevelPath(std::string_view levelSet, int32_t templateNumber) {
    return engine::Format("{0}/Level{1:000}", levelSet, templateNumber);
}

std::map<std::string, int32_t> LevelCatalogue::DefaultFoodStarts() {
    return {{"Donut", 11}, {"Hotdog", 21}};
}

LevelCatalogue::Result LevelCatalogue::Build(int32_t levelCount, const std::optional<LevelData>& levelData) {
    Result result;

    std::string_view levelSet = DefaultLevelSet;
    if (levelData && !levelData->LevelSet.empty()) {
        levelSet = levelData->LevelSet;
        result.LoopStartLevel = levelData->LoopLevelStart;
    }

    if (levelData && levelData->FoodStarts)
        result.FoodStarts = *levelData->FoodStarts;
    else
        result.FoodStarts = DefaultFoodStarts();

    std::vector<std::string> natural;
    if (levelCount > 0) natural.reserve(size_t(levelCount));
    for (int32_t t = 1; t <= levelCount; ++t) natural.push_back(LevelPath(levelSet, t));

    if (levelData && levelData->LevelOrder) {
        // Numbers outside 1..levelCount are dropped and repeats are kept. An order of 25 numbers
        // with 6 out of range leaves 19, below the minimum of 20, so the natural order wins.
        for (int32_t n : *levelData->LevelOrder)
            if (n >= 1 && n <= levelCount) result.Levels.push_back(natural[size_t(n - 1)]);
    }
    if (result.Levels.size() < MinimumOrderedLevels) result.Levels = std::move(natural);
    return result;
}

}  // namespace game
