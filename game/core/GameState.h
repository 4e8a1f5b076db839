#pragma once
// The states of the game's state machine; a plain value shared by the game manager and the screens.
namespace game {

enum class GameState { MainMenu = 0, Loading = 1, Playing = 2, LevelPassed = 3, GameOver = 4 };

// The state's name as written in code ("MainMenu"); "Unknown" for a value outside the enumeration.
constexpr const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::MainMenu:
            return "MainMenu";
        case GameState::Loading:
            return "Loading";
        case GameState::Playing:
            return "Playing";
        case GameState::LevelPassed:
            return "LevelPassed";
        case GameState::GameOver:
            return "GameOver";
    }
    return "Unknown";
}

}  // namespace game
