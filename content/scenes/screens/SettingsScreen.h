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
    // Builds the screen under `canvas` and hands its panels to `gui`.
    static void Build(engine::GameObject& canvas, game::GuiManager& gui);
};

}  // namespace content
