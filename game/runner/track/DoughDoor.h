#pragma once
// A gate that does nothing to what passes through it; it stands in the levels for its look. A
// scene component of the level object.
#include "game/runner/track/Door.h"

namespace game {

class DoughDoor : public Door {};

}  // namespace game
