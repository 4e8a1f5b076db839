/*
 * Bakes the item first, then runs the base door's handling.
 */
#include "game/runner/track/BakerDoor.h"

#include "game/runner/food/FoodBehaviour.h"

namespace game {

void BakerDoor::ProcessDoor(FoodBehaviour& food) {
    food.GetBaked();
    Door::ProcessDoor(food);
}

}  // namespace game
