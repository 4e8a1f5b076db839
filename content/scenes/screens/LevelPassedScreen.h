#pragma once
// The level-passed screen: the main view (title, claim bar, chest or next-food progress), the
// chest popup and the chest-opening view with its chest stage. Built under the game canvas by
// BuildGameScreens; the scene owns it.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}
namespace game {
class GuiManager;
}

namespace content {

struct LevelPassedScreen {
    // Object names, for the scene's readers and its tests.
    static constexpr std::string_view Title = "LevelCompletedText";
    static constexpr std::string_view MainView = "MainView";
    static constexpr std::string_view ChestBar = "ChestProgress";
    static constexpr std::string_view ChestGlow = "ChestGlow";
    static constexpr std::string_view NextFood = "NextFood";
    static constexpr std::string_view ClaimBar = "ClaimBar";
    static constexpr std::string_view Dial = "Dial";
    static constexpr std::string_view Arrow = "Arrow";
    static constexpr std::string_view MultipliedText = "MultipliedText";
    static constexpr std::string_view ClaimButton = "ClaimButton";
    static constexpr std::string_view GetButton = "GetButton";
    static constexpr std::string_view TapToNextLevel = "TapToNextLevelButton";
    static constexpr std::string_view ChestPopup = "ChestPopup";
    static constexpr std::string_view ChestView = "ChestView";
    static constexpr std::string_view ChestImage = "ChestImage";
    static constexpr std::string_view ChestViewBar = "ChestViewProgress";
    static constexpr std::string_view OpenButton = "OpenButton";
    static constexpr std::string_view LoseItButton = "LoseItButton";
    static constexpr std::string_view EquipButton = "EquipButton";
    static constexpr std::string_view NextButton = "NextButton";
    static constexpr std::string_view ChestStage = "ChestStage";
    static constexpr std::string_view ChestParent = "ChestParent";

    // The dial: zone k lies between ZoneDegrees[k] and ZoneDegrees[k + 1].
    static constexpr std::array<float, 6> ZoneDegrees{-65.0f, -39.0f, -13.0f, 13.0f, 39.0f, 65.0f};
    static constexpr std::array<int32_t, 5> Multipliers{2, 3, 5, 3, 2};
    static constexpr float SweepSpeed = 110.0f;
    // Where the title sits when no next-food display shares the top of the screen.
    static constexpr float TitleYWithoutFood = -520.0f;

    // Builds the screen under `canvas` and hands its panels to `gui`.
    static void Build(engine::GameObject& canvas, game::GuiManager& gui);
};

}  // namespace content
