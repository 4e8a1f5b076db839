#pragma once
// The pizza kind of food item. Owns its current model instance, the tomato layer and the pizza
// saver as child objects; they die with it (the model is replaced on every upgrade and bake).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/deferred/Routine.h"
#include "engine/scene/Template.h"
#include "game/runner/food/FoodBehaviour.h"

namespace engine {
class SkinnedMesh;
}

namespace game {

class PizzaSettings;

class PizzaBehaviour : public FoodBehaviour {
public:
    enum class CrustType : int32_t { Thick = 0, Thin = 1 };

    // Set on the object template.
    std::shared_ptr<const PizzaSettings> m_PizzaSettings;
    engine::TemplatePtr m_PizzaSaverPrefab;
    // The crust last applied; on the template, the crust a pizza placed opened starts with.
    CrustType m_CrustType = CrustType::Thick;

    CrustType Crust_Type() const { return m_CrustType; }
    // The crust door plays its collect sound only for a pizza that can take a crust.
    bool CrustSound() const { return m_DoughOpened && !m_HasCrust; }
    bool HasTomato() const { return m_HasTomato; }
    bool HasCrust() const { return m_HasCrust; }
    bool HasPizzaSaver() const { return m_HasPizzaSaver; }
    // The current model instance; null only when the settings had no record for it.
    engine::GameObject* PizzaModel() const { return m_PizzaTransform.Get(); }

    void LevelEndReached(engine::TriggerVolume& levelEnd) override;
    void GetOpened() override;
    void GetInitiallyOpened() override;
    void GoToTheTable(engine::Transform& target, float multiplier, int32_t index) override;
    void GetBaked() override;
    void UpdatePosition(glm::vec3 position, bool overrideLerp, float offset) override;
    void GetUpgraded(bool specificUpdate, FoodTier foodTier) override;
    void GoToEndPizzaBox(PizzaBoxBehaviour* box) override;
    void GetOpenedAtStart() override;

    void GetCrust(bool isThickCrust, bool immediateAction);

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::TriggerVolume& other) override;

private:
    static constexpr int kThickShape = 0;
    static constexpr int kThinShape = 1;
    static constexpr int kOpenedShape = 2;
    static constexpr float kOpenedWeight = 60.0f;
    static constexpr float kShapeSeconds = 0.1f;

    engine::Routine EarnMoneyAtTheTable(float multiplier);

    void OnTomato(engine::GameObject& other);
    void OnPizzaBox(engine::GameObject& other);
    void OnPizzaSaver();
    // Replaces the model by the record's for the current tier and bake count; false (logged)
    // when there is no such record, and the old model stays.
    bool SwapModel();
    // Adds to the price (only while not burnt) and tells the runner; `always` raises the money
    // event for an uncollected pizza too.
    void AddTopping(int32_t amount, bool always);

    engine::Ref<engine::GameObject> m_PizzaTransform;
    bool m_HasTomato = false;
    bool m_HasCrust = false;
    bool m_HasPizzaSaver = false;
};

}  // namespace game
