#pragma once
// Base of every gate across the track; a scene component of the level object, dying with it.
// Doors keep no per-item memory: items and the runner remember which doors they took.
#include "engine/core/Component.h"

namespace game {

class FoodBehaviour;
class PlayerBehaviour;

class Door : public engine::Component {
public:
    // An item (collected or not) asks the door to act on it; it calls at most once per door.
    virtual void ProcessDoor(FoodBehaviour& food);
    // The runner passes the door; it calls once per door.
    virtual void ProcessDoor(PlayerBehaviour& player);
};

}  // namespace game
