#pragma once
// The shop screen; a component on its panel object under the game canvas, living with the scene.
// Issue 8 completes it (tabs, paged grid, offers, analytics); for now it only shows and hides.
#include "engine/core/Component.h"

namespace game {

class ShopPanel : public engine::Component {
public:
    virtual void Open();
    virtual void Close();
};

}  // namespace game
