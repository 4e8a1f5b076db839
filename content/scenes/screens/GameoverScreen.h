#pragma once
// The game-over screen. Built under the game canvas by BuildGameScreens; the scene owns it.
#include <string_view>

namespace engine {
class GameObject;
}
namespace game {
class GuiManager;
}

namespace content {

struct GameoverScreen {
    // Builds the screen under `canvas` and hands its panels to `gui`.
    static void Build(engine::GameObject& canvas, game::GuiManager& gui);
};

}  // namespace content
