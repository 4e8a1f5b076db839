/*
 * Sells each item by passing GetSold the configured side and the door's world z.
 */
#include "game/runner/track/SellerDoor.h"

#include "engine/core/Transform.h"
#include "game/runner/food/FoodBehaviour.h"

namespace game {

void SellerDoor::ProcessDoor(FoodBehaviour& food) {
    food.GetSold(m_RightSide, GetTransform().GetPosition().z, false);
    Door::ProcessDoor(food);
}

}  // namespace game
