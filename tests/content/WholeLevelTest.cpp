// The whole road of one level through real frames on a fixture level of the real content: the
// run, the finish line, the store and its tables (or the end boxes without the restaurant), the
// end platform, the tile tower with the best score, the dance and the passed level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/templates/CustomerTemplates.h"
#include "content/templates/EndAreaTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/Services.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/endarea/EndAreaBehaviour.h"
#include "game/endarea/FinishLineBehaviour.h"
#include "game/endarea/PlatformEnd.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaBoxBehaviour.h"
#include "game/services/AudioManager.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using E = EndAreaTemplates;

// In one lane: 4 opened pizzas of the first tier (5 each, 10 % more at a table), 8 opened dough
// pizzas (3 each) and 6 closed dough balls (1 each): 50 carried.
constexpr int kToppedPizzas = 4;
constexpr int kOpenedPizzas = 8;
constexpr int kDoughBalls = 6;
constexpr int kItems = kToppedPizzas + kOpenedPizzas + kDoughBalls;
constexpr int32_t kCarried = 50;
constexpr float kFinishZ = 30.0f;
constexpr float kPlatformZ = 54.0f;
constexpr float kAreaZ = 76.0f;

std::string FixtureLevel() {
    std::string objects = R"({"template": "Track", "position": [0, 0, 0], "values": {"length": 90}})";
    for (int i = 0; i < kItems; ++i) {
        const char* values = i < kToppedPizzas ? R"(, "values": {"tier": "Type1", "opened": true}})"
                             : i < kToppedPizzas + kOpenedPizzas ? R"(, "values": {"opened": true}})"
                                                                 : "}";
        objects += ",\n" + std::string(R"({"template": "Pizza", "name": "Item )") + std::to_string(i) +
                   R"(", "position": [0, 0, )" + std::to_string(4.0f + 1.2f * float(i)) + "]" + values;
    }
    objects += ",\n" + std::string(R"({"template": "FinishLine", "position": [0, 0, )") +
               std::to_string(kFinishZ) + "]}";
    objects += ",\n" + std::string(R"({"template": "EndPlatform", "position": [0, 0, )") +
               std::to_string(kPlatformZ) + "]}";
    objects +=
        ",\n" + std::string(R"({"template": "EndArea", "position": [0, 0, )") + std::to_string(kAreaZ) + "]}";
    return R"({"type": "Pizza", "objects": [)" + objects + "]}";
}

int Plays(const char* clip) {
    int n = 0;
    for (const auto& play : dynamic_cast<engine::HeadlessAudio&>(engine::Services::Audio()).Plays())
        n += play.Clip == clip;
    return n;
}

class WholeLevelTest : public testing_support::EngineTest {
protected:
    WholeLevelTest() {
        std::string pattern = (fs::temp_directory_path() / "kr_whole_level_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Root = pattern;
        fs::create_directories(m_Root / "FoodLevels");
        std::ofstream(m_Root / "FoodLevels" / "Level001.json", std::ios::binary) << FixtureLevel();
    }
    ~WholeLevelTest() override {
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }

    // Boot on the fixture folder up to the loaded level in MainMenu; the first two customers
    // unlocked, the restaurant as asked.
    void StartGame(bool restaurant) {
        game::Registry::SetCustomerData("Bistro01-1;Bistro02-1");
        game::Registry::SetLastOpenedCustomerIndex(1);
        BootOptions options;
        options.DataRoot = m_Root.string();
        ASSERT_TRUE(Boot(options));
        for (int i = 0; i < 20 && !(manager && manager->CurrentLevel); ++i) {
            Frames(1);
            if (!manager && (manager = game::GameManager::Instance())) manager->UseRestaurant = restaurant;
        }
        ASSERT_TRUE(manager && manager->CurrentLevel);
        runner = manager->PlayerBehaviour.Get();
        ASSERT_NE(runner, nullptr);
        engine::Instantiate(engine::Template("AudioManager", [](engine::GameObject& root) {
            auto* audio = root.AddComponent<game::AudioManager>();
            audio->MoneyStackSound = game::SoundSource("MoneyStack");
            audio->ThumbsUpSound = game::SoundSource("ThumbsUp");
        }));
        engine::GameObject& level = manager->CurrentLevel->GetGameObject();
        finish = level.GetComponentInChildren<game::FinishLineBehaviour>();
        platform = level.GetComponentInChildren<game::PlatformEnd>();
        area = level.GetComponentInChildren<game::EndAreaBehaviour>();
        ASSERT_TRUE(finish && platform && area);
        levelEnds = game::EventManager::LevelEndReached().Connect([this] { ++levelEndCount; });
        serveReady = game::EventManager::ServeButtonReadyEvent().Connect(
            [this](const game::CustomerRefs& customers) { offered = customers; });
        moneyAdded = game::EventManager::MoneyAddedEvent().Connect([this](game::MoneyAddedData data) {
            if (data.AtEnd) tableEarnings.push_back(data.Money);
        });
        // Connected after the runner's own handler: it reads what the box made of the earnings.
        reachedEnd = game::EventManager::FoodReachedEnd().Connect(
            [this](game::FoodData) { endMoneyPerBox.push_back(runner->EndMoney()); });
    }

    // MainMenu -> Playing and the first touch; the finger then stays put: the lane is straight.
    void BeginRun() {
        Frames(1);
        manager->ProgressGame();
        ASSERT_EQ(manager->GameState(), game::GameState::Playing);
        engine::Input::PressTouch(0, {540.0f, 900.0f});
        Frames(1);
    }

    float RunnerZ() const { return runner->GetTransform().GetPosition().z; }

    int FramesUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }

    std::vector<game::FoodBehaviour*> Stack() const {
        std::vector<game::FoodBehaviour*> stack;
        for (const auto& entry : runner->FoodBehaviours())
            if (game::FoodBehaviour* food = entry.Get()) stack.push_back(food);
        return stack;
    }
    std::vector<game::FoodBehaviour*> AllItems() const {
        std::vector<game::FoodBehaviour*> items;
        manager->CurrentLevel->GetGameObject().GetComponentsInChildren(items, true);
        return items;
    }
    engine::Animator* Hand() const {
        return runner->GetGameObject().GetComponentInChildren<engine::Animator>();
    }

    // From the runner entering the end area to the passed level: the climb to `target`, the new
    // best `earnings` stored and marked, the dance and the level passed 0.8 s after it.
    void ClimbAndPass(int32_t earnings, int32_t target) {
        ASSERT_GT(FramesUntil([&] { return area->Ended(); }), 0);
        ASSERT_GT(FramesUntil([&] { return area->TargetIndex() >= 0; }), 0);
        EXPECT_EQ(area->TargetIndex(), target);
        EXPECT_EQ(area->TargetIndex(), area->TileIndexFor(earnings));
        EXPECT_EQ(game::Registry::BestScore(), earnings);
        EXPECT_EQ(Plays("MoneyStack"), 1);
        const engine::GameObject* hand = area->m_HandPosition.Get();
        ASSERT_NE(hand, nullptr);
        EXPECT_LT(glm::distance(runner->GetTransform().GetPosition(), hand->GetTransform().GetPosition()),
                  1e-3f);

        ASSERT_GT(FramesUntil([&] { return Hand()->IsInState("Dance"); }), 0);
        engine::MeshRenderer* tile = area->TileRenderer(target);
        // The stack tops out level with the tile, a little lower on a title tile.
        const float drop = game::EndAreaBehaviour::IsTitleTile(target) ? 0.175f : 0.0f;
        EXPECT_NEAR(area->m_MoneyParent->GetTransform().GetPosition().y,
                    tile->GetTransform().GetPosition().y - drop, 1e-4f);
        EXPECT_EQ(tile->GetSharedMaterial(), area->m_HighScoreMaterial);
        EXPECT_EQ(tile->GetGameObject().GetChild(0)->GetComponent<engine::Text>()->GetText(),
                  std::to_string(earnings));
        EXPECT_TRUE(tile->GetGameObject().GetChild(1)->IsActiveSelf());
        EXPECT_EQ(Plays("ThumbsUp"), 1);
        EXPECT_GT(area->BillCount(), 0);
        EXPECT_EQ(manager->GameState(), game::GameState::Playing);
        const int frames =
            FramesUntil([&] { return manager->GameState() == game::GameState::LevelPassed; }, 120);
        EXPECT_NEAR(float(frames) / 60.0f, 0.8f, 0.05f);
        EXPECT_EQ(game::Registry::CurrentLevelNo(), 2);
    }

    fs::path m_Root;
    game::GameManager* manager = nullptr;
    game::PlayerBehaviour* runner = nullptr;
    game::FinishLineBehaviour* finish = nullptr;
    game::PlatformEnd* platform = nullptr;
    game::EndAreaBehaviour* area = nullptr;
    int levelEndCount = 0;
    game::CustomerRefs offered;
    std::vector<int32_t> tableEarnings;
    std::vector<int32_t> endMoneyPerBox;
    engine::Connection levelEnds;
    engine::Connection serveReady;
    engine::Connection moneyAdded;
    engine::Connection reachedEnd;
};

TEST_F(WholeLevelTest, TheRestaurantServesTheFirstItemsAndTheRestFillTheBoxesWithoutAMultiplier) {
    StartGame(true);
    BeginRun();
    ASSERT_GT(FramesUntil([&] { return Stack().size() == size_t(kItems); }), 0);
    EXPECT_EQ(runner->Money(), kCarried);

    // The line opens the store with the restaurant's six tables; the runner stops in it.
    ASSERT_GT(FramesUntil([&] { return !offered.empty(); }), 0);
    EXPECT_GE(levelEndCount, 1);
    ASSERT_EQ(offered.size(), size_t(CustomerTemplates::CustomerCount));
    EXPECT_EQ(offered, finish->CustomerBehaviours());
    ASSERT_TRUE(offered[0]->HasTable() && offered[1]->HasTable());
    for (size_t i = 2; i < offered.size(); ++i) EXPECT_FALSE(offered[i]->HasTable());
    float last = RunnerZ();
    ASSERT_GT(FramesUntil([&] {
                  const float z = RunnerZ();
                  const bool stopped = z == last;
                  last = z;
                  return stopped;
              }),
              0);
    EXPECT_LT(RunnerZ(), kFinishZ + 5.0f);
    // The stack waits ahead of the runner, short of the platform (moved on by 4).
    EXPECT_EQ(platform->GetGameObject().GetParent()->GetTransform().GetLocalPosition(), glm::vec3(0, 0, 4));
    EXPECT_EQ(platform->Index(), 0);
    Frames(10);
    EXPECT_EQ(RunnerZ(), last);

    // Serving, as the play panel's serve button does: two spots at each open table take the four
    // items nearest the runner, the topped ones; 1.2 x 5 x 1.1 and 1.4 x 5 x 1.1 coins each.
    const std::vector<game::FoodBehaviour*> stack = Stack();
    std::vector<engine::GameObject*> spots;
    for (size_t c = 0; c < 2; ++c)
        for (const auto& spot : offered[c]->FoodTargets()) spots.push_back(spot.Get());
    ASSERT_EQ(spots.size(), 4u);
    game::EventManager::ServeButtonPressedEvent().Raise();
    EXPECT_EQ(Stack().size(), size_t(kItems - 4));
    Frames(60);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 at = stack[i]->GetTransform().GetPosition();
        const glm::vec3 spot = spots[i]->GetTransform().GetPosition();
        EXPECT_NEAR(at.x, spot.x, 1e-3f);
        EXPECT_NEAR(at.z, spot.z, 1e-3f);
    }
    std::vector<int32_t> earnings = tableEarnings;
    std::sort(earnings.begin(), earnings.end());
    EXPECT_EQ(earnings, (std::vector<int32_t>{6, 6, 7, 7}));
    const int32_t endMoney = kCarried + 6 + 6 + 7 + 7;

    // 1.5 s after the button the runner leaves the store with the carried money as earnings.
    ASSERT_GT(FramesUntil([&] { return RunnerZ() > last; }), 0);
    EXPECT_EQ(runner->EndMoney(), endMoney);
    EXPECT_EQ(runner->m_CoinText->GetText(), "$ " + std::to_string(endMoney));

    // The rest fill the boxes one each; with the restaurant they multiply nothing.
    ASSERT_GT(FramesUntil([&] { return platform->Index() == kItems - 4; }), 0);
    std::set<const game::PizzaBoxBehaviour*> boxes;
    for (size_t i = 4; i < stack.size(); ++i) {
        const auto* box = stack[i]->GetGameObject().GetComponentInParent<game::PizzaBoxBehaviour>();
        ASSERT_NE(box, nullptr);
        boxes.insert(box);
    }
    EXPECT_EQ(boxes.size(), size_t(kItems - 4));
    EXPECT_EQ(endMoneyPerBox, std::vector<int32_t>(size_t(kItems - 4), endMoney));

    // 76 reaches the title tile of 80.
    ClimbAndPass(endMoney, 8);
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
}

TEST_F(WholeLevelTest, WithoutTheRestaurantEachBoxRaisesTheEarningsUpToThreePointSixTimes) {
    StartGame(false);
    BeginRun();
    ASSERT_GT(FramesUntil([&] { return Stack().size() == size_t(kItems); }), 0);
    EXPECT_EQ(runner->Money(), kCarried);
    ASSERT_GT(FramesUntil([&] { return finish->Ended(); }), 0);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(platform->GetGameObject().GetParent()->GetTransform().GetLocalPosition(), glm::vec3(0.0f));

    // The k-th box: 50 x (1 + 0.2 (k - 1)), at most 3.6 times from the 14th box on.
    ASSERT_GT(FramesUntil([&] { return platform->Index() == kItems; }), 0);
    std::vector<int32_t> expected;
    for (int k = 1; k <= kItems; ++k) expected.push_back(std::min(50 + 10 * (k - 1), 180));
    EXPECT_EQ(endMoneyPerBox, expected);
    EXPECT_EQ(runner->EndMoney(), 180);
    EXPECT_EQ(runner->m_CoinText->GetText(), "$ 180");
    // Fourteen boxes: the items past the last share it.
    std::vector<int> perBox(size_t(E::EndBoxCount), 0);
    std::vector<game::PizzaBoxBehaviour*> all;
    platform->GetGameObject().GetComponentsInChildren(all, true);
    ASSERT_EQ(all.size(), size_t(E::EndBoxCount));
    for (game::FoodBehaviour* item : AllItems()) {
        const auto* box = item->GetGameObject().GetComponentInParent<game::PizzaBoxBehaviour>();
        ASSERT_NE(box, nullptr) << item->GetGameObject().GetName();
        ++perBox[size_t(std::find(all.begin(), all.end(), box) - all.begin())];
    }
    std::vector<int> expectedPerBox(size_t(E::EndBoxCount), 1);
    expectedPerBox.back() = kItems - E::EndBoxCount + 1;
    EXPECT_EQ(perBox, expectedPerBox);

    // 180 reaches the tile worth 200, above the title tile of 180.
    ClimbAndPass(180, 18);
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
}

TEST_F(WholeLevelTest, EveryFixtureLevelEndsWithTheLineThePlatformAndTheTower) {
    BootOptions options;
    manager = testing_support::BootToFirstLevel(engine, options);
    ASSERT_TRUE(manager);
    for (int32_t levelNo = 1; levelNo <= 3; ++levelNo) {
        SCOPED_TRACE(levelNo);
        manager->GoTo(levelNo, -1);
        Frames(2);
        engine::GameObject& level = manager->CurrentLevel->GetGameObject();
        auto* line = level.GetComponentInChildren<game::FinishLineBehaviour>();
        auto* end = level.GetComponentInChildren<game::PlatformEnd>();
        auto* tower = level.GetComponentInChildren<game::EndAreaBehaviour>();
        ASSERT_TRUE(line && end && tower);
        EXPECT_EQ(line->GetGameObject().GetTag(), "LevelEnd");
        ASSERT_EQ(line->CustomerBehaviours().size(), size_t(CustomerTemplates::CustomerCount));
        for (const auto& customer : line->CustomerBehaviours()) EXPECT_TRUE(customer);
        ASSERT_EQ(end->m_EndPizzaBoxes.size(), size_t(E::EndBoxCount));
        for (size_t b = 1; b < end->m_EndPizzaBoxes.size(); ++b)
            EXPECT_GT(end->m_EndPizzaBoxes[b]->GetTransform().GetPosition().z,
                      end->m_EndPizzaBoxes[b - 1]->GetTransform().GetPosition().z);
        // In that order along the track, past the line the stack it carries would not reach.
        const float lineZ = line->GetTransform().GetPosition().z;
        const float platformZ = end->GetGameObject().GetParent()->GetParent()->GetTransform().GetPosition().z;
        EXPECT_GE(platformZ - lineZ, 24.0f);
        EXPECT_GT(tower->GetTransform().GetPosition().z, platformZ + E::PlatformLength + 4.0f);
        ASSERT_EQ(tower->BaseTileCount(), E::BaseTileCount);
        EXPECT_EQ(tower->m_Texts[0]->GetText(), E::Titles[0]);
        EXPECT_EQ(tower->m_Texts[8]->GetText(), E::Titles[1]);
        EXPECT_EQ(tower->m_Texts[9]->GetText(), "100");
        EXPECT_EQ(tower->m_Texts[72]->GetText(), "800");
        EXPECT_EQ(tower->TileValue(72), 800);
    }
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
}

TEST_F(WholeLevelTest, EveryFixtureLevelCanBeFinishedRunningStraightAndServing) {
    BootOptions options;
    manager = testing_support::BootToFirstLevel(engine, options);
    ASSERT_TRUE(manager);
    runner = manager->PlayerBehaviour.Get();
    serveReady = game::EventManager::ServeButtonReadyEvent().Connect(
        [this](const game::CustomerRefs& customers) { offered = customers; });
    for (int32_t levelNo = 1; levelNo <= 3; ++levelNo) {
        SCOPED_TRACE(levelNo);
        ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
        ASSERT_EQ(game::Registry::CurrentLevelNo(), levelNo);
        offered.clear();
        engine::Input::ReleaseTouch(0);
        BeginRun();
        // No customer is open yet: serving sends nothing and the runner leaves at once. Running
        // straight, doors on both sides burn or sell what the runner carries.
        ASSERT_GT(FramesUntil([&] { return !offered.empty(); }, 3000), 0);
        Frames(30);
        game::EventManager::ServeButtonPressedEvent().Raise();
        ASSERT_GT(FramesUntil([&] { return manager->GameState() == game::GameState::LevelPassed; }, 3000), 0);
        // The level-passed flow is the screens' to run; here it moves on at once.
        manager->ProgressGame();
        Frames(2);
    }
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
}

}  // namespace
}  // namespace content
