#pragma once
// A gate that gives pizzas a thick or thin crust; other food kinds pass untouched. A scene
// component of the level object.
#include "game/runner/track/Door.h"

namespace game {

class CrustDoor : public Door {
public:
    using Door::ProcessDoor;

    // Set in the editor: thick crust when true, thin when false.
    bool m_IsThickCrust = false;

    void ProcessDoor(FoodBehaviour& food) override;
};

}  // namespace game
