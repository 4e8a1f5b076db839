// The runner's money on the track and at the end: floating money texts raised by the items
// themselves (collection, baker doors, tables), selling at seller doors, and the end boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "game/runner/PlayerBehaviourEndTestSupport.h"

namespace {

using runner_testing::RunnerEndTest;

class PlayerBehaviourEndMoneyTest : public RunnerEndTest {
protected:
    // A pizza of `price` lying at `position`; a tiny footprint keeps a stack of them in one place.
    game::PizzaBehaviour* PlaceSmallPizza(glm::vec3 position, int32_t price) {
        engine::GameObject* item = engine::Instantiate(*PizzaItem(price, 0.02f), LevelObject());
        item->GetTransform().SetPosition(position);
        return item->GetComponent<game::PizzaBehaviour>();
    }
    size_t StackSize() const { return runner.player->FoodBehaviours().size(); }
    static std::vector<std::string> Shown(const std::vector<engine::Ref<engine::Text>>& texts) {
        std::vector<std::string> shown;
        for (const auto& text : texts)
            if (text) shown.push_back(text->GetText());
        return shown;
    }
    static glm::vec3 PositionOf(const engine::Text& text) { return text.GetTransform().GetPosition(); }
    static float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }
};

TEST_F(PlayerBehaviourEndMoneyTest, TwoGainsAtOnePlaceMergeIntoOneTextWhileTheSecondFliesInAndFades) {
    LoadEndScene(false);
    Run();
    PlacePizza({0.0f, 0.0f, 3.0f}, 2);
    PlacePizza({0.0f, 0.0f, 3.5f}, 3);

    ASSERT_GT(FramesUntil([&] { return StackSize() == 1; }), 0);
    ASSERT_EQ(runner.player->PositiveTexts().size(), 1u);
    engine::Text* total = runner.player->PositiveTexts()[0].Get();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetText(), "$ 2");
    // Spawned where the item was when it joined: item + the template's offset, a unit back.
    const glm::vec3 spawn = glm::vec3(0.0f, 0.0f, 3.0f) + kPopupOffset + glm::vec3(0.0f, 0.0f, -1.0f);
    EXPECT_LT(Distance(PositionOf(*total), spawn), 1e-5f);
    EXPECT_LT(Distance(engine::QuatToEuler(PopupOf(*total).GetTransform().GetRotation()),
                       glm::vec3(kPopupTilt, 0.0f, 0.0f)),
              1e-3f);
    EXPECT_EQ(total->GetColor(), kGreen);
    EXPECT_TRUE(engine::Tweens::IsTweening(total->GetTransform())) << "a new text pulses";
    EXPECT_EQ(PopupOf(*total).GetParent(), LevelObject());

    ASSERT_GT(FramesUntil([&] { return StackSize() == 2; }), 0);
    EXPECT_EQ(total->GetText(), "$ 5");
    EXPECT_EQ(runner.coinText->GetText(), "$ 5");
    EXPECT_EQ(Shown(runner.player->PositiveTexts()), std::vector<std::string>{"$ 5"});
    engine::Text* flying = PopupShowing("$ 3");
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->GetColor(), glm::vec4(glm::vec3(kGreen), 0.5f));
    const float start = Distance(PositionOf(*flying), PositionOf(*total));
    EXPECT_GT(start, 0.0f);
    EXPECT_LT(start, 0.31f) << "jitter of at most 0.2, 0.2, 0.1";

    // Into the total within 0.15 s; faded after 0.05 + 0.55 s, then gone.
    Frames(9);
    EXPECT_LT(Distance(PositionOf(*flying), PositionOf(*total)), 1e-5f);
    EXPECT_GT(flying->GetAlpha(), 0.0f);
    engine::Ref<engine::Text> flyingRef(flying);
    ASSERT_GT(FramesUntil([&] { return !flyingRef; }, 40), 0);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(total->GetText(), "$ 5");

    // A gain well away from the total starts a text of its own.
    PlacePizza({0.0f, 0.0f, RunnerPosition().z + 8.0f}, 4);
    ASSERT_GT(FramesUntil([&] { return StackSize() == 3; }), 0);
    EXPECT_EQ(Shown(runner.player->PositiveTexts()), (std::vector<std::string>{"$ 5", "$ 4"}));
    EXPECT_EQ(runner.coinText->GetText(), "$ 9");
}

TEST_F(PlayerBehaviourEndMoneyTest, BakerDoorsMergeCookingGainsAndBurnLossesAndTheCaptionNeverGoesBelowZero) {
    LoadEndScene(false);
    // Cooked, burnt, burnt again: each door acts on both pizzas at one place.
    for (float z : {8.0f, 16.0f, 24.0f}) PlaceDoor<game::BakerDoor>(z);
    Run();
    PlaceSmallPizza({0.0f, 0.0f, 3.0f}, 2);
    PlaceSmallPizza({0.0f, 0.0f, 3.0f}, 2);
    ASSERT_GT(FramesUntil([&] { return StackSize() == 2; }), 0);
    EXPECT_EQ(runner.coinText->GetText(), "$ 4");

    ASSERT_GT(FramesUntil([&] { return runner.player->PositiveTexts().size() == 2; }), 0);
    Frames(2);
    EXPECT_EQ(Shown(runner.player->PositiveTexts()), (std::vector<std::string>{"$ 4", "$ 2"}));
    EXPECT_EQ(runner.coinText->GetText(), "$ 6");

    ASSERT_GT(FramesUntil([&] { return !runner.player->NegativeTexts().empty(); }), 0);
    Frames(2);
    ASSERT_EQ(runner.player->NegativeTexts().size(), 1u);
    engine::Text* loss = runner.player->NegativeTexts()[0].Get();
    EXPECT_EQ(loss->GetText(), "$ 6") << "the merged loss shows no sign";
    EXPECT_EQ(loss->GetColor(), kRed);
    engine::Text* flying = PopupShowing("$ -3");
    ASSERT_NE(flying, nullptr) << "the second loss flies in with its sign";
    EXPECT_EQ(flying->GetColor(), glm::vec4(glm::vec3(kRed), 0.5f));
    EXPECT_EQ(runner.player->Money(), 0);

    // Burnt again with nothing left: a loss of 6 against 0 carried.
    ASSERT_GT(FramesUntil([&] { return Shown(runner.player->NegativeTexts()).size() == 2; }), 0);
    Frames(2);
    EXPECT_EQ(Shown(runner.player->NegativeTexts()), (std::vector<std::string>{"$ 6", "$ 6"}));
    EXPECT_EQ(runner.player->Money(), 0);
    EXPECT_EQ(runner.coinText->GetText(), "$ 0");
}

TEST_F(PlayerBehaviourEndMoneyTest, SoldItemPaysItsPriceAtOnceAndBurntOrStrayItemsSellForNothing) {
    LoadEndScene(false);
    const int32_t coinsBefore = gui->TotalMoney();
    // A stray item pushed into a seller door far ahead is sold off without being the runner's.
    PlaceDoor<game::SellerDoor>(200.0f);
    engine::Ref<game::FoodBehaviour> stray(PlaceItem({0.0f, 0.0f, 195.0f}, 7));
    PlaceDoor<game::SellerDoor>(8.0f);
    Frames(1);
    stray->GetTransform().SetPosition({0.0f, 0.0f, 200.0f});
    Run();
    engine::Ref<game::FoodBehaviour> sold(PlacePizza({0.0f, 0.0f, 3.0f}, 4));
    ASSERT_GT(FramesUntil([&] { return StackSize() == 1; }), 0);
    EXPECT_EQ(runner.player->Money(), 4);
    EXPECT_EQ(gui->TotalMoney(), coinsBefore) << "the stray item's sale paid nothing";

    ASSERT_GT(FramesUntil([&] { return StackSize() == 0; }), 0);
    EXPECT_EQ(runner.player->Money(), 0);
    EXPECT_EQ(runner.coinText->GetText(), "$ 0");
    EXPECT_EQ(gui->TotalMoney(), coinsBefore + 4);
    EXPECT_EQ(game::Registry::CoinCount(), coinsBefore + 4);
    EXPECT_EQ(runner.player->EndMoney(), 4);
    // It slides off and is gone a second later.
    ASSERT_TRUE(sold);
    Frames(61);
    EXPECT_FALSE(sold);
    EXPECT_FALSE(stray) << "sold off where it lay";

    // A burnt pizza through a seller door leaves without money changing hands.
    const float z = RunnerPosition().z;
    PlaceDoor<game::BakerDoor>(z + 6.0f);
    PlaceDoor<game::BakerDoor>(z + 14.0f);
    PlaceDoor<game::SellerDoor>(z + 22.0f);
    PlacePizza({0.0f, 0.0f, z + 2.0f}, 5);
    ASSERT_GT(FramesUntil([&] { return StackSize() == 1; }), 0);
    ASSERT_GT(FramesUntil([&] { return runner.player->FoodBehaviours()[0]->Price() < 0; }), 0);
    const int32_t carried = runner.player->Money();
    ASSERT_GT(FramesUntil([&] { return StackSize() == 0; }), 0);
    EXPECT_EQ(runner.player->Money(), carried);
    EXPECT_EQ(gui->TotalMoney(), coinsBefore + 4);
    EXPECT_EQ(runner.player->EndMoney(), 4);
}

TEST_F(PlayerBehaviourEndMoneyTest, WithoutTheRestaurantEachFilledEndBoxRaisesTheEndMoneyByAFifth) {
    LoadEndScene(false);
    PlaceFinishLine(12.0f);
    PlaceEndPlatform(18.0f, 3);
    Run();
    PlacePizza({0.0f, 0.0f, 3.0f}, 20);
    PlacePizza({0.0f, 0.0f, 5.0f}, 20);
    PlacePizza({0.0f, 0.0f, 7.0f}, 10);
    ASSERT_GT(FramesUntil([&] { return StackSize() == 3; }), 0);
    ASSERT_EQ(runner.player->Money(), 50);

    std::vector<std::string> captions;
    std::vector<int32_t> endMoney;
    // Connected after the runner, so it reads what the runner made of each box.
    auto probe = game::EventManager::FoodReachedEnd().Connect([&](game::FoodData) {
        captions.push_back(runner.coinText->GetText());
        endMoney.push_back(runner.player->EndMoney());
    });
    ASSERT_GT(FramesUntil([&] { return runner.player->EndBoxCount() == 3; }), 0);

    EXPECT_EQ(runner.player->BaseMoney(), 50);
    EXPECT_EQ(captions, (std::vector<std::string>{"$ 50", "$ 60", "$ 70"}));
    EXPECT_EQ(endMoney, (std::vector<int32_t>{50, 60, 70}));
    EXPECT_TRUE(engine::Tweens::IsTweening(*captionPanel)) << "the caption pulses with each box";
    EXPECT_FALSE(engine::Tweens::IsTweening(runner.canvas->GetTransform()));
    Frames(31);
    EXPECT_EQ(captionPanel->GetTransform().GetLocalScale(), glm::vec3(1.0f));
}

}  // namespace
