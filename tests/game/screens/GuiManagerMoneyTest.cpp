// The coin balance through UpdateTotalMoney: the callers' argument sets, storage at every change,
// saturation, the start-up load, and the coin flights played through real frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/text/Format.h"
#include "game/core/EventManager.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManagerFixture.h"

namespace gui_testing {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// 60 fps frames.
constexpr int kFlightOverFrames = 72;  // 1.2 s: every flight has landed and finished

// Builds the scene before each test and counts balance events raised from then on.
class GuiManagerMoneyTest : public GuiManagerTest {
protected:
    void SetUp() override {
        SetUpScene();
        // Connected after SetUpScene, so events raised by the start-up load do not enter the
        // count, which begins at 0.
        m_MoneyEvents = game::EventManager::TotalMoneyUpdatedEvent().Connect([this] { ++moneyEvents; });
    }

    // Every place the balance lives: the manager, each counter text, the registry and the store.
    void ExpectBalance(int32_t expected) const {
        // All the copies must agree at the moment of the call, with no frame run in between.
        EXPECT_EQ(gui->TotalMoney(), expected);
        for (const auto& text : gui->m_CoinTexts) EXPECT_EQ(text->GetText(), engine::ToString(expected, "0"));
        EXPECT_EQ(game::Registry::CoinCount(), expected);
        // The fallback of -7 is no balance expected in these tests, so a key that was never
        // written fails the check instead of passing as 0.
        EXPECT_EQ(Store().GetInt("CoinCountKey", -7), expected);
    }

    int moneyEvents = 0;

private:
    engine::Connection m_MoneyEvents;
};

// One row holds the arguments of a call and the outcome expected of it. The rows share a scene, so
// the outcomes are changes, not totals.
struct CallerCase {
    const char* caller;
    int32_t count;
    bool initial;
    bool reward;
    bool processAtEnd;
    size_t flights;     // each flight's first coin leaves during the call
    bool holdsReward;   // WaitingForReward while the coins fly
    int progressCalls;  // ProgressPanel of the level-passed panel once they land
};

TEST_F(GuiManagerMoneyTest, EachCallerGetsItsFlightsItsHoldAndOneStoredChange) {
    // The rows follow two rules. A flight starts when initial is false and another when reward is
    // true, so false and true give 2. The hold needs both reward and processAtEnd, which is why
    // the watch-for-coins row has two flights but no hold.
    const std::vector<CallerCase> cases{
        {"start-up load / starting money / correction", 120, true, false, true, 0, false, 0},
        {"selling at the end area", 35, false, false, true, 1, false, 0},
        {"claim bar and multiplied-coins video", 400, false, true, true, 2, true, 1},
        {"watch for coins and offline earnings", 90, false, true, false, 2, false, 0},
        {"spending", -150, true, false, true, 0, false, 0},
        {"reward without the plain flight", 10, true, true, true, 1, true, 1},
        {"a zero change with the defaults", 0, false, false, true, 1, false, 0},
    };
    for (const CallerCase& c : cases) {
        SCOPED_TRACE(c.caller);
        // Readings taken before the call, since each row builds on the last: from 0 the balance
        // runs 120, 155, 555, 645, 495, 505, 505.
        const int32_t before = gui->TotalMoney();
        const int saves = Store().SaveCount();
        const int events = moneyEvents;
        const int earned = CustomCount("currencyname_earned");
        const int progress = journal.Count("LevelPassed.ProgressPanel");

        gui->UpdateTotalMoney(c.count, c.initial, glm::vec3(0.0f), c.reward, c.processAtEnd);

        ExpectBalance(before + c.count);
        // One save and one event per call, whatever the number of flights, and even when the
        // change is zero.
        EXPECT_EQ(Store().SaveCount(), saves + 1);
        EXPECT_EQ(moneyEvents, events + 1);
        // Only a gain is reported as earned; spending 150 or changing by zero adds no such event.
        EXPECT_EQ(CustomCount("currencyname_earned"), earned + (c.count > 0 ? 1 : 0));
        // Read before any frame runs, when each flight has released just its first coin.
        EXPECT_EQ(LiveCoins().size(), c.flights);
        EXPECT_EQ(manager->WaitingForReward, c.holdsReward);

        // Plays the flights to the end, so the next row starts with no coins in the air and no
        // hold.
        Frames(kFlightOverFrames);
        EXPECT_TRUE(LiveCoins().empty());
        EXPECT_FALSE(manager->WaitingForReward);
        EXPECT_EQ(journal.Count("LevelPassed.ProgressPanel"), progress + c.progressCalls);
    }
}

// The start values are set so that the sum would leave the range: kMax - 5 + 10 must stop at kMax,
// and kMin + 3 - 10 at kMin. Inside the range nothing is clamped, so 100 - 250 stays -150.
TEST_F(GuiManagerMoneyTest, ABalanceBeyondTheRangeSaturatesAndANegativeOneIsKept) {
    struct Case {
        const char* label;
        int32_t start;
        int32_t count;
        int32_t expected;
    };
    const std::vector<Case> cases{
        {"above the top", kMax - 5, 10, kMax},
        {"at the top", kMax, kMax, kMax},
        {"below the bottom", kMin + 3, -10, kMin},
        {"spent past zero", 100, -250, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // From one end of the range to the other takes two steps.
        for (int step = 0; step < 2 && gui->TotalMoney() != c.start; ++step)
            gui->UpdateTotalMoney(game::SaturatingSub(c.start, gui->TotalMoney()), true);
        // After the second case the balance is kMax. The way to kMin + 3 is too long for one
        // change, so the first step saturates to kMin and reaches -1, and the second adds kMin + 4
        // and arrives.
        ASSERT_EQ(gui->TotalMoney(), c.start);
        gui->UpdateTotalMoney(c.count, true);
        ExpectBalance(c.expected);
    }
}

TEST_F(GuiManagerMoneyTest, TheGameManagersCoinCorrectionGoesThroughTheCounterSilently) {
    gui->UpdateTotalMoney(70, true);
    const int events = moneyEvents;
    // UpdateCoins takes the new balance, so 70 becomes 250, not 320.
    manager->UpdateCoins(250, true);
    ExpectBalance(250);
    EXPECT_TRUE(LiveCoins().empty());
    // Once by the game manager itself, once by the counter.
    EXPECT_EQ(moneyEvents, events + 2);
    // UpdateCoinsDiff takes a change instead: 250 - 50 leaves 200.
    manager->UpdateCoinsDiff(-50, true);
    ExpectBalance(200);
}

TEST_F(GuiManagerMoneyTest, AClaimedRewardHoldsTheLevelPassedFlowUntilItsCoinsLandThenMovesOn) {
    // Two steps lead from the main menu through playing to level passed, where the stored level
    // number is already 2.
    manager->ProgressGame();
    manager->ProgressGame();
    ASSERT_EQ(manager->GameState(), game::GameState::LevelPassed);
    ASSERT_EQ(game::Registry::CurrentLevelNo(), 2);

    gui->UpdateTotalMoney(400, false, glm::vec3(0.0f, -7.0f, 0.0f), true, true);
    EXPECT_TRUE(manager->WaitingForReward);
    // The continue control is refused while the coins fly.
    gui->OnLevelPassedClicked();
    // Without the hold the same click would lead to the main menu, so an unchanged state shows the
    // refusal.
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed);

    // Two flights side by side: a coin every 0.1 s from 0.0 to 0.5 s, each landing 0.6 s later.
    struct Sample {
        int frame;
        size_t coins;
    };
    // Samples lie between the 0.1 s steps, away from their edges. Frame 33 is 0.55 s: six coins
    // per flight are out, none has landed, so 12. Frame 51 is 0.85 s: the coins due at 0.6, 0.7
    // and 0.8 s are gone, so 2 times 3 remain.
    const std::vector<Sample> samples{{3, 2}, {15, 6}, {33, 12}, {39, 10}, {51, 6}, {63, 2}};
    int frame = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the claim, so only the difference to the previous sample is
        // run.
        Frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(LiveCoins().size(), s.coins);
        EXPECT_TRUE(manager->WaitingForReward);
        EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed);
        // Coins landing one by one must not move the game on; only the end of the flights may.
        EXPECT_EQ(journal.Count("LevelPassed.ProgressPanel"), 0);
    }

    Frames(69 - frame);  // 1.15 s: the completion step ran at 1.1 s
    EXPECT_TRUE(LiveCoins().empty());
    EXPECT_FALSE(manager->WaitingForReward);
    EXPECT_EQ(journal.Count("LevelPassed.ProgressPanel"), 1);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    // The index counts from 0, so 1 is the second level, in line with the stored number 2.
    EXPECT_EQ(CurrentIndex(*manager), 1);
    EXPECT_EQ(gui->TotalMoney(), 400);
}

TEST_F(GuiManagerMoneyTest, SixCoinsLeaveFromTheProjectedPointAndLandOnTheCounterIcon) {
    const glm::vec3 world{1.5f, -2.0f, 4.0f};
    // The projection gives screen pixels, and dividing by the scale factor turns them into the
    // canvas units in which the coin's rectangle is measured.
    const glm::vec2 expected = glm::vec2(camera->WorldToScreenPoint(world)) / canvas->GetScaleFactor();
    const glm::vec2 canvasSize = canvas->GetCanvasSize();

    gui->UpdateTotalMoney(5, false, world);
    const std::vector<engine::RectTransform*> first = LiveCoins();
    ASSERT_EQ(first.size(), 1u);
    engine::RectTransform* coin = first[0];
    EXPECT_EQ(coin->GetGameObject().GetParent(), &holder->GetGameObject());
    const glm::vec2 at = coin->GetWorldRect(canvasSize).Center();
    EXPECT_NEAR(at.x, expected.x, 1e-2f);
    EXPECT_NEAR(at.y, expected.y, 1e-2f);
    EXPECT_EQ(coin->GetAnchoredPosition3D().z, 0.0f);
    EXPECT_EQ(coin->GetSizeDelta(), gui->m_RectTransform->GetSizeDelta());
    ASSERT_NE(coin->GetGameObject().GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(coin->GetGameObject().GetComponent<engine::Image>()->GetSprite(), "Coin");
    EXPECT_FALSE(gui->m_RectTransform->GetGameObject().IsActiveSelf());

    // The coin is destroyed during the loop, which would leave the raw pointer dangling. The Ref
    // turns empty instead and can be tested.
    const engine::Ref<engine::RectTransform> tracked = coin;
    const float startDistance = glm::distance(coin->GetAnchoredPosition3D(), kCounterIcon);
    // Collects the coins frame by frame, since none is left to count at the end.
    std::set<const engine::RectTransform*> seen;
    for (int frame = 1; frame <= kFlightOverFrames; ++frame) {
        Frames(1);
        for (engine::RectTransform* c : LiveCoins()) seen.insert(c);
        // About 92% of the time has passed, yet under 2% of the distance may remain. Even speed
        // would leave about 8%, so the coin has to slow down towards the icon.
        if (frame == 33) {  // 0.55 s of its 0.6 s
            ASSERT_TRUE(tracked);
            EXPECT_LT(glm::distance(tracked->GetAnchoredPosition3D(), kCounterIcon), 0.02f * startDistance);
        }
        if (frame == 39) {
            EXPECT_FALSE(tracked) << "a coin destroys itself when it lands";
        }
    }
    EXPECT_EQ(seen.size(), size_t(game::GuiManager::kFlyingCoins));
    EXPECT_TRUE(LiveCoins().empty());
}

// Each case a fresh scene: what is stored before the first frame.
class GuiManagerStartTest : public GuiManagerTest, public testing::WithParamInterface<int32_t> {};

TEST_P(GuiManagerStartTest, TheStoredBalanceIsLoadedBeforeTheFirstFrameAndAPositiveOneReportedOnce) {
    const int32_t stored = GetParam();
    // The balance is stored before SetUpScene, which the test calls itself, so that the scene
    // finds it during start-up.
    game::Registry::SetCoinCount(stored);
    game::Registry::Save();
    SetUpScene();
    EXPECT_EQ(gui->TotalMoney(), stored);
    for (const auto& text : gui->m_CoinTexts) EXPECT_EQ(text->GetText(), engine::ToString(stored, "0"));
    EXPECT_EQ(game::Registry::CoinCount(), stored);
    int reported = 0;
    for (const auto& event : Publisher().Events())
        if (event.Name == "currencyname_earned") {
            ++reported;
            // The whole stored balance is reported as the amount, as the load adds it to a manager
            // that starts from nothing.
            EXPECT_EQ(event.Parameters, (engine::AnalyticsParameters{{"currencyname_count", stored}}));
        }
    EXPECT_EQ(reported, stored > 0 ? 1 : 0);
    EXPECT_TRUE(LiveCoins().empty());
}

// One value for each branch: 250 is reported, while 0 and -30 are loaded and shown without a
// report.
INSTANTIATE_TEST_SUITE_P(Stored, GuiManagerStartTest, testing::Values(250, 0, -30));

}  // namespace
}  // namespace gui_testing
