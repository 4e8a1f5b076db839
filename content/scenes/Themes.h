#pragma once
// The "Game" scene's theme asset: one look per food kind. Each call makes fresh shared assets,
// owned by whoever keeps the returned pointer (the scene's GameManager).
#include <memory>

#include "game/core/ThemeSettings.h"

namespace content {

// Indexed by the food type: Pizza 0, Donut 1, Hotdog 2, Hamburger 3.
std::shared_ptr<game::ThemeSettings> MakeThemeSettings();

}  // namespace content
