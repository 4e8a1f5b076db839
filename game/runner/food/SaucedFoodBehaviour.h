#pragma once
// Shared base of the hamburger and the hot dog: the kinds that take ketchup, mustard and a flag.
// The sauce and flag objects are children of the item and die with it.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "game/runner/food/FoodKindBehaviour.h"

namespace engine {
class Material;
}

namespace game {

class SprinklerBehaviour;

class SaucedFoodBehaviour : public FoodKindBehaviour {
public:
    // Set on the object template: what the sauces turn to at the second bake.
    std::shared_ptr<engine::Material> m_BurntSauceMaterial;

    bool HasKetchup() const { return m_HasKetchup; }
    bool HasMustard() const { return m_HasMustard; }
    bool HasFlag() const { return m_HasFlag; }
    // The current sauce and flag objects, null when absent.
    engine::GameObject* Ketchup() const { return m_KetchupTransform.Get(); }
    engine::GameObject* Mustard() const { return m_MustardTransform.Get(); }
    engine::GameObject* Flag() const { return m_Flag.Get(); }

protected:
    using FoodKindBehaviour::FoodKindBehaviour;

    // The sauce template this kind takes from `sprinkler`.
    virtual const engine::TemplatePtr& SaucePrefab(const SprinklerBehaviour& sprinkler) const;
    // Every sauce object that burns at the second bake.
    virtual void CollectSauces(std::vector<engine::GameObject*>& out) const;

    void OnKindTrigger(engine::GameObject& other) override;
    void OnBaked() override;

    engine::Ref<engine::GameObject> m_KetchupTransform;
    engine::Ref<engine::GameObject> m_MustardTransform;
    bool m_HasKetchup = false;
    bool m_HasMustard = false;
    bool m_HasFlag = false;
    engine::Ref<engine::GameObject> m_Flag;

private:
    void OnSprinkler(engine::GameObject& other);
    void OnFlagMachine(engine::GameObject& other);
    void BurnSauces();
};

}  // namespace game
