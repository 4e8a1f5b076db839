/*
 * Checks how a donut changes its model, price and attachments as it meets the machines on the
 * track. Opening goes through two stages, a tween on the closed model and then a swap to a model
 * with a hole, and later upgrades and bakes must stay with the hole models. Fruit and paper are
 * added once each and pay only on a donut that is not burnt. The Pass helpers run a machine to its
 * end, while the tests that look at a half-finished tween place the volume themselves and step the
 * time in small parts. Recorded money, sounds and haptics are cleared before a step whose feedback
 * is counted.
 */
#include "game/runner/food/DonutBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMesh.h"
#include "game/runner/food/FoodKindFixture.h"

using food_testing::FoodKindTest;
using game::DonutBehaviour;
using Tier = game::FoodBehaviour::FoodTier;

namespace {

class DonutBehaviourTest : public FoodKindTest {};

TEST_F(DonutBehaviourTest, OpeningSwapsInTheWithHoleModelOnceTheTweenEnds) {
    DonutBehaviour* donut = Collected<DonutBehaviour>(glm::vec3(0.0f, 0.0f, 5.0f), Tier::Type1);
    EXPECT_EQ(donut->Type, game::FoodBehaviour::FoodType::Donut);
    ASSERT_EQ(ModelName(*donut), "Uncooked_Type1");
    // Built by hand instead of with PassOpener, which would return only after the tween, when the
    // closed model is already gone.
    Volume("DoughOpener", glm::vec3(0.0f, 0.0f, 40.0f));
    donut->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 40.0f));
    ClearFeedback();
    Contact();
    EXPECT_TRUE(donut->m_DoughOpened);
    EXPECT_EQ(ModelName(*donut), "Uncooked_Type1") << "the closed model opens first";
    // A weight strictly between 0 and 100 shows that the tween has started and has not jumped to
    // its end.
    EXPECT_GT(Opened(*donut), 0.0f);
    EXPECT_LT(Opened(*donut), 100.0f);
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Sounds("RegularDoughOpen"), 1);

    engine.RunSeconds(0.1f);
    EXPECT_EQ(ModelName(*donut), "UncookedHole_Type1");
    // The new model has to arrive fully open; at weight 0 the donut would visibly close again at
    // the swap.
    EXPECT_EQ(Opened(*donut), 100.0f);
    EXPECT_EQ(donut->m_Price, 5 + 1) << "the with-hole model adds no price";
    // Still the single payment from the contact, so the swap raised no second one.
    EXPECT_EQ(events.money.size(), 1u);
}

TEST_F(DonutBehaviourTest, AClosedDonutUpgradesAndThenOpensIntoItsNewTiersHole) {
    DonutBehaviour* donut = Collected<DonutBehaviour>();
    ClearFeedback();
    PassUpgradeDoor(*donut);
    EXPECT_EQ(donut->m_FoodTier, Tier::Type1);
    EXPECT_EQ(ModelName(*donut), "Uncooked_Type1");
    // The amounts are compared as a whole list, so a second payment would fail just as a wrong one
    // would.
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{5}));
    EXPECT_EQ(Sounds("Upgrade"), 1);
    EXPECT_EQ(Sounds("Sprinkler"), 0);

    PassOpener(*donut);
    EXPECT_EQ(ModelName(*donut), "UncookedHole_Type1");
    EXPECT_EQ(Opened(*donut), 100.0f);

    ClearFeedback();
    PassUpgradeDoor(*donut, true, Tier::Type3);
    EXPECT_EQ(ModelName(*donut), "UncookedHole_Type3");
    // The kHoleExtra part tells the two sets of models apart: a plain 12 would mean that the
    // upgrade was priced from the closed model.
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{12 + kHoleExtra}));
    EXPECT_EQ(Sounds("Sprinkler"), 1) << "a sprinkle door sounds like a sprinkler";
    EXPECT_EQ(Sounds("Upgrade"), 0);
}

TEST_F(DonutBehaviourTest, BakingAnOpenedDonutKeepsItsHole) {
    DonutBehaviour* donut = Collected<DonutBehaviour>();
    PassOpener(*donut);
    // The first pass cooks the donut and the second burns it; the hole has to survive both swaps.
    PassBaker(*donut);
    EXPECT_EQ(ModelName(*donut), "CookedHole_Dough");
    EXPECT_EQ(Opened(*donut), 100.0f);
    PassBaker(*donut);
    EXPECT_EQ(ModelName(*donut), "BurntHole_Dough");

    // The counterpart: baking alone must neither choose a hole model nor open the donut.
    DonutBehaviour* closed = Collected<DonutBehaviour>();
    PassBaker(*closed);
    EXPECT_EQ(ModelName(*closed), "Cooked_Dough");
    EXPECT_EQ(Opened(*closed), 0.0f);
}

TEST_F(DonutBehaviourTest, AFruitSitsHigherOnAClosedDonutAndDropsWhenItOpens) {
    DonutBehaviour* donut = Collected<DonutBehaviour>();
    ClearFeedback();
    PassFruitMachine(*donut);
    ASSERT_TRUE(donut->HasFruit());
    ASSERT_NE(donut->Fruit(), nullptr);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // accepts any ending.
    EXPECT_EQ(donut->Fruit()->GetName().rfind("Fruit", 0), 0u);
    EXPECT_EQ(donut->Fruit()->GetParent(), &donut->GetGameObject());
    EXPECT_EQ(donut->Fruit()->GetTransform().GetLocalPosition(), glm::vec3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{2}));
    EXPECT_EQ(Haptics("HapticPizzaSaver-MediumImpact"), 1);

    PassOpener(*donut);
    // The same fruit moves down from 0.1 to 0.05 when the donut opens.
    EXPECT_EQ(donut->Fruit()->GetTransform().GetLocalPosition(), glm::vec3(0.0f, 0.05f, 0.0f));

    ClearFeedback();
    // Remembers the first fruit, so the check below proves it is the same object and not an equal
    // replacement.
    engine::Ref<engine::GameObject> fruit(donut->Fruit());
    PassFruitMachine(*donut);
    EXPECT_EQ(donut->Fruit(), fruit.Get()) << "one fruit per donut";
    EXPECT_TRUE(events.money.empty());

    // The opposite order: a fruit put on an already opened donut must start at the lower height.
    DonutBehaviour* opened = Collected<DonutBehaviour>();
    PassOpener(*opened);
    PassFruitMachine(*opened);
    ASSERT_NE(opened->Fruit(), nullptr);
    EXPECT_EQ(opened->Fruit()->GetTransform().GetLocalPosition(), glm::vec3(0.0f, 0.05f, 0.0f));
}

TEST_F(DonutBehaviourTest, ABurntDonutGetsFruitAndPaperButNoPrice) {
    DonutBehaviour* donut = Collected<DonutBehaviour>();
    PassBaker(*donut);
    PassBaker(*donut);
    // Taken after both bakes, so what baking does to the price stays out of the comparison.
    const int32_t price = donut->m_Price;
    ClearFeedback();
    PassFruitMachine(*donut);
    PassPaperMachine(*donut);
    EXPECT_NE(donut->Fruit(), nullptr);
    EXPECT_NE(Child(donut->GetGameObject(), "Paper"), nullptr);
    EXPECT_EQ(donut->m_Price, price);
    EXPECT_TRUE(events.money.empty());
}

TEST_F(DonutBehaviourTest, PaperWrapsTheDonutOnce) {
    DonutBehaviour* donut = Collected<DonutBehaviour>();
    // Set up by hand so that the wrapping can be seen halfway, as with the opener in the first
    // test.
    Volume("PaperMachine", glm::vec3(0.0f, 0.0f, 40.0f), [this](engine::GameObject& o) {
        auto* machine = o.AddComponent<game::DonutPaperMachineBehaviour>();
        machine->m_Header = engine::GameObject::Create("Head", &o);
        machine->m_DonutPaper = paper;
    });
    donut->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 40.0f));
    ClearFeedback();
    Contact();
    ASSERT_TRUE(donut->HasPaper());
    engine::GameObject* wrap = Child(donut->GetGameObject(), "Paper");
    ASSERT_NE(wrap, nullptr);
    const auto* mesh = wrap->GetComponent<engine::SkinnedMesh>();
    engine.RunSeconds(0.1f);
    EXPECT_GT(mesh->GetBlendShapeWeight(0), 0.0f);
    EXPECT_LT(mesh->GetBlendShapeWeight(0), 100.0f) << "wrapping takes 0.25 s";
    // Together with the 0.1 s above this makes 0.3 s, past the 0.25 s that wrapping takes.
    engine.RunSeconds(0.2f);
    EXPECT_EQ(mesh->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(Sounds("Paper"), 1);
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{2}));
    EXPECT_EQ(Haptics("HapticPizzaSaver-MediumImpact"), 1);

    ClearFeedback();
    PassPaperMachine(*donut);
    EXPECT_EQ(Sounds("Paper"), 0);
    EXPECT_TRUE(events.money.empty());
    // Child returns a single object, so a second paper would go unnoticed; counting the children
    // by name finds it.
    size_t papers = 0;
    for (size_t i = 0; i < donut->GetGameObject().GetChildCount(); ++i)
        papers += donut->GetGameObject().GetChild(i)->GetName() == "Paper";
    EXPECT_EQ(papers, 1u);
}

TEST_F(DonutBehaviourTest, OpeningAfterPaperOpensTheModelAndLeavesThePaperWrapped) {
    // The paper is a deformable mesh that sits before the upgraded model among the donut's children.
    DonutBehaviour* donut = Collected<DonutBehaviour>();
    PassPaperMachine(*donut);
    // The order matters: upgrading after the paper puts the new model behind it, so a search that
    // took the first deformable mesh would open the paper instead.
    PassUpgradeDoor(*donut);
    const auto* wrap = Child(donut->GetGameObject(), "Paper")->GetComponent<engine::SkinnedMesh>();
    // The paper must be fully wrapped already, or the later checks for 100 would prove nothing.
    ASSERT_EQ(wrap->GetBlendShapeWeight(0), 100.0f);

    donut->GetOpened();
    // Looks in the middle of the opening. A paper that unwrapped and wrapped again would be back
    // at 100 by the end and pass a final check.
    engine.RunSeconds(0.05f);
    EXPECT_EQ(wrap->GetBlendShapeWeight(0), 100.0f) << "the paper is not unwrapped and wrapped again";
    EXPECT_GT(Opened(*donut), 0.0f) << "the model opens";
    engine.RunSeconds(0.1f);
    EXPECT_EQ(ModelName(*donut), "UncookedHole_Type1");
    EXPECT_EQ(wrap->GetBlendShapeWeight(0), 100.0f);
}

}  // namespace
