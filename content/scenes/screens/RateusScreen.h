#pragma once
// The rating prompt. Built under the game canvas by BuildGameScreens; the scene owns it.
#include <array>
#include <string_view>

namespace engine {
class GameObject;
}
namespace game {
class GuiManager;
}

namespace content {

struct RateusScreen {
    // Object names, for the scene's tests. Stars are named lowest rating first.
    static constexpr std::string_view RateusPanel = "RateusPanel";
    static constexpr std::array<std::string_view, 5> Stars{"Star1", "Star2", "Star3", "Star4", "Star5"};
    static constexpr std::string_view SubmitButton = "SubmitButton";
    static constexpr std::string_view LaterButton = "LaterButton";
    static constexpr std::string_view ThankyouText = "ThankyouText";
    static constexpr std::string_view EnjoyingText = "EnjoyingText";
    static constexpr std::string_view RateText = "RateText";
    static constexpr std::string_view PressedSprite = "StarFull";
    static constexpr std::string_view UnpressedSprite = "StarEmpty";

    // Builds the prompt under `canvas` and hands it to `gui`.
    static void Build(engine::GameObject& canvas, game::GuiManager& gui);
};

}  // namespace content
