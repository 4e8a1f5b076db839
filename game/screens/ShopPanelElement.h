#pragma once
// One cell of the shop grid: a component on a cell made from the grid's cell template, destroyed
// with its page. It shows one shared catalogue item.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopItem.h"

namespace game {

class ShopPanelElement : public engine::Component {
public:
    // Set on the template.
    engine::Ref<engine::Image> Selected;    // equipped mark
    engine::Ref<engine::Image> Item;        // the icon in colour, for an owned item
    engine::Ref<engine::Image> Preview;     // the icon of a visible unowned item
    engine::Ref<engine::Image> Qm;          // question mark of a hidden unowned item
    engine::Ref<engine::Image> BonusShape;  // bonus badge
    engine::Ref<engine::Image> Border;      // selection frame
    engine::Ref<engine::Text> BonusText;
    // The item shown.
    ShopItemPtr ShopItem;

    void Load(const ShopItemPtr& item);
    // The visibility rules again, for changed ownership or equipment.
    void Refresh();
    void SetEnableBorder(bool on);
    // Passes the item to the shop panel.
    void ItemClick();
};

}  // namespace game
