#pragma once
// A gate that bakes every item passing through it: the first bake cooks, later ones burn. A
// scene component of the level object.
#include "game/runner/track/Door.h"

namespace game {

class BakerDoor : public Door {
public:
    using Door::ProcessDoor;

    void ProcessDoor(FoodBehaviour& food) override;
};

}  // namespace game
