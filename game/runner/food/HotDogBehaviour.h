#pragma once
// The hot dog kind of food item. Owns its model, sauces (the ones kept from before its first
// upgrade too) and flag as child objects; they die with it.
#include <memory>
#include <optional>
#include <vector>

#include "game/runner/food/SaucedFoodBehaviour.h"

namespace game {

class HotDogSettings;

class HotDogBehaviour : public SaucedFoodBehaviour {
public:
    HotDogBehaviour() : SaucedFoodBehaviour(FoodType::Hotdog) {}

    // Set on the object template.
    std::shared_ptr<const HotDogSettings> m_HotDogSettings;

    // The sauces it had at tier Dough; absent until the first upgrade.
    const std::optional<std::vector<engine::Ref<engine::GameObject>>>& OldSauces() const {
        return m_OldSauces;
    }

    void GetOpened() override;

protected:
    const Record* FindRecord(FoodTier tier, bool withHole, int32_t bakeCount) const override;
    bool HasSettings() const override { return m_HotDogSettings != nullptr; }
    // The dough version while at tier Dough.
    const engine::TemplatePtr& SaucePrefab(const SprinklerBehaviour& sprinkler) const override;
    void CollectSauces(std::vector<engine::GameObject*>& out) const override;
    // Leaving Dough keeps the sauces on the item and frees the sprinklers for new ones.
    void OnUpgrading(bool specificUpdate) override;

private:
    std::optional<std::vector<engine::Ref<engine::GameObject>>> m_OldSauces;
};

}  // namespace game
