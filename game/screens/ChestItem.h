#pragma once
// One chest look of the level-passed screens: a plain record held by value in LevelPassedPanel's
// Chests; the chest template it names is shared with every chest made from it.
#include <string>

#include "engine/scene/Template.h"

namespace game {

struct ChestItem {
    // Root carries a Chest.
    engine::TemplatePtr ChestPrefab;
    // The sprite shown in the progress bars.
    std::string ChestIcon;
};

}  // namespace game
