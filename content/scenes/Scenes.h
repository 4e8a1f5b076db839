#pragma once
// The game's two scenes assembled in code, as an editor would have saved them: "Intro" (the
// service start-up) and "Game" (the game manager, camera and light). Registered with the current
// engine's scene manager, so each engine instance needs RegisterScenes() again.
#include <string_view>

namespace content {

struct SceneNames {
    static constexpr std::string_view Intro = "Intro";
    static constexpr std::string_view Game = "Game";
    // The level set whose files the "Game" scene's LevelInfo counts.
    static constexpr std::string_view LevelSet = "FoodLevels";
};

void RegisterScenes();

}  // namespace content
