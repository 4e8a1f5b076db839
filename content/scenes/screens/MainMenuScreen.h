#pragma once
// The main menu and the play panel. Built under the game canvas by BuildGameScreens; the scene owns it.
#include <string_view>

namespace engine {
class GameObject;
}
namespace game {
class GuiManager;
}

namespace content {

struct MainMenuScreen {
    // Object names, for the scene's readers and its tests.
    static constexpr std::string_view MainPage = "MainPage";
    static constexpr std::string_view BistroPage = "BistroPage";
    static constexpr std::string_view TapToStartText = "TapToStartText";
    static constexpr std::string_view HoldMove = "HoldMove";
    static constexpr std::string_view HoldMoveHand = "HoldMoveHand";
    static constexpr std::string_view Unlockable = "Unlockable";
    static constexpr std::string_view FillBar = "FillBar";  // followed by 0 to 9
    static constexpr std::string_view Indicator = "Indicator";
    static constexpr std::string_view ExtraDoughButton = "ExtraDoughButton";
    static constexpr std::string_view OfflineEarningButton = "OfflineEarningButton";
    static constexpr std::string_view Price = "Price";
    static constexpr std::string_view PriceText = "PriceText";
    static constexpr std::string_view Video = "Video";
    static constexpr std::string_view CurrentLevel = "CurrentLevel";
    static constexpr std::string_view NextLevel = "NextLevel";
    static constexpr std::string_view Disabled = "Disabled";
    static constexpr std::string_view BistroButton = "BistroButton";
    static constexpr std::string_view BistroExitButton = "BistroExitButton";
    static constexpr std::string_view PlayLevelText = "PlayLevelText";
    static constexpr std::string_view ServePanel = "ServePanel";
    static constexpr std::string_view ServeButton = "ServeButton";

    // Upgrade prices while no menu-upgrade configuration arrives.
    static constexpr int ExtraDoughBasePrice = 100;
    static constexpr int ExtraDoughAdditionalPrice = 50;
    static constexpr int OfflineEarningBasePrice = 200;
    static constexpr int OfflineEarningAdditionalPrice = 100;

    // Builds the screen under `canvas` and hands its panels to `gui`.
    static void Build(engine::GameObject& canvas, game::GuiManager& gui);
};

}  // namespace content
