#pragma once
// The "Game" scene's screen interface as an editor would have laid it out: the 1080 x 1920 canvas
// with the screen manager, its panels, captions, coin counter and buttons. The scene owns it.
#include <string_view>

namespace game {
class GuiManager;
}

namespace content {

struct GameScreens {
    // Object names, for the scene's readers and its tests.
    static constexpr std::string_view Canvas = "Canvas";
    static constexpr std::string_view LevelText = "LevelText";
    static constexpr std::string_view CoinCounter = "CoinCounter";
    static constexpr std::string_view CoinIcon = "CoinIcon";
    static constexpr std::string_view CoinText = "CoinText";
    static constexpr std::string_view FlyingCoin = "FlyingCoin";
    static constexpr std::string_view MainMenuPanel = "MainMenuPanel";
    static constexpr std::string_view TapToStart = "TapToStart";
    static constexpr std::string_view ShopButton = "ShopButton";
    static constexpr std::string_view PlayPanel = "PlayPanel";
    static constexpr std::string_view LevelPassedPanel = "LevelPassedPanel";
    static constexpr std::string_view GameoverPanel = "GameoverPanel";
    static constexpr std::string_view TapToRestartButton = "TapToRestartButton";
    static constexpr std::string_view SettingsButton = "SettingsButton";
    static constexpr std::string_view RestartButton = "RestartButton";
    static constexpr std::string_view OfflineEarningPanel = "OfflineEarningPanel";
    static constexpr std::string_view ShopPanel = "ShopPanel";
    static constexpr std::string_view ShopExitButton = "ExitButton";
    static constexpr std::string_view SettingsPanel = "SettingsPanel";
    static constexpr std::string_view SettingsCloseButton = "CloseButton";
    static constexpr std::string_view BistroPopup = "BistroPopup";
    static constexpr std::string_view FpsButton = "FpsButton";
    static constexpr std::string_view FpsText = "FpsText";
};

// Builds the canvas into the active scene and returns its screen manager. Build it before the
// runner: its first-frame load of the stored balance must come before the runner's starting money
// adds to it. The game manager must be in the scene by then: the screen manager subscribes to it.
game::GuiManager* BuildGameScreens();

}  // namespace content
