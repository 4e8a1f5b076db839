#pragma once
// The main-menu panel; a component on its panel object under the game canvas, living with the scene.
// Issue 7 completes it (start hint, menu upgrades, next-food progress); for now the screen manager only
// switches it.
#include "engine/core/Component.h"

namespace game {

class MainMenuPanel : public engine::Component {
public:
    // Entering MainMenu. The start hint's animation comes with the menu screen.
    virtual void AnimateStart();
};

}  // namespace game
