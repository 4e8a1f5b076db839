#pragma once
// The level-passed panel; a component on its panel object under the game canvas, living with the scene.
// Issue 7 completes it (chest progress, chest opening, next-food popup); for now a landed reward ends it.
#include "engine/core/Component.h"

namespace game {

class LevelPassedPanel : public engine::Component {
public:
    // Entering LevelPassed. The progress displays come with the level-passed screen.
    virtual void UpdatePanel();
    // The current view is done: with no chest or popup view yet, the game moves on to the next level.
    virtual void ProgressPanel();
};

}  // namespace game
