/*
 * Fills one grid cell from a catalogue item, switches its images to match the item's state and
 * passes a click on to the shop panel. Load keeps the shared item and ends in Refresh, which reads
 * the state from that item again. A later change of ownership or equipment therefore needs only
 * another Refresh.
 */
#include "game/screens/ShopPanelElement.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopPanel.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}

}  // namespace

void ShopPanelElement::Load(const ShopItemPtr& item) {
    ShopItem = item;
    if (!item) return;
    if (engine::Image* icon = Item.Get()) {
        icon->SetSprite(item->Icon);
        icon->SetColor(item->Color);
    }
    if (engine::Image* preview = Preview.Get()) preview->SetSprite(item->Icon);
    if (engine::Text* text = BonusText.Get()) text->SetText(engine::Format("{0}%", item->BonusPercentage));
    SetEnableBorder(false);
    Refresh();
}

void ShopPanelElement::Refresh() {
    const game::ShopItem* item = ShopItem.get();
    if (!item) return;
    // Of Item, Preview and Qm exactly one is shown. Ownership wins over visibility, so an owned
    // item with IsVisible false still shows its coloured icon.
    Show(Item, item->IsOwned);
    Show(Preview, !item->IsOwned && item->IsVisible);
    Show(Qm, !item->IsOwned && !item->IsVisible);
    Show(Selected, item->IsEquipped);
    Show(BonusShape, item->BonusPercentage > 0 && (item->IsOwned || item->IsVisible));
}

void ShopPanelElement::SetEnableBorder(bool on) {
    Show(Border, on);
}

void ShopPanelElement::ItemClick() {
    ShopPanel* panel = GetGameObject().GetComponentInParent<ShopPanel>();
    if (!panel)
        if (GuiManager* gui = GuiManager::Instance()) panel = gui->ShopPanel.Get();
    if (panel) panel->ItemSelected(ShopItem);
}

}  // namespace game
