#pragma once
// How the preview stand looks for one slot and where its model goes. A plain record kept by the
// shop manager; the scene owns the parent node and the materials are shared assets.
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/shop/ShopItemCategory.h"

namespace game {

struct PlatformCategoryStyle {
    ShopItemCategory Category = ShopItemCategory::Pizza;
    int32_t Tier = 0;
    engine::Ref<engine::GameObject> Parent;
    // Each optional: a missing one leaves its surface as it is.
    std::shared_ptr<engine::Material> StandMaterial;
    std::shared_ptr<engine::Material> BGMaterial;
    std::shared_ptr<engine::Material> PatternMaterial;
};

}  // namespace game
