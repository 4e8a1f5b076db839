#pragma once
// Scene data asset describing a level set; shared (std::shared_ptr) by the scene that sets it on
// the GameManager, read-only at run time.
#include <cstdint>

namespace game {

struct LevelInfo {
    // Number of level templates in a level set.
    int32_t LevelCount = 0;
    // Editor time stamp of the last change; the game never reads it.
    uint64_t LastUpdated = 0;
};

}  // namespace game
