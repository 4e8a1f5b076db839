/*
 * Tests which topping steps of a model stay active after baking and burning. Each test builds a
 * model with a chosen number of child steps, calls the component directly and then looks at the
 * active flags in list order. Index 1 is the step shown when baked and index 2 the one shown when
 * burnt.
 */
#include "game/runner/food/PizzaToppings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using game::PizzaToppings;

namespace {

class PizzaToppingsTest : public testing_support::EngineTest {
protected:
    PizzaToppings* Make(int steps) {
        engine::GameObject* model = engine::GameObject::Create("Model");
        auto* toppings = model->AddComponent<PizzaToppings>();
        for (int i = 0; i < steps; ++i)
            toppings->m_ToppingSteps.emplace_back(
                engine::GameObject::Create("Step" + std::to_string(i), model));
        return toppings;
    }
    static std::vector<bool> Shown(const PizzaToppings& toppings) {
        std::vector<bool> shown;
        for (const auto& step : toppings.m_ToppingSteps) shown.push_back(step->IsActiveSelf());
        return shown;
    }
};

TEST_F(PizzaToppingsTest, BakingAndBurningShowOnlyTheirOwnStep) {
    PizzaToppings* toppings = Make(4);
    toppings->GetBaked();
    EXPECT_EQ(Shown(*toppings), (std::vector<bool>{false, true, false, false}));
    // Burning an already baked model has to switch step 1 off again as well as show step 2.
    toppings->Burn();
    EXPECT_EQ(Shown(*toppings), (std::vector<bool>{false, false, true, false}));
}

TEST_F(PizzaToppingsTest, AModelWithoutABurntStepIsReportedAndLeftAsItIs) {
    PizzaToppings* toppings = Make(2);
    // Two steps have indices 0 and 1, so index 2 is out of range, and neither step may be hidden
    // before that is noticed.
    toppings->Burn();
    EXPECT_EQ(Shown(*toppings), (std::vector<bool>{true, true}));
    EXPECT_TRUE(engine::Debug::Contains("has no step 2"));
}

TEST_F(PizzaToppingsTest, ADestroyedStepIsSkipped) {
    PizzaToppings* toppings = Make(3);
    engine::Destroy(toppings->m_ToppingSteps[0].Get());
    // The frame lets the destruction take effect; the entry stays in the list, but its reference
    // then tests false.
    Frames(1);
    toppings->GetBaked();
    EXPECT_FALSE(toppings->m_ToppingSteps[0]);
    EXPECT_TRUE(toppings->m_ToppingSteps[1]->IsActiveSelf());
    EXPECT_FALSE(toppings->m_ToppingSteps[2]->IsActiveSelf());
}

}  // namespace
