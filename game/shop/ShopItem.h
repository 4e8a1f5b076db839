#pragma once
// One catalogue entry. Items are shared (ShopItemPtr) between the catalogue, the shop screen and
// the game manager's last gift; the run-time flags IsOwned and IsEquipped are the catalogue's.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Template.h"
#include "game/shop/ShopItemCategory.h"

namespace game {

struct ShopItem {
    std::string UniqueName;
    std::string Title;
    int32_t BonusPercentage = 0;
    std::string Icon;  // sprite name
    ShopItemCategory ItemCategory = ShopItemCategory::Pizza;
    bool InitiallyOwned = false;
    // An unowned item can be selected and previewed only when true.
    bool IsVisible = true;
    engine::TemplatePtr PreviewPrefab;
    bool IsOwned = false;
    bool IsEquipped = false;
    // The food tier the skin applies to (an entry number of the food settings arrays).
    int32_t Tier = 0;
    // Applied only by donut skins of tier 1.
    glm::vec4 SprinkleColor{1.0f};
    engine::TemplatePtr UncookedPrefab;
    engine::TemplatePtr CookedPrefab;
    engine::TemplatePtr BurntPrefab;
    engine::TemplatePtr UncookedFilledPrefab;
    engine::TemplatePtr CookedFilledPrefab;
    engine::TemplatePtr BurntFilledPrefab;
    engine::TemplatePtr UncookedHolePrefab;
    engine::TemplatePtr CookedHolePrefab;
    engine::TemplatePtr BurntHolePrefab;
    engine::TemplatePtr HandPrefab;
    engine::TemplatePtr ShovelPrefab;
    // Tint of the icon in the shop.
    glm::vec4 Color{1.0f};
};

// Null stands for "no item".
using ShopItemPtr = std::shared_ptr<ShopItem>;

}  // namespace game
