#pragma once
// The settings pop-up. Built under the game canvas by BuildGameScreens; the scene owns it.
#include <string_view>

namespace engine {
class GameObject;
}
namespace game {
class GuiManager;
}

namespace content {

struct SettingsScreen {
    // Object names inside the panel, for the scene's tests.
    static constexpr std::string_view SettingsContainer = "SettingsContainer";
    static constexpr std::string_view SoundButton = "SoundButton";
    static constexpr std::string_view VibrationButton = "VibrationButton";
    static constexpr std::string_view PrivacyButton = "PrivacyButton";
    static constexpr std::string_view OnSprite = "SwitchOn";
    static constexpr std::string_view OffSprite = "SwitchOff";

    // Builds the screen under `canvas` and hands its panels to `gui`.
    static void Build(engine::GameObject& canvas, game::GuiManager& gui);
};

}  // namespace content
