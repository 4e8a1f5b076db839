// The content finish line with its restaurant in a level: the line sets the customers up from the
// remote price table, and the runner crossing it offers serving to them.
#include <gtest/gtest.h>

#include "content/templates/EndAreaTemplates.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/endarea/FinishLineBehaviour.h"
#include "tests/game/endarea/CustomerTestSupport.h"

namespace {

using customer_testing::CustomerTest;

TEST_F(CustomerTest, TheFinishLineSetsItsCustomersUpFromThePriceTableAndOffersThemServing) {
    // Starts with 700 coins and the first customer's table stored at level 1, so that customer
    // should ask for a level-up price and the others for an unlock price.
    StartScene(
        700, [] { game::Registry::SetCustomerData("Bistro01-1"); }, false);
    content::RegisterEndAreaTemplates();
    // Three entries for six customers: base prices, multipliers and the number of videos an unlock
    // takes. The fourth customer onwards has no entry.
    manager->RestaurantData = game::RestaurantData{{150, 600, 1250}, {1.1f, 1.3f, 1.7f}, {1, 2, 3}};
    engine::GameObject* level = &manager->CurrentLevel->GetGameObject();
    const engine::TemplatePtr finish = content::ObjectTemplates::Find(content::EndAreaTemplates::FinishLine);
    ASSERT_TRUE(finish);
    auto* line = engine::Instantiate(*finish, level)->GetComponent<game::FinishLineBehaviour>();
    line->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    customers = line->CustomerBehaviours();
    ASSERT_EQ(customers.size(), 6u);
    Frames(1);

    EXPECT_TRUE(C(0)->HasTable());
    EXPECT_FLOAT_EQ(C(0)->Multiplier(), 1.1f);
    // 150 + 5000 = 5150 comes out as 5100, and the third customer's 1250 as 1200 below: prices go
    // down to a whole hundred.
    EXPECT_EQ(C(0)->UpgradePrice(), 5100) << "its next level: the data's 150 plus 5000";
    EXPECT_EQ(C(1)->UpgradePrice(), 600);
    EXPECT_EQ(TextOf(C(1)->m_PriceTexts[1]), "600");
    EXPECT_EQ(C(2)->UpgradePrice(), 1200);
    EXPECT_EQ(TextOf(C(2)->m_PriceTexts[0]), "0/3");
    EXPECT_EQ(C(3)->Index(), 0) << "beyond the table: left as it is";

    engine::GameObject* runner = engine::GameObject::Create("Runner");
    runner->SetTag("Player");
    engine::TriggerVolume::AddBox(*runner, {0.0f, 0.5f, 0.0f}, {0.8f, 1.0f, 0.6f});
    // Puts the runner at the line's own position so their volumes overlap; the frames after it let
    // the trigger be noticed.
    runner->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    Frames(3);
    ASSERT_TRUE(line->Ended());
    EXPECT_TRUE(C(1)->ReachedEnd());
    EXPECT_TRUE(engine::Tweens::IsTweening(*C(1)->m_Outline)) << "600 of 700 coins: affordable";
    // 700 coins do not reach 1200, so the third offer pulses its video part without flashing its
    // outline. The first customer's table is already open and does neither.
    EXPECT_FALSE(engine::Tweens::IsTweening(*C(2)->m_Outline));
    EXPECT_TRUE(engine::Tweens::IsTweening(*C(2)->m_VideoParent));
    EXPECT_FALSE(engine::Tweens::IsTweening(*C(0)->m_VideoParent));

    game::EventManager::ServeButtonPressedEvent().Raise();
    // Pressing serve closes even the offer that was affordable a moment ago.
    EXPECT_TRUE(Shown(C(1)->m_Mask));
    EXPECT_FALSE(C(1)->m_Button->IsInteractable());
}

}  // namespace
