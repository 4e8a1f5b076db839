/*
 * Tests a press that moves up and down without end and opens the dough that touches it. One test
 * follows the height of the press over many frames; the other places pizzas inside its volume and
 * delivers the contacts. A pizza opens once and gains 1 in price, whether it lies on the track or
 * is carried, but only the carried one adds money.
 */
#include "game/runner/track/DoughOpenerBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/runner/food/PizzaFixture.h"

namespace {

using food_testing::PizzaTest;
using game::DoughOpenerBehaviour;
using game::PizzaBehaviour;

class MachineDoughOpenerTest : public PizzaTest {
protected:
    // A press at `at` with its volume tagged "DoughOpener", stamping between 0.2 and 1.2.
    DoughOpenerBehaviour* Press(glm::vec3 at) {
        DoughOpenerBehaviour* press = nullptr;
        // The callback runs inside Volume, so `press` is set before it is returned, and the limits
        // arrive early enough for the press to start at 1.2.
        Volume(
            "DoughOpener", at,
            [&](engine::GameObject& o) {
                press = o.AddComponent<DoughOpenerBehaviour>();
                press->m_MinY = 0.2f;
                press->m_MaxY = 1.2f;
            },
            glm::vec3(1.0f, 2.0f, 1.0f));
        return press;
    }
};

TEST_F(MachineDoughOpenerTest, ThePressStartsHighAndStampsForEver) {
    DoughOpenerBehaviour* press = Press(glm::vec3(0.5f, 0.0f, 30.0f));
    engine::Transform& transform = press->GetTransform();
    // The press was placed at y = 0, so it has moved itself to the top of its stroke while keeping
    // x and z.
    EXPECT_FLOAT_EQ(transform.GetLocalPosition().y, 1.2f);
    EXPECT_EQ(transform.GetLocalPosition().x, 0.5f);
    EXPECT_EQ(transform.GetLocalPosition().z, 30.0f);

    Frames(6);  // one stroke down
    EXPECT_NEAR(transform.GetLocalPosition().y, 0.2f, 1e-3f);
    Frames(6);  // and back up
    EXPECT_NEAR(transform.GetLocalPosition().y, 1.2f, 1e-3f);

    // Long after, it still travels the whole stroke, and only in y.
    Frames(600);
    // Both start outside the stroke, so the first sample replaces them. Twelve frames cover six
    // down and six up, so both ends are seen wherever the cycle stands.
    float low = 10.0f, high = -10.0f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        low = std::min(low, transform.GetLocalPosition().y);
        high = std::max(high, transform.GetLocalPosition().y);
    }
    EXPECT_NEAR(low, 0.2f, 1e-3f);
    EXPECT_NEAR(high, 1.2f, 1e-3f);
    EXPECT_EQ(transform.GetLocalPosition().x, 0.5f);
    EXPECT_EQ(transform.GetLocalPosition().z, 30.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(transform));
}

TEST_F(MachineDoughOpenerTest, ThePressOpensEveryDoughThatTouchesItOnce) {
    Play();
    Press(glm::vec3(0.0f, 0.0f, 20.0f));
    PizzaBehaviour* lying = Pizza(glm::vec3(5.0f, 0.0f, 0.0f));
    PizzaBehaviour* carried = CollectedPizza(glm::vec3(-5.0f, 0.0f, 0.0f));
    // The prices are noted before the contact because opening raises them and the checks below are
    // relative.
    const int32_t lyingPrice = lying->m_Price, carriedPrice = carried->m_Price;
    // Drops the feedback from creating and collecting the pizzas, so the counts below belong to
    // the press.
    ClearFeedback();

    lying->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
    carried->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
    Contact();
    EXPECT_TRUE(lying->m_DoughOpened);
    EXPECT_TRUE(carried->m_DoughOpened);
    EXPECT_EQ(lying->m_Price, lyingPrice + 1);
    EXPECT_EQ(carried->m_Price, carriedPrice + 1);
    // Only the carried one's value counts for the runner.
    EXPECT_EQ(events.MoneyAmounts(), std::vector<int32_t>{1});
    // The sound plays for the lying pizza too, although that one brings no money.
    EXPECT_EQ(Sounds("RegularDoughOpen"), 2);

    // Through the press again: already open, nothing more.
    for (PizzaBehaviour* pizza : {lying, carried}) pizza->GetTransform().SetPosition(glm::vec3(0, 0, 25));
    // At z = 25 the pizzas are outside the press, and this step lets that be noticed; otherwise
    // moving them back to 20 would not count as a new contact.
    Contact();
    for (PizzaBehaviour* pizza : {lying, carried}) pizza->GetTransform().SetPosition(glm::vec3(0, 0, 20));
    Contact();
    EXPECT_EQ(lying->m_Price, lyingPrice + 1);
    EXPECT_EQ(carried->m_Price, carriedPrice + 1);
    EXPECT_EQ(events.MoneyAmounts(), std::vector<int32_t>{1});
}

}  // namespace
