#pragma once
// The in-level panel; a component on its panel object under the game canvas, living with the scene.
// Issue 7 completes it (level caption, serve control); for now the screen manager only switches it.
#include "engine/core/Component.h"

namespace game {

class PlayPanel : public engine::Component {
public:
    // Entering Playing. The level caption comes with the play screen.
    virtual void UpdatePanel();
};

}  // namespace game
