#include "game/shop/ShopManager.h"

#include "engine/core/Statics.h"

namespace game {
namespace {

engine::Ref<ShopManager>& InstanceSlot() {
    static engine::Ref<ShopManager> instance;
    return instance;
}

const engine::StaticReset s_reset{"game.ShopManager", [] { InstanceSlot().Reset(); }};

}  // namespace

ShopManager* ShopManager::Instance() {
    return InstanceSlot().Get();
}

void ShopManager::Awake() {
    InstanceSlot() = this;
}

void ShopManager::OnDestroy() {
    if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

}  // namespace game
