/*
 * Flags on the shop manager while the pointer holds the drag area, and turns the manager's rotator
 * object by the horizontal drag. With no manager, or no rotator for a drag, the event is ignored.
 */
#include "game/screens/ShopDummyRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "game/shop/ShopManager.h"

namespace game {

void ShopDummyRotator::OnPointerDown(const engine::PointerEventData& /*data*/) {
    if (ShopManager* shop = ShopManager::Instance()) shop->MouseDownOnDummyArea = true;
}

void ShopDummyRotator::OnPointerUp(const engine::PointerEventData& /*data*/) {
    if (ShopManager* shop = ShopManager::Instance()) shop->MouseDownOnDummyArea = false;
}

void ShopDummyRotator::OnDrag(const engine::PointerEventData& data) {
    ShopManager* shop = ShopManager::Instance();
    engine::GameObject* rotator = shop ? shop->RotatorParent.Get() : nullptr;
    if (!rotator) return;
    engine::Transform& t = rotator->GetTransform();
    const float degrees = kDegreesPerPixel * data.delta.x;
    // Multiplying on the right turns the object about its own vertical axis: 100 pixels give -50
    // degrees.
    t.SetLocalRotation(t.GetLocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

}  // namespace game
