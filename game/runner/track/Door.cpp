#include "game/runner/track/Door.h"

namespace game {

void Door::ProcessDoor(FoodBehaviour& /*food*/) {}

void Door::ProcessDoor(PlayerBehaviour& /*player*/) {}

}  // namespace game
