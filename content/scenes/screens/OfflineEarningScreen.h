#pragma once
// The offline-earnings pop-up. Built under the game canvas by BuildGameScreens; the scene owns it.
#include <string_view>

namespace engine {
class GameObject;
}
namespace game {
class GuiManager;
}

namespace content {

struct OfflineEarningScreen {
    // Object names inside the panel, for the scene's tests.
    static constexpr std::string_view RewardText = "RewardText";
    static constexpr std::string_view ClaimButton = "ClaimButton";
    static constexpr std::string_view DisabledImage = "DisabledImage";
    static constexpr std::string_view TakeButton = "TakeButton";

    // Builds the screen under `canvas` and hands its panels to `gui`.
    static void Build(engine::GameObject& canvas, game::GuiManager& gui);
};

}  // namespace content
