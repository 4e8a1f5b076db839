#pragma once
// A gate that sells every item passing through it: the item is paid for and slides off to one
// side. A scene component of the level object.
#include "game/runner/track/Door.h"

namespace game {

class SellerDoor : public Door {
public:
    using Door::ProcessDoor;

    // Set in the editor: sold items slide off towards +x when true, towards -x when false.
    bool m_RightSide = false;

    void ProcessDoor(FoodBehaviour& food) override;
};

}  // namespace game
