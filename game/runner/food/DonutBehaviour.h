#pragma once
// The donut kind of food item. Owns its model, fruit and paper as child objects; they die with it
// (the model is replaced on every upgrade and bake, and by the with-hole one once opened).
#include <memory>

#include "engine/core/Ref.h"
#include "game/runner/food/FoodKindBehaviour.h"

namespace game {

class DonutSettings;

class DonutBehaviour : public FoodKindBehaviour {
public:
    DonutBehaviour() : FoodKindBehaviour(FoodType::Donut) {}

    // Set on the object template.
    std::shared_ptr<const DonutSettings> m_DonutSettings;

    bool HasFruit() const { return m_HasFruit; }
    bool HasPaper() const { return m_HasPaper; }
    // The fruit on top, null when there is none.
    engine::GameObject* Fruit() const { return m_Fruit.Get(); }

    void GetOpened() override;

protected:
    const Record* FindRecord(FoodTier tier, bool withHole, int32_t bakeCount) const override;
    bool HasSettings() const override { return m_DonutSettings != nullptr; }
    // A donut takes upgrades closed as well.
    bool UpgradeNeedsOpening() const override { return false; }
    // The sprinkle doors sound like sprinklers.
    void OnUpgrading(bool specificUpdate) override;
    // Swaps in the with-hole model, fully open.
    void OnOpeningDone() override;
    void OnKindTrigger(engine::GameObject& other) override;

private:
    static constexpr float kFruitOnClosed = 0.1f;
    static constexpr float kFruitOnOpened = 0.05f;
    static constexpr float kPaperSeconds = 0.25f;

    void OnFruitMachine(engine::GameObject& other);
    void OnPaperMachine(engine::GameObject& other);
    void PlaceFruit();

    bool m_HasFruit = false;
    bool m_HasPaper = false;
    engine::Ref<engine::GameObject> m_Fruit;
};

}  // namespace game
