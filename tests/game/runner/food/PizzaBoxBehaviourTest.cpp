/*
 * Checks how a pizza ends its run in a PizzaBoxBehaviour: which target the box offers, how the
 * pizza gets there and what is left alone. The tests build a box with an animated part and a
 * paper, then bring a pizza in by contact or by a direct GoToEndPizzaBox() call. From there the
 * pizza reports its arrival, becomes a child of the box or the paper, and hops to its place over
 * several frames, so positions are read only after running those frames. The level's Type decides
 * between box and paper, so it is set before the box is created.
 */
#include "game/runner/food/PizzaBoxBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "game/runner/food/PizzaFixture.h"

using food_testing::PizzaTest;
using game::PizzaBehaviour;
using game::PizzaBoxBehaviour;

namespace {

class PizzaBoxBehaviourTest : public PizzaTest {
protected:
    // The offsets differ on each axis, so a pizza that lands with two axes swapped, or at the root
    // of the box, is noticed.
    static constexpr glm::vec3 kAnimatedAt{0.2f, 0.3f, 0.4f};

    // A box at `at`: its animated part (turned 90 degrees, so its right is -z) holds the spot; the
    // paper spot lies beside it.
    PizzaBoxBehaviour* Box(glm::vec3 at) {
        PizzaBoxBehaviour* box = nullptr;
        Volume("PizzaBox", at, [&](engine::GameObject& root) {
            box = root.AddComponent<PizzaBoxBehaviour>();
            box->m_Collider = root.GetComponent<engine::TriggerVolume>();
            engine::GameObject* animated = engine::GameObject::Create("Animated", &root);
            animated->GetTransform().SetLocalPosition(kAnimatedAt);
            animated->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
            box->m_Animator = animated->AddComponent<engine::Animator>();
            // The spot has no offset of its own, so seen from the root it lies exactly at
            // kAnimatedAt, which is where the pizza is expected.
            box->m_Target = engine::GameObject::Create("Spot", animated);
            engine::GameObject* paper = engine::GameObject::Create("Paper", &root);
            paper->GetTransform().SetLocalPosition(glm::vec3(-1.0f, 0.0f, 0.0f));
            box->m_HotdogPaper = paper;
        });
        return box;
    }
    // The box counts as shown by the animated part alone; the root stays out of it because the
    // paper hangs under the root too.
    static bool BoxShown(const PizzaBoxBehaviour& box) {
        return box.m_Animator->GetGameObject().IsActiveSelf();
    }
    static bool PaperShown(const PizzaBoxBehaviour& box) { return box.m_HotdogPaper->IsActiveSelf(); }
};

TEST_F(PizzaBoxBehaviourTest, ThePizzaLevelUsesTheBoxAndOtherFoodsThePaper) {
    for (const int32_t type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        manager->CurrentLevel->Type = type;
        PizzaBoxBehaviour* box = Box(glm::vec3(0.0f, 0.0f, 20.0f * float(type + 1)));
        // Gives the new box a frame to choose between its two parts before they are read.
        Frames(1);
        // Only Type 0 uses the box. Target() has to follow the part that is shown, so a pizza is
        // never sent to the hidden one.
        const bool pizza = type == 0;
        EXPECT_EQ(BoxShown(*box), pizza);
        EXPECT_EQ(PaperShown(*box), !pizza);
        EXPECT_EQ(box->Target(),
                  pizza ? &box->m_Target->GetTransform() : &box->m_HotdogPaper->GetTransform());
    }
}

TEST_F(PizzaBoxBehaviourTest, ACollectedPizzaDropsIntoTheBoxItTouchesAndTheBoxMovesOn) {
    PizzaBoxBehaviour* box = Box(glm::vec3(0.0f, 0.0f, 40.0f));
    PizzaBehaviour* pizza = CollectedPizza(glm::vec3(0.0f, 0.0f, 10.0f));
    PizzaBehaviour* loose = Pizza(glm::vec3(3.0f, 0.0f, 10.0f));
    // The index is kept from before the contact, as the event must name the place the pizza had in
    // the stack.
    const int32_t index = pizza->m_Index;
    const glm::vec3 spotStart = box->m_Target->GetTransform().GetPosition();
    ClearFeedback();

    pizza->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 40.5f));
    Contact();
    ASSERT_EQ(events.reachedEnd.size(), 1u);
    EXPECT_EQ(events.reachedEnd[0].FoodBehaviour.Get(), pizza);
    EXPECT_EQ(events.reachedEnd[0].Index, index);
    EXPECT_TRUE(pizza->m_AtEnd);
    EXPECT_FALSE(box->m_Collider->IsEnabled()) << "no second item enters";
    EXPECT_EQ(pizza->GetGameObject().GetParent(), &box->GetGameObject());
    EXPECT_EQ(Haptics("HapticDeliver-MediumImpact"), 1);

    float highest = -1.0f;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        // The top of the hop lies between start and end, so it has to be caught frame by frame. It
        // should reach 0.3 + 0.1 = 0.4.
        highest = std::max(highest, pizza->GetTransform().GetLocalPosition().y);
    }
    const glm::vec3 local = pizza->GetTransform().GetLocalPosition();
    EXPECT_NEAR(local.x, kAnimatedAt.x, 1e-4f);
    EXPECT_NEAR(local.z, kAnimatedAt.z, 1e-4f);
    EXPECT_NEAR(highest, kAnimatedAt.y + 0.1f, 0.02f) << "a small hop into the box";
    EXPECT_EQ(box->m_Animator->CountTriggers("Collect"), 1);

    // The follow chain leaves it alone.
    pizza->UpdatePosition(glm::vec3(0.0f, 0.0f, 90.0f), true, 0.0f);
    EXPECT_NEAR(pizza->GetTransform().GetLocalPosition().z, kAnimatedAt.z, 1e-4f);

    engine.RunSeconds(1.6f);
    const glm::vec3 spotEnd = box->m_Target->GetTransform().GetPosition();
    // The box leaves along the right of its animated part. Turned by 90 degrees that is -z, so the
    // spot ends 2 units further back.
    EXPECT_NEAR(glm::distance(spotEnd, spotStart + glm::vec3(0.0f, 0.0f, -2.0f)), 0.0f, 1e-3f);

    loose->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 40.5f));
    Contact();
    EXPECT_EQ(events.reachedEnd.size(), 1u);
    EXPECT_FALSE(loose->m_AtEnd);
}

// The box stays enabled here, so it is the pizza's not being collected that keeps it out, and a
// collected one could still use the box.
TEST_F(PizzaBoxBehaviourTest, ALoosePizzaIgnoresABox) {
    PizzaBoxBehaviour* box = Box(glm::vec3(0.0f, 0.0f, 40.0f));
    PizzaBehaviour* loose = Pizza(glm::vec3(0.0f, 0.0f, 40.5f));
    Contact();
    EXPECT_FALSE(loose->m_AtEnd);
    EXPECT_TRUE(box->m_Collider->IsEnabled());
    EXPECT_TRUE(events.reachedEnd.empty());
}

TEST_F(PizzaBoxBehaviourTest, TheEndPlatformPutsAPizzaOnThePaperWhenTheLevelIsNotPizza) {
    manager->CurrentLevel->Type = 2;
    PizzaBoxBehaviour* box = Box(glm::vec3(0.0f, 0.0f, 40.0f));
    // CollectedPizza() also runs a frame after the box was made, so the box has settled on the
    // paper before the pizza is sent there.
    PizzaBehaviour* pizza = CollectedPizza(glm::vec3(1.0f, 0.0f, 30.0f));
    ClearFeedback();
    pizza->GoToEndPizzaBox(box);

    ASSERT_EQ(events.reachedEnd.size(), 1u);
    EXPECT_EQ(pizza->GetGameObject().GetParent(), box->m_HotdogPaper.Get());
    float highest = -1.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        highest = std::max(highest, pizza->GetTransform().GetLocalPosition().y);
    }
    // On the paper the pizza is a child of the target itself, so its end place is the local origin
    // and the hop peaks at 0.1.
    EXPECT_NEAR(glm::length(pizza->GetTransform().GetLocalPosition()), 0.0f, 1e-4f);
    EXPECT_NEAR(highest, 0.1f, 0.02f);
    EXPECT_EQ(box->m_Animator->CountTriggers("Collect"), 0) << "the box is not used";
    EXPECT_EQ(Haptics("HapticDeliver-MediumImpact"), 1);

    pizza->GoToEndPizzaBox(box);
    EXPECT_EQ(events.reachedEnd.size(), 1u) << "a second entry into the end is ignored";
}

}  // namespace
