/*
 * Plays the rewarded-video flow through the real screen manager: a passed level is claimed, the
 * video's result arrives on a later frame, coins fly to the counter, and their landing moves the
 * game to the next menu. StartScene builds the scene and PassTheLevel and Claim bring it to the
 * point where a video runs. FlyingCoins and SpawnPointOf then read the coins from the canvas.
 * WaitingForReward is the state that ties it together: while it is set, the level-passed screen
 * cannot advance. Results come either from a scripted queue, filled before the claim, or from a
 * simulated service that loads and plays in frame time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "game/core/RewardReason.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "tests/game/core/GameManagerFixture.h"

namespace {

using engine::RewardedResult;
using game::GameManager;
using game::GameState;
using game::Registry;
using game::RewardReason;

// The rewarded videos as the running game meets them: a camera, the screen manager with its coin
// icons and level-passed panel, the game manager on a passed level, frames stepped throughout.
class GameManagerRewardFlowTest : public game_testing::GameManagerTest {
protected:
    // Stored before the manager starts, so the screen's total and Registry both begin at 50 and a
    // payout shows up as a plain difference.
    static constexpr int kStoredCoins = 50;
    // The reward flight's completion step runs 1.1 s after it starts.
    static constexpr int kFlightFrames = 66;

    // `simulated`: the app's simulated service replaces the scripted one before the start.
    GameManager* StartScene(bool withRunner, std::unique_ptr<engine::SimulatedAds> simulated = nullptr) {
        // The raw pointer has to be taken before the move, since afterwards Services owns the
        // object. It also tells the rest of the fixture which service is in use.
        if (simulated) {
            simulatedAds = simulated.get();
            engine::Services::SetAds(std::move(simulated));
        }
        Registry::SetCoinCount(kStoredCoins);
        // Needed before StartManager: the manager's start reads these settings to bring the ads
        // service up, and the IsInitialized check below depends on it.
        GiveAdsSettings();
        RegisterLevels(3);

        // A coin's start is given as a world position but read back as a canvas position, so the
        // scene needs a camera to map one to the other.
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        cameraObject->AddComponent<engine::Camera>();

        // Placed away from the origin so that a flight from the runner and one from the fixed
        // fallback point begin at different places on the canvas.
        if (withRunner) {
            auto* runnerObject = engine::GameObject::Create("Runner");
            runnerObject->GetTransform().SetPosition(glm::vec3(1.0f, 0.5f, 20.0f));
            runner = runnerObject->AddComponent<game::PlayerBehaviour>();
        }

        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // This icon is what the flying coins are cloned from, and the clones appear beside it
        // under the canvas, where FlyingCoins looks for them.
        coinIcon = engine::GameObject::Create("CoinIcon", canvas)->AddComponent<engine::RectTransform>();
        auto* counter =
            engine::GameObject::Create("CounterIcon", canvas)->AddComponent<engine::RectTransform>();
        counter->SetAnchoredPosition3D(glm::vec3(400.0f, 900.0f, 0.0f));
        auto* panel =
            engine::GameObject::Create("LevelPassedPanel", canvas)->AddComponent<game::LevelPassedPanel>();
        // The fields below are filled after the component is added but before StartManager steps
        // the first frame.
        gui = canvas->AddComponent<game::GuiManager>();
        gui->m_RectTransform = coinIcon;
        gui->m_TargetTransform = counter;
        gui->LevelPassedPanel = panel;

        // The scripted service answers every show; the simulated one must load first.
        const bool scripted = simulatedAds == nullptr;
        // Set through the setup callback so the runner link and the readiness flag are in place
        // before the manager's Awake.
        GameManager* manager = StartManager(3, [this, scripted](GameManager& m) {
            m.SimulatedRewardVideoReady = scripted;
            if (runner) m.PlayerBehaviour = runner;
        });
        Frames(1);  // the ads service's start is delivered
        EXPECT_TRUE(engine::Services::Ads().IsInitialized());
        return manager;
    }

    // Playing, then passed: the level-passed screen is up.
    static void PassTheLevel(GameManager& manager) {
        // Two steps go from the main menu through Playing to LevelPassed. A third would load the
        // next level, so that one is left to the test or to the landing coins.
        manager.ProgressGame();
        manager.ProgressGame();
        ASSERT_EQ(manager.GameState(), GameState::LevelPassed);
    }

    // What the claim bar does before it asks for the video.
    static void Claim(GameManager& manager, int32_t coins) {
        // Amount and waiting flag are set before the video is requested, so both are in place
        // whenever its result arrives.
        manager.CoinToReward = coins;
        manager.WaitingForReward = true;
        manager.PlayRewardedVideo(RewardReason::CoinRewardX);
    }

    // Anchored positions of the flying coins now on the canvas.
    std::vector<glm::vec3> FlyingCoins() const {
        // Positions come in child order, so the newest clone is last; SpawnPointOf depends on
        // that. The original icon is named "CoinIcon" without the suffix and is not counted.
        std::vector<glm::vec3> found;
        const engine::GameObject& parent = *coinIcon->GetGameObject().GetParent();
        for (size_t i = 0; i < parent.GetChildCount(); ++i) {
            const engine::GameObject* child = parent.GetChild(i);
            if (child->GetName() != "CoinIcon (Clone)" || !child->IsActiveSelf()) continue;
            found.push_back(child->GetComponent<engine::RectTransform>()->GetAnchoredPosition3D());
        }
        return found;
    }

    // Where a plain flight from `world` puts its first coin; the coin is left to fly.
    glm::vec3 SpawnPointOf(const glm::vec3& world) {
        // A payout of 0 launches a coin without changing the total. Letting the screen manager
        // place it gives the expected canvas point without working out the projection here.
        const size_t before = FlyingCoins().size();
        gui->UpdateTotalMoney(0, false, world);
        const std::vector<glm::vec3> coins = FlyingCoins();
        EXPECT_EQ(coins.size(), before + 1);
        return coins.back();
    }

    static void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
        EXPECT_LT(glm::length(a - b), 1e-3f) << what;
    }

    // These are borrowed pointers to objects the scene or Services owns. `runner` stays null
    // without a runner, and a null `simulatedAds` means the scripted service is in use.
    game::GuiManager* gui = nullptr;
    engine::RectTransform* coinIcon = nullptr;
    game::PlayerBehaviour* runner = nullptr;
    engine::SimulatedAds* simulatedAds = nullptr;
};

// The claim of 240 on top of 50 must give 290 once, on the frame after the show, and stay 290
// after the landing.
TEST_F(GameManagerRewardFlowTest, AWatchedMultiplierVideoPaysOnceAndHoldsTheLevelUntilTheCoinsLand) {
    GameManager* manager = StartScene(false);
    PassTheLevel(*manager);
    // Passing the level has already raised the number, here from 1 to 2. The landing only loads
    // that level, so the number stays 2 and the index becomes 1.
    const int32_t levelAfter = Registry::CurrentLevelNo();
    int moneyUpdates = 0;
    engine::Connection money = game::EventManager::TotalMoneyUpdatedEvent().Connect([&] { ++moneyUpdates; });

    Ads().PushResult(RewardedResult::Finished);
    Claim(*manager, 240);
    EXPECT_EQ(gui->TotalMoney(), kStoredCoins) << "paid before the video ended";
    Frames(1);
    EXPECT_EQ(gui->TotalMoney(), kStoredCoins + 240);
    EXPECT_EQ(Registry::CoinCount(), kStoredCoins + 240);
    EXPECT_EQ(moneyUpdates, 1);
    EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::None);

    // The screen's own advance is refused while the coins fly.
    int held = 0;
    // The limit of 132 frames, twice the flight, ends the loop if the flag is never cleared; the
    // range check below then fails.
    while (manager->WaitingForReward && held < 2 * kFlightFrames) {
        manager->ProgressGame();
        EXPECT_EQ(manager->GameState(), GameState::LevelPassed);
        EXPECT_EQ(moneyUpdates, 1) << "paid again while the coins fly";
        Frames(1);
        ++held;
    }
    // A flight of 1.1 s at 60 frames per second is 66 frames, with one frame of tolerance either
    // way.
    EXPECT_GE(held, kFlightFrames - 1);
    EXPECT_LE(held, kFlightFrames + 1);
    // The landing moved the level-passed screen on to the next level's main menu.
    EXPECT_FALSE(manager->WaitingForReward);
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    EXPECT_EQ(Registry::CurrentLevelNo(), levelAfter);
    EXPECT_EQ(CurrentIndex(*manager), levelAfter - 1);

    // Two more seconds give a late second payout time to show up.
    Frames(120);
    EXPECT_EQ(gui->TotalMoney(), kStoredCoins + 240);
    EXPECT_EQ(Registry::CoinCount(), kStoredCoins + 240);
}

// The claim uses up the first queued result and the direct ShowRewarded call the second. By then
// the reason is None, so nothing is granted.
TEST_F(GameManagerRewardFlowTest, ASecondFinishedResultWithoutANewStartGrantsNothing) {
    GameManager* manager = StartScene(false);
    PassTheLevel(*manager);
    Ads().PushResult(RewardedResult::Finished);
    Ads().PushResult(RewardedResult::Finished);
    Claim(*manager, 100);
    Frames(1);
    EXPECT_EQ(gui->TotalMoney(), kStoredCoins + 100);

    // Clearing here leaves only the second video's events. It has no impression entry because it
    // did not go through PlayRewardedVideo.
    Publisher().ClearEvents();
    Ads().ShowRewarded("late duplicate");  // a result the game never asked for
    Frames(1);
    EXPECT_EQ(gui->TotalMoney(), kStoredCoins + 100);
    EXPECT_EQ(Publisher().CustomEventNames(), std::vector<std::string>{"rw_None_ad_completed"});
}

// Only a finished video clears the reason; these two results drop the waiting flag and leave
// CoinRewardX in place.
TEST_F(GameManagerRewardFlowTest, AFailedOrSkippedMultiplierVideoPaysNothingAndFreesTheScreen) {
    GameManager* manager = StartScene(false);
    for (RewardedResult result : {RewardedResult::Failed, RewardedResult::Skipped}) {
        const std::string what = result == RewardedResult::Failed ? "failed" : "skipped";
        PassTheLevel(*manager);
        Ads().PushResult(result);
        Claim(*manager, 240);
        Frames(1);
        EXPECT_FALSE(manager->WaitingForReward) << what;
        EXPECT_EQ(manager->CurrentRewardReason(), RewardReason::CoinRewardX) << what;
        EXPECT_TRUE(FlyingCoins().empty()) << what;
        // Twice the flight time, so a payout or an advance set off by mistake would have happened
        // by now.
        Frames(kFlightFrames * 2);
        EXPECT_EQ(gui->TotalMoney(), kStoredCoins) << what;
        EXPECT_EQ(Registry::CoinCount(), kStoredCoins) << what;
        EXPECT_EQ(manager->GameState(), GameState::LevelPassed) << "nothing advanced by itself: " << what;
        // Besides proving the screen is free again, this returns to the main menu, where
        // PassTheLevel has to begin in the next round.
        manager->ProgressGame();
        EXPECT_EQ(manager->GameState(), GameState::MainMenu) << what;
    }
}

TEST_F(GameManagerRewardFlowTest, TheRewardCoinsLeaveFromJustBelowTheRunnerOrBelowTheOrigin) {
    GameManager* manager = StartScene(true);
    for (bool withRunner : {true, false}) {
        // Only the manager's link is dropped. The runner object stays in the scene, so the
        // fallback follows from the empty link.
        if (!withRunner) manager->PlayerBehaviour.Reset();
        PassTheLevel(*manager);
        // Captured inside the payment event, before any frame moves the coins, so these are true
        // starting points.
        std::vector<glm::vec3> atPayment;
        engine::Connection money =
            game::EventManager::TotalMoneyUpdatedEvent().Connect([&] { atPayment = FlyingCoins(); });
        Ads().PushResult(RewardedResult::Finished);
        Claim(*manager, 30);
        Frames(1);
        // Disconnected before the measuring flights below, so no later money event can overwrite
        // the snapshot.
        money.Disconnect();

        // With the runner at (1, 0.5, 20) the coins leave from (1, -1.5, 20); without one, from
        // (0, -5, 0).
        const glm::vec3 from = withRunner ? runner->GetTransform().GetPosition() - glm::vec3(0.0f, 2.0f, 0.0f)
                                          : glm::vec3(0.0f, -5.0f, 0.0f);
        const std::string what = withRunner ? "runner" : "no runner";
        // The counter's flight and the reward's own flight leave together from one point.
        ASSERT_EQ(atPayment.size(), 2u) << what;
        ExpectNear(atPayment[0], atPayment[1], what);
        ExpectNear(atPayment[0], SpawnPointOf(from), what);
        // The claim bar's plain payout leaves 7 units down: a different point on screen.
        EXPECT_GT(glm::length(atPayment[0] - SpawnPointOf(from - glm::vec3(0.0f, 5.0f, 0.0f))), 1.0f) << what;

        // Long enough for the reward coins and both measuring coins to land, so the next round
        // starts with an empty canvas.
        Frames(2 * kFlightFrames);
        ASSERT_EQ(manager->GameState(), GameState::MainMenu) << what;
        EXPECT_TRUE(FlyingCoins().empty()) << "every coin destroys itself on landing: " << what;
    }
}

TEST_F(GameManagerRewardFlowTest, WithTheSimulatedServiceAVideoIsOfferedOnceLoadedAndPaysOnlyWhenWatched) {
    GameManager* manager = StartScene(
        false, std::make_unique<engine::SimulatedAds>(engine::SimulatedAds::Options{1.0, 2.0, "Sim", 0.5}));
    // Carried across both rounds: 50 becomes 120 after the watched video and stays 120 after the
    // skipped one.
    int32_t expected = kStoredCoins;
    for (bool skip : {false, true}) {
        const std::string what = skip ? "skipped" : "watched";
        int polled = 0;
        while (!manager->RewardedReady() && polled < 300) {
            Frames(1);
            ++polled;
        }
        ASSERT_TRUE(manager->RewardedReady()) << what;
        // Loading takes 60 frames, two of which StartScene has already stepped, hence 58 at the
        // earliest. Polls 60 frames apart can delay the answer to about 120. The second round is
        // not timed, since its video can load while the first reward plays out.
        if (!skip) {
            // Loaded 1 s after the start, seen at the manager's next poll (each 60 frames).
            EXPECT_GE(polled, 58);
            EXPECT_LE(polled, 120);
        }

        PassTheLevel(*manager);
        Claim(*manager, 70);
        EXPECT_TRUE(simulatedAds->IsShowing()) << what;
        Frames(60);
        EXPECT_FALSE(manager->RewardedReady()) << "no second video while one plays: " << what;
        EXPECT_EQ(gui->TotalMoney(), expected) << "paid while the video plays: " << what;
        if (skip) {
            EXPECT_TRUE(simulatedAds->Skip());
        }
        // Together with the 60 frames above this makes 121, just past two seconds, when a video
        // watched to the end has finished.
        Frames(61);
        EXPECT_FALSE(simulatedAds->IsShowing()) << what;
        if (!skip) expected += 70;
        EXPECT_EQ(gui->TotalMoney(), expected) << what;
        EXPECT_EQ(manager->CurrentRewardReason(), skip ? RewardReason::CoinRewardX : RewardReason::None)
            << what;
        // The event list is not cleared between rounds, so only its last entry belongs to this
        // video.
        const std::vector<std::string> events = Publisher().CustomEventNames();
        ASSERT_FALSE(events.empty()) << what;
        EXPECT_EQ(events.back(), skip ? "rw_CoinRewardX_ad_skipped" : "rw_CoinRewardX_ad_completed") << what;

        Frames(2 * kFlightFrames);
        EXPECT_FALSE(manager->WaitingForReward) << what;
        EXPECT_EQ(gui->TotalMoney(), expected) << what;
        if (skip) {
            EXPECT_EQ(manager->GameState(), GameState::LevelPassed) << "a skipped video leaves the screen up";
        } else {
            EXPECT_EQ(manager->GameState(), GameState::MainMenu) << "the landing moves the game on";
        }
    }
}

}  // namespace
