#pragma once
// Shared base of the hamburger, hot dog and donut, the kinds built like the pizza. Lives on the
// item's object; owns its current model instance as a child object, replaced on every upgrade and
// bake, and dies with it.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/deferred/Routine.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaSettings.h"

namespace engine {
class SkinnedMesh;
}

namespace game {

class FoodKindBehaviour : public FoodBehaviour {
public:
    // Every kind's settings record has the pizza record's four fields.
    using Record = PizzaSettings::Pizza;

    // The current model instance; null only when the settings had no record for it.
    engine::GameObject* Model() const { return m_Model.Get(); }

    void LevelEndReached(engine::TriggerVolume& levelEnd) override;
    void GetOpened() override;
    void GoToTheTable(engine::Transform& target, float multiplier, int32_t index) override;
    void GetBaked() override;
    void UpdatePosition(glm::vec3 position, bool overrideLerp, float offset) final;
    void GetUpgraded(bool specificUpdate, FoodTier foodTier) override;
    void GoToEndPizzaBox(PizzaBoxBehaviour* box) override;

protected:
    static constexpr int kOpenedShape = 0;
    static constexpr float kOpenedWeight = 100.0f;
    static constexpr float kOpenSeconds = 0.1f;

    explicit FoodKindBehaviour(FoodType kind) : m_Kind(kind) { m_FollowsAsKind = true; }

    // The kind's settings record; `withHole` only matters to the donut. Null when there is none
    // (the settings log it) or no settings at all.
    virtual const Record* FindRecord(FoodTier tier, bool withHole, int32_t bakeCount) const = 0;
    virtual bool HasSettings() const = 0;
    // Hamburger and hot dog take an upgrade only once opened.
    virtual bool UpgradeNeedsOpening() const { return true; }
    // An upgrade is certain; the tier and the model have not changed yet.
    virtual void OnUpgrading(bool /*specificUpdate*/) {}
    // After a bake has swapped the model.
    virtual void OnBaked() {}
    // The opening tween has ended.
    virtual void OnOpeningDone() {}
    // The kind's own track volumes; only collected items get here.
    virtual void OnKindTrigger(engine::GameObject& /*other*/) {}

    void Awake() override;
    void OnTriggerEnter(engine::TriggerVolume& other) override;

    // "Hamburger 'Item 3'", for log lines.
    std::string Describe() const;
    // Replaces the model by the record's, in the template's world rotation; false (logged) when
    // the record has no model, and the old one stays.
    bool SwapModel(const Record* record);
    // The first deformable mesh of the current model.
    engine::SkinnedMesh* ModelMesh() const;
    // Price and money move together.
    void AddPrice(int32_t amount);

    // Depth first from `root`, skipping objects on their way out (a model replaced this frame).
    template <class T>
    static T* FindLive(engine::GameObject& root) {
        if (root.IsDestroyRequested()) return nullptr;
        if (T* found = root.GetComponent<T>()) return found;
        for (size_t i = 0; i < root.GetChildCount(); ++i)
            if (T* found = FindLive<T>(*root.GetChild(i))) return found;
        return nullptr;
    }
    template <class T>
    static void CollectLive(engine::GameObject& root, std::vector<T*>& out) {
        if (root.IsDestroyRequested()) return;
        root.GetComponents<T>(out);
        for (size_t i = 0; i < root.GetChildCount(); ++i) CollectLive<T>(*root.GetChild(i), out);
    }

private:
    engine::Routine EarnMoneyAtTheTable(float multiplier);
    void OnPoliceHand(engine::GameObject& hand);
    void OnPizzaBox(engine::GameObject& other);

    FoodType m_Kind;
    engine::Ref<engine::GameObject> m_Model;
};

}  // namespace game
