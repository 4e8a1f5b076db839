#pragma once
// The game-over panel; a component on its panel object under the game canvas, living with the scene.
// Issue 7 completes it (the pulsing restart hint); for now the screen manager only switches it.
#include "engine/core/Component.h"

namespace game {

class GameoverPanel : public engine::Component {
public:
    // Entering GameOver. The hint's pulse comes with the game-over screen.
    virtual void AnimateTapToRestart();
};

}  // namespace game
