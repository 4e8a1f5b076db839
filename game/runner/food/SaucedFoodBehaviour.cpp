/*
 * Handles ketchup, mustard and the flag for the food kinds that take them. OnKindTrigger sorts
 * contacts by tag into OnSprinkler or OnFlagMachine, which attach a new child object at most once
 * per topping and raise the price. OnBaked later burns what has been attached, finding the sauces
 * through the virtual CollectSauces, so a kind with further sauce objects has to add them there.
 */
#include "game/runner/food/SaucedFoodBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/runner/food/TomatoAdjuster.h"
#include "game/runner/track/FlagMachineBehaviour.h"
#include "game/runner/track/SprinklerBehaviour.h"
#include "game/services/AudioManager.h"
#include "game/services/VibrationManager.h"

namespace game {

// The default takes the sprinkler's own template; an override can pick another without changing
// OnSprinkler.
const engine::TemplatePtr& SaucedFoodBehaviour::SaucePrefab(const SprinklerBehaviour& sprinkler) const {
    return sprinkler.Prefab();
}

void SaucedFoodBehaviour::CollectSauces(std::vector<engine::GameObject*>& out) const {
    for (const auto* sauce : {&m_KetchupTransform, &m_MustardTransform})
        if (engine::GameObject* object = sauce->Get()) out.push_back(object);
}

void SaucedFoodBehaviour::OnKindTrigger(engine::GameObject& other) {
    if (other.CompareTag("Sprinkler"))
        OnSprinkler(other);
    else if (other.CompareTag("FlagMachine"))
        OnFlagMachine(other);
}

void SaucedFoodBehaviour::OnSprinkler(engine::GameObject& other) {
    if (!m_DoughOpened) return;
    const SprinklerBehaviour* sprinkler = other.GetComponent<SprinklerBehaviour>();
    if (!sprinkler) return;
    const bool mustard = sprinkler->Type() == SprinklerBehaviour::SprinklerType::Mustard;
    // A reference, so the check here and the write below reach the same member for either sauce.
    // Any sprinkler type but Mustard counts as ketchup.
    bool& hasSauce = mustard ? m_HasMustard : m_HasKetchup;
    if (hasSauce) return;
    const engine::TemplatePtr& prefab = SaucePrefab(*sprinkler);
    if (!prefab || !prefab->IsValid()) {
        engine::Debug::LogError("SprinklerBehaviour '" + other.GetName() + "' has no sauce template for " +
                                Describe());
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySprinklerSound();
    // Set only once the template has proved valid, so a sprinkler without one leaves the item free
    // to take this sauce from a later one.
    hasSauce = true;
    (mustard ? m_MustardTransform : m_KetchupTransform) = engine::Instantiate(*prefab, &GetGameObject());
    // Sauce pays even on a burnt item.
    AddPrice(1);
    VibrationManager::Instance()->HapticTomato();
}

void SaucedFoodBehaviour::OnFlagMachine(engine::GameObject& other) {
    if (m_HasFlag) return;
    m_HasFlag = true;
    FlagMachineBehaviour* machine = other.GetComponent<FlagMachineBehaviour>();
    if (!machine) return;
    const engine::TemplatePtr flag = machine->GetFlagPrefab();
    if (!flag || !flag->IsValid()) {
        engine::Debug::LogError("FlagMachineBehaviour '" + other.GetName() + "' handed " + Describe() +
                                " no flag");
        return;
    }
    m_Flag = engine::Instantiate(*flag, &GetGameObject());
    // Unlike sauce, a flag pays only up to the first bake: 2 at a count of 0 or 1, nothing from 2
    // on, though the flag is still attached.
    if (m_BakedCount <= 1) AddPrice(2);
    VibrationManager::Instance()->HapticPizzaSaver();
}

void SaucedFoodBehaviour::OnBaked() {
    // Equality keeps the burn to a count of two; a third bake does not repeat it.
    if (m_BakedCount == 2) BurnSauces();
}

void SaucedFoodBehaviour::BurnSauces() {
    std::vector<TomatoAdjuster*> adjusters;
    CollectLive(GetGameObject(), adjusters);
    for (TomatoAdjuster* adjuster : adjusters) adjuster->Burn();

    std::vector<engine::GameObject*> sauces;
    CollectSauces(sauces);
    for (engine::GameObject* sauce : sauces) {
        engine::Renderer* renderer = FindLive<engine::Renderer>(*sauce);
        if (!renderer) continue;
        if (!m_BurntSauceMaterial) {
            engine::Debug::LogError(Describe() + " has no burnt sauce material");
            // All sauces share this one material, so the rest would fail too; leaving here logs
            // the error once.
            return;
        }
        renderer->SetSharedMaterial(m_BurntSauceMaterial, 0);
    }
}

}  // namespace game
