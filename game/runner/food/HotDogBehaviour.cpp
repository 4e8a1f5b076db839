/*
 * Fits the shared sauced-food flow to the hot dog, with its own opening sound, sauce templates
 * chosen by tier and a second set of sauces. Sauces put on at tier Dough move to a separate list
 * on the first upgrade, and CollectSauces returns those together with the current ones.
 */
#include "game/runner/food/HotDogBehaviour.h"

#include "game/runner/food/HotDogSettings.h"
#include "game/runner/track/SprinklerBehaviour.h"
#include "game/services/AudioManager.h"

namespace game {

const FoodKindBehaviour::Record* HotDogBehaviour::FindRecord(FoodTier tier, bool /*withHole*/,
                                                             int32_t bakeCount) const {
    return m_HotDogSettings ? m_HotDogSettings->GetHotDog(tier, bakeCount) : nullptr;
}

void HotDogBehaviour::GetOpened() {
    // In place of the regular dough sound, which the base leaves out for the hot dog.
    if (!m_DoughOpened)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayHotdogOpenerSound();
    SaucedFoodBehaviour::GetOpened();
}

const engine::TemplatePtr& HotDogBehaviour::SaucePrefab(const SprinklerBehaviour& sprinkler) const {
    return m_FoodTier == FoodTier::Dough ? sprinkler.DoughVersionPrefab() : sprinkler.Prefab();
}

void HotDogBehaviour::CollectSauces(std::vector<engine::GameObject*>& out) const {
    SaucedFoodBehaviour::CollectSauces(out);
    if (m_OldSauces)
        for (const auto& sauce : *m_OldSauces)
            if (engine::GameObject* object = sauce.Get()) out.push_back(object);
}

void HotDogBehaviour::OnUpgrading(bool /*specificUpdate*/) {
    // m_FoodTier still holds the old tier here, so this passes only when leaving Dough. Just the
    // references move; the sauce objects are not destroyed.
    if (m_FoodTier != FoodTier::Dough) return;
    m_OldSauces.emplace();
    for (engine::Ref<engine::GameObject>* sauce : {&m_KetchupTransform, &m_MustardTransform}) {
        if (*sauce) m_OldSauces->push_back(*sauce);
        sauce->Reset();
    }
    m_HasKetchup = false;
    m_HasMustard = false;
}

}  // namespace game
