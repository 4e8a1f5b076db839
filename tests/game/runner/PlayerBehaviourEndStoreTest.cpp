// The runner from the finish line on: the line itself, the store and serving, table earnings,
// parking at the end area and the dance that passes the level, each step at its frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/runner/PlayerBehaviourEndTestSupport.h"

namespace {

using runner_testing::RunnerEndTest;

class PlayerBehaviourEndStoreTest : public RunnerEndTest {
protected:
    static double Now() { return engine::Time::GetTimeAsDouble(); }
    size_t StackSize() const { return runner.player->FoodBehaviours().size(); }

    // Steps frames until `done` holds; the seconds from `since` to that frame, or -1.
    double SecondsUntil(double since, const std::function<bool()>& done, int limit = 600) {
        return FramesUntil(done, limit) > 0 ? Now() - since : -1.0;
    }
    // A delayed step ran in the first frame at or after its due time.
    static void ExpectRanAfter(double elapsed, double delay) {
        EXPECT_GE(elapsed, delay - 1e-4);
        EXPECT_LT(elapsed, delay + kDt + 1e-4);
    }

    // A customer with its table spots at `spots` (world), its money effects hidden; unlocked at
    // `level` when above 0. Set up by the finish line before its first frame.
    game::CustomerBehaviour* PlaceCustomer(const std::string& id, const std::vector<glm::vec3>& spots,
                                           int32_t level, float multiplier) {
        if (level > 0) manager->CustomerLevels.emplace_back(id, level);
        game::CustomerBehaviour* customer = nullptr;
        engine::Instantiate(engine::Template("Customer",
                                             [&](engine::GameObject& root) {
                                                 customer = root.AddComponent<game::CustomerBehaviour>();
                                                 customer->m_UniqueID = id;
                                                 customer->m_Multiplier = multiplier;
                                                 customer->m_PropParent =
                                                     engine::GameObject::Create("Props", &root);
                                                 for (const glm::vec3& at : spots) {
                                                     auto* spot = engine::GameObject::Create("Spot", &root);
                                                     spot->GetTransform().SetPosition(at);
                                                     customer->m_FoodTargets.emplace_back(spot);
                                                     auto* blast = engine::GameObject::Create("Blast", &root);
                                                     blast->SetActive(false);
                                                     customer->m_MoneyBlasts.emplace_back(blast);
                                                 }
                                             }),
                            LevelObject());
        return customer;
    }

    // Pizzas of `prices` collected one after another ahead of the runner.
    void CollectPizzas(const std::vector<int32_t>& prices) {
        float z = RunnerPosition().z + 3.0f;
        for (int32_t price : prices) {
            PlacePizza({0.0f, 0.0f, z}, price);
            z += 2.0f;
        }
        const size_t wanted = StackSize() + prices.size();
        ASSERT_GT(FramesUntil([&] { return StackSize() == wanted; }), 0);
    }

    // Runs to the finish line at `z`; the time of its contact.
    double ReachFinishLine() {
        double at = -1.0;
        auto probe = game::EventManager::LevelEndReached().Connect([&] {
            if (at < 0.0) at = Now();
        });
        EXPECT_GT(FramesUntil([&] { return at >= 0.0; }), 0);
        return at;
    }

    glm::vec3 CanvasPosition() const { return runner.canvas->GetTransform().GetLocalPosition(); }
    float CanvasAngle() const {
        return engine::QuatToEuler(runner.canvas->GetTransform().GetLocalRotation()).x;
    }
    float CanvasScale() const { return runner.canvas->GetTransform().GetLocalScale().x; }
};

TEST_F(PlayerBehaviourEndStoreTest, FinishLineFreezesTheBaseMoneyOnceSpeedsUpAndPullsTheRunnerToTheCentre) {
    LoadEndScene(false);
    Run();
    EXPECT_FALSE(settingsButton->IsActiveSelf());
    EXPECT_TRUE(restartButton->IsActiveSelf());
    CollectPizzas({6});
    Drag({400.0f, 0.0f});
    Drag({400.0f, 0.0f});
    ASSERT_GT(RunnerPosition().x, 0.5f);
    PlaceFinishLine(RunnerPosition().z + 6.0f);
    ReachFinishLine();

    EXPECT_TRUE(runner.player->LevelEndWasReached());
    EXPECT_TRUE(runner.player->Overridden());
    EXPECT_TRUE(settingsButton->IsActiveSelf());
    EXPECT_FALSE(restartButton->IsActiveSelf());
    EXPECT_FALSE(runner.player->CanSpeedUp());
    EXPECT_EQ(runner.player->BaseMoney(), 6);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 1.5f * runner.player->MaxSpeed());
    EXPECT_EQ(CurrentCamera(), 1);

    // Pulled to the centre and kept at one and a half times the speed; drags do nothing.
    const float z = RunnerPosition().z;
    Drag({-600.0f, 0.0f});
    Frames(59);
    EXPECT_NEAR(RunnerPosition().z - z, 60 * kDt * 1.5f * runner.player->MaxSpeed(), 1e-3f);
    EXPECT_NEAR(RunnerPosition().x, 0.0f, 0.01f);

    // A second level-end contact (an item touching the level-end volume) changes nothing of that.
    CollectPizzas({3});
    ASSERT_EQ(runner.player->Money(), 9);
    runner.player->m_ForwardSpeed = 12.0f;
    cameras->ChangeCamera(0);
    settingsButton->SetActive(false);
    PlaceVolume("LevelEnd", RunnerPosition().z + 4.0f);
    ReachFinishLine();
    EXPECT_EQ(runner.player->BaseMoney(), 6);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 12.0f);
    EXPECT_EQ(CurrentCamera(), 0);
    EXPECT_FALSE(settingsButton->IsActiveSelf());
    EXPECT_TRUE(runner.player->Overridden());
}

TEST_F(PlayerBehaviourEndStoreTest,
       StoreWithNoOpenedCustomerStopsAfterAFifthOfASecondAndLeavesAtOnceOnServing) {
    ASSERT_LT(game::Registry::LastOpenedCustomerIndex(), 0);
    LoadEndScene(true);
    game::CustomerBehaviour* locked = PlaceCustomer("c0", {{0.0f, 0.5f, 40.0f}}, 0, 1.5f);
    Run();
    CollectPizzas({4, 5});
    PlaceFinishLine(RunnerPosition().z + 6.0f, {locked});
    const double crossed = ReachFinishLine();

    // Running on at one and a half times the speed until the store is entered.
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 1.5f * runner.player->MaxSpeed());
    ExpectRanAfter(SecondsUntil(crossed, [&] { return runner.player->m_ForwardSpeed == 0.0f; }), 0.2);
    EXPECT_EQ(CurrentCamera(), 4);
    EXPECT_EQ(runner.player->BaseMoney(), 9);
    ASSERT_EQ(runner.player->Customers().size(), 1u);
    EXPECT_EQ(runner.player->Customers()[0].Get(), locked);
    EXPECT_TRUE(runner.player->Overridden());

    // The caption's canvas moves to its store placement over a second; the runner stands.
    const float z = RunnerPosition().z;
    Frames(61);
    EXPECT_FLOAT_EQ(RunnerPosition().z, z);
    EXPECT_LT(glm::length(CanvasPosition() - kCanvasStore), 1e-4f);
    EXPECT_NEAR(CanvasScale(), 3.0f, 1e-5f);
    EXPECT_NEAR(CanvasAngle(), kCanvasStoreAngle, 1e-3f);

    // Serving with no table: nothing leaves the stack and the runner leaves in the same call.
    game::EventManager::ServeButtonPressedEvent().Raise();
    EXPECT_EQ(StackSize(), 2u);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 2.0f * runner.player->MaxSpeed());
    EXPECT_EQ(CurrentCamera(), 1);
    EXPECT_EQ(runner.player->EndMoney(), 9);
    EXPECT_EQ(runner.player->BaseMoney(), 9);
    EXPECT_EQ(runner.coinText->GetText(), "$ 9");
    EXPECT_TRUE(engine::Tweens::IsTweening(*captionPanel)) << "the end money pulses";

    Frames(61);
    EXPECT_GT(RunnerPosition().z - z, 59 * kDt * 2.0f * runner.player->MaxSpeed());
    EXPECT_LT(glm::length(CanvasPosition() - glm::vec3(0.0f, 2.0f, 0.5f)), 1e-4f);
    EXPECT_NEAR(CanvasScale(), 1.0f, 1e-5f);
    EXPECT_NEAR(CanvasAngle(), 30.0f, 1e-3f);
}

TEST_F(PlayerBehaviourEndStoreTest, ServingSendsTheNearestItemsToTheSpotsAndTableEarningsRiseEnlarged) {
    game::Registry::SetLastOpenedCustomerIndex(0);
    LoadEndScene(true);
    Run();
    CollectPizzas({4, 6, 5});
    const float lineZ = RunnerPosition().z + 6.0f;
    // A locked table first: it takes nothing. The open one has two spots in a row: a table text
    // rises a unit forward of where it is compared from, so the next spot's earnings find it.
    game::CustomerBehaviour* locked = PlaceCustomer("c0", {{-2.0f, 0.5f, lineZ + 3.0f}}, 0, 1.0f);
    game::CustomerBehaviour* open =
        PlaceCustomer("c1", {{1.0f, 0.5f, lineZ + 3.0f}, {1.0f, 0.5f, lineZ + 4.0f}}, 1, 1.5f);
    PlaceFinishLine(lineZ, {locked, open});
    const auto stack = runner.player->FoodBehaviours();
    ReachFinishLine();
    ASSERT_GT(FramesUntil([&] { return runner.player->m_ForwardSpeed == 0.0f; }), 0);
    Frames(61);
    ASSERT_FALSE(engine::Tweens::IsTweening(runner.canvas->GetTransform()));

    // Where each table earning came from, as it was raised.
    std::vector<glm::vec3> earnedAt;
    auto probe = game::EventManager::MoneyAddedEvent().Connect([&](game::MoneyAddedData data) {
        if (data.AtEnd && data.Origin) earnedAt.push_back(data.Origin->GetTransform().GetPosition());
    });
    const double served = Now();
    game::EventManager::ServeButtonPressedEvent().Raise();

    // The two nearest items leave for the spots in order; the third stays where it was.
    ASSERT_EQ(StackSize(), 1u);
    EXPECT_EQ(runner.player->FoodBehaviours()[0], stack[2]);
    EXPECT_EQ(stack[2]->m_Index, 2) << "the stack is not re-ordered";
    ASSERT_GT(FramesUntil([&] { return earnedAt.size() == 2; }), 0);

    // Prices 4 and 6 at a multiplier of 1.5 merge into one enlarged table text, raised a unit
    // forward of where a track popup would be.
    ASSERT_EQ(runner.player->PositiveTexts().size(), 4u);
    engine::Text* table = runner.player->PositiveTexts()[3].Get();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetText(), "$ 15");
    EXPECT_EQ(runner.player->Money(), 15 + 15);
    engine::GameObject& holder = PopupOf(*table);
    EXPECT_EQ(holder.GetTransform().GetLocalScale(), glm::vec3(3.2f));
    EXPECT_LT(glm::length(holder.GetTransform().GetPosition() - (earnedAt[0] + kPopupOffset)), 1e-4f);
    EXPECT_TRUE(engine::Tweens::IsTweening(runner.canvas->GetTransform())) << "the caption's canvas pulses";
    EXPECT_GT(CanvasScale(), 3.0f);
    const glm::vec3 start = holder.GetTransform().GetPosition();

    // Each item lands on its own spot and the customer shows that spot's money effect.
    ASSERT_GT(
        FramesUntil(
            [&] { return open->m_MoneyBlasts[0]->IsActiveSelf() && open->m_MoneyBlasts[1]->IsActiveSelf(); },
            30),
        0);
    for (size_t spot = 0; spot < 2; ++spot) {
        const glm::vec3 target = open->FoodTargets()[spot]->GetTransform().GetPosition();
        EXPECT_LT(glm::length(stack[spot]->GetTransform().GetPosition() - target), 1e-4f) << spot;
    }
    EXPECT_FALSE(locked->m_MoneyBlasts[0]->IsActiveSelf());

    // The store is left 1.5 s after serving, with the table earnings in the end money.
    ExpectRanAfter(SecondsUntil(served, [&] { return runner.player->m_ForwardSpeed > 0.0f; }), 1.5);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 2.0f * runner.player->MaxSpeed());
    EXPECT_EQ(runner.player->EndMoney(), 30);
    EXPECT_EQ(runner.coinText->GetText(), "$ 30");
    EXPECT_EQ(CurrentCamera(), 1);

    // Risen by 3 and drifted to the centre 2 s after it appeared; the faded text is then gone
    // and its empty holder stays.
    engine::Ref<engine::Text> tableRef(table);
    engine::Ref<engine::GameObject> holderRef(&holder);
    Frames(80);
    EXPECT_NEAR(holder.GetTransform().GetPosition().y, start.y + 3.0f, 1e-3f);
    EXPECT_NEAR(holder.GetTransform().GetPosition().x, 0.0f, 1e-4f);
    ASSERT_GT(FramesUntil([&] { return !tableRef; }, 60), 0);
    EXPECT_TRUE(holderRef);
}

TEST_F(PlayerBehaviourEndStoreTest, WithTheRestaurantTheEndBoxesLeaveTheEndMoneyAlone) {
    LoadEndScene(true);
    Run();
    CollectPizzas({20, 30});
    const float lineZ = RunnerPosition().z + 5.0f;
    PlaceFinishLine(lineZ);
    PlaceEndPlatform(lineZ + 4.0f, 2);
    ReachFinishLine();
    ASSERT_GT(FramesUntil([&] { return runner.player->m_ForwardSpeed == 0.0f; }), 0);
    game::EventManager::ServeButtonPressedEvent().Raise();
    ASSERT_EQ(runner.player->EndMoney(), 50);

    int reached = 0;
    auto probe = game::EventManager::FoodReachedEnd().Connect([&](game::FoodData) { ++reached; });
    ASSERT_GT(FramesUntil([&] { return reached == 2; }), 0);
    EXPECT_EQ(runner.player->EndMoney(), 50);
    EXPECT_EQ(runner.player->EndBoxCount(), 0);
    EXPECT_EQ(runner.coinText->GetText(), "$ 50");
}

struct ParkCase {
    const char* name;
    bool shovelShown;
    int endIdleTriggers;
};

class PlayerBehaviourParkTest : public PlayerBehaviourEndStoreTest,
                                public ::testing::WithParamInterface<ParkCase> {};

TEST_P(PlayerBehaviourParkTest, FinishLevelParksTheRunnerAfterATenthAndEndGamePassesTheLevelAfterTheDance) {
    const ParkCase& c = GetParam();
    LoadEndScene(false);
    Run();
    CollectPizzas({3});
    runner.shovel->SetActive(c.shovelShown);
    auto* spot = engine::GameObject::Create("HandPosition");
    spot->GetTransform().SetPosition({0.5f, 0.2f, RunnerPosition().z + 3.0f});
    spot->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});

    const double called = Now();
    runner.player->FinishLevel(spot->GetTransform());
    EXPECT_EQ(CurrentCamera(), 2);
    EXPECT_FALSE(runner.player->AtEnd());

    ExpectRanAfter(SecondsUntil(called, [&] { return runner.player->AtEnd(); }), 0.1);
    EXPECT_EQ(runner.animator->CountTriggers("EndIdle"), c.endIdleTriggers);
    EXPECT_FALSE(runner.shovel->IsActiveSelf());
    EXPECT_FALSE(runner.canvas->GetGameObject().IsActiveSelf()) << "the caption is hidden";
    EXPECT_FALSE(runner.player->ShouldMove());
    EXPECT_TRUE(engine::Tweens::IsTweening(runner.object->GetTransform()));

    Frames(55);
    EXPECT_LT(glm::length(RunnerPosition() - spot->GetTransform().GetPosition()), 1e-4f);
    const glm::quat turned = runner.object->GetTransform().GetRotation();
    EXPECT_GT(std::abs(glm::dot(turned, spot->GetTransform().GetRotation())), 1.0f - 1e-5f);

    // Per-frame work has stopped: touches neither steer nor move it.
    Drag({300.0f, 0.0f});
    EXPECT_LT(glm::length(RunnerPosition() - spot->GetTransform().GetPosition()), 1e-4f);

    const int32_t levelNo = game::Registry::CurrentLevelNo();
    const double ended = Now();
    runner.player->EndGame();
    EXPECT_EQ(runner.animator->CountTriggers("Dance"), 1);
    Frames(13);
    EXPECT_GT(std::abs(runner.object->GetTransform().GetLocalRotation().w), 1.0f - 1e-5f) << "turned back";
    EXPECT_EQ(manager->GameState(), game::GameState::Playing);
    ExpectRanAfter(SecondsUntil(ended, [&] { return manager->GameState() == game::GameState::LevelPassed; }),
                   0.8);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), levelNo + 1);
}

INSTANTIATE_TEST_SUITE_P(Shovel, PlayerBehaviourParkTest,
                         ::testing::Values(ParkCase{"ShovelShown", true, 1},
                                           ParkCase{"ShovelHidden", false, 0}),
                         [](const ::testing::TestParamInfo<ParkCase>& info) { return info.param.name; });

}  // namespace
