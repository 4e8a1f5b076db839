#pragma once
// Boots the game's content in a test's engine and steps it to the main menu with its first level.
#include "content/Boot.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"

namespace testing_support {

// The game manager once it holds a level; null when boot fails or no level comes within
// `maxFrames` frames of 1/60 s.
inline game::GameManager* BootToFirstLevel(engine::Engine& engine, const content::BootOptions& options = {},
                                           int maxFrames = 20) {
    if (!content::Boot(options)) return nullptr;
    game::GameManager* manager = nullptr;
    for (int i = 0; i < maxFrames && !(manager && manager->CurrentLevel); ++i) {
        engine.Step(1.0f / 60.0f);
        manager = game::GameManager::Instance();
    }
    return manager && manager->CurrentLevel ? manager : nullptr;
}

}  // namespace testing_support
