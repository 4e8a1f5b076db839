/*
 * Drives the runner with simulated touches and drags, frame by frame at 60 frames per second, and
 * checks where it stands, how fast it goes and how its camera follows. A run needs a loaded level,
 * the Playing state and a touch that arms the runner. Steering, obstacles, theft, doors and open
 * panels are then tried on top of that. Tests with several cases load the scene once and restart
 * the level for the later ones. The last tests check when stored and remote settings reach the
 * runner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/runner/PlayerBehaviourTestSupport.h"
#include "game/runner/track/Door.h"
#include "game/screens/GuiManager.h"
#include "game/shop/ShopManager.h"

namespace {

using runner_testing::RunnerTest;

// Steering gain 38 (the stored default) at 440 dpi: 44 px in one frame steer 38 / 600 units.
constexpr float kStepOf44Px = 44.0f * 38.0f * (1.0f / 60.0f) / 440.0f;

class PlayerBehaviourMovementTest : public RunnerTest {};

// A shop whose open flag the test drives.
class TestShop : public game::ShopManager {
public:
    // Sets the inherited flag directly, so the shop counts as open without going through its own
    // way of opening.
    void SetOpen(bool open) { m_IsShopOpen = open; }
};

// Counts the runner's passes.
class RunnerPassCountingDoor : public game::Door {
public:
    using game::Door::ProcessDoor;
    // Replaces the door's own handling of the runner, so a pass changes nothing but the counter.
    // Overriding one overload hides the others of that name, which the using declaration brings
    // back.
    void ProcessDoor(game::PlayerBehaviour&) override { ++runnerPasses; }
    int runnerPasses = 0;
};

// The engine reports a usable density whatever the platform says; the runner keeps its own.
TEST_F(PlayerBehaviourMovementTest, CreationTakesTheScreenDpiAndTheStoredSteeringGain) {
    for (const float dpi : {440.0f, 160.0f}) {
        // The density and the stored gain must be set before the runner is made, because it reads
        // both at creation.
        engine::Screen::Set(1080, 1920, dpi);
        game::Registry::SetSpeed(25);
        RunnerParts& made = MakeRunner([](game::PlayerBehaviour& p) { p.m_ForwardSpeed = 12.0f; });
        EXPECT_FLOAT_EQ(made.player->Dpi(), dpi);
        EXPECT_FLOAT_EQ(made.player->LateralSpeed(), 25.0f);
        // No level is loaded here, so the maximum and default speeds both come from the runner's
        // own forward speed.
        EXPECT_FLOAT_EQ(made.player->MaxSpeed(), 12.0f);
        EXPECT_FLOAT_EQ(made.player->DefaultSpeed(), 12.0f);
        EXPECT_TRUE(made.player->FoodBehaviours().empty());
        engine::Destroy(made.object);
        Frames(1);
    }
}

TEST_F(PlayerBehaviourMovementTest, StandsUntilTheFirstTouchEvenWhilePlaying) {
    LoadScene();
    Play();
    // Put aside by hand: the camera lag must not react before the first touch.
    runner.object->GetTransform().SetPosition(glm::vec3(2.0f, 0.0f, 0.0f));
    Frames(60);
    EXPECT_FALSE(runner.player->ShouldMove());
    EXPECT_EQ(RunnerPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
    // The speed must not build up while standing either. An empty stack would otherwise take it
    // from 10 towards 15.
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 10.0f);
    EXPECT_FLOAT_EQ(runner.player->CameraX(), 0.0f);
    EXPECT_EQ(runner.camera->GetOffsetExtension(), glm::vec3(0.0f));

    TouchDown();
    EXPECT_TRUE(runner.player->ShouldMove());
    EXPECT_GT(RunnerPosition().z, 0.0f);
    // The camera is still near x 0 while the runner stands at 2, so the lag shows as an offset as
    // soon as the runner is armed.
    EXPECT_NE(runner.camera->GetOffsetExtension(), glm::vec3(0.0f));
}

TEST_F(PlayerBehaviourMovementTest, ATouchInTheMainMenuArmsTheRunnerWhichRunsOncePlaying) {
    LoadScene();
    TouchDown();
    // Lifting the finger again does not disarm the runner, so the later start needs no second
    // touch.
    TouchUp();
    Frames(10);
    EXPECT_TRUE(runner.player->ShouldMove());
    EXPECT_EQ(RunnerPosition(), glm::vec3(0.0f));

    Play();
    Frames(60);
    EXPECT_GT(RunnerPosition().z, 5.0f);
}

TEST_F(PlayerBehaviourMovementTest, SteeringFollowsTheHorizontalDragAndStaysOnTheTrack) {
    struct Segment {
        glm::vec2 delta;
        int frames;
    };
    struct Case {
        std::string name;
        std::vector<Segment> segments;
        float expectedX;
    };
    // A drag of 88 px counts as two steps of 44 px, so five frames make ten steps. A drag of 880
    // px is worth about 1.27 units a frame and reaches the edge at 3 on the third frame. In the
    // last case the excess must be thrown away: ten small steps back then give 3 - 0.63, about
    // 2.37.
    const std::vector<Case> cases{
        {"right drag", {{{44.0f, 0.0f}, 10}}, 10 * kStepOf44Px},
        {"left drag", {{{-88.0f, 0.0f}, 5}}, -10 * kStepOf44Px},
        {"vertical drag only", {{{0.0f, 100.0f}, 10}}, 0.0f},
        {"far right is clamped", {{{880.0f, 0.0f}, 20}}, 3.0f},
        {"far left is clamped", {{{-880.0f, 0.0f}, 20}}, -3.0f},
        {"back from the edge at once", {{{880.0f, 0.0f}, 10}, {{-44.0f, 0.0f}, 10}}, 3.0f - 10 * kStepOf44Px},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!manager)
            LoadScene();
        else
            manager->Restart();
        Play();
        TouchDown();
        // The touch itself only sets the start of the drag and must not steer.
        EXPECT_FLOAT_EQ(RunnerPosition().x, 0.0f);
        for (const Segment& s : c.segments)
            for (int i = 0; i < s.frames; ++i) {
                Drag(s.delta);
                // Checked in each frame, so going over the edge and being pulled back later would
                // fail too.
                EXPECT_LE(std::fabs(RunnerPosition().x), 3.0f);
            }
        EXPECT_NEAR(RunnerPosition().x, c.expectedX, 1e-4f);
        // The finger must be lifted between cases, because one still held over a restart does not
        // arm the runner for the new level.
        TouchUp();
    }
}

TEST_F(PlayerBehaviourMovementTest, ADragWhileTheSettingsPanelOrTheShopIsOpenDoesNotMoveButArms) {
    struct Case {
        std::string name;
        // The outer call creates the blocking object and returns a switch for it. It is called
        // inside the loop, so the object is made after the scene is loaded.
        std::function<std::function<void(bool)>()> makeBlocker;
    };
    const std::vector<Case> cases{
        {"settings panel",
         [] {
             auto* gui = engine::GameObject::Create("Gui")->AddComponent<game::GuiManager>();
             return [gui](bool on) { gui->SettingsPanelActive = on; };
         }},
        {"shop",
         [] {
             auto* shop = engine::GameObject::Create("Shop")->AddComponent<TestShop>();
             return [shop](bool on) { shop->SetOpen(on); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!manager)
            LoadScene();
        else
            manager->Restart();
        const auto block = c.makeBlocker();
        Play();
        block(true);
        TouchDown();
        for (int i = 0; i < 10; ++i) Drag({88.0f, 0.0f});
        EXPECT_TRUE(runner.player->ShouldMove());
        EXPECT_EQ(RunnerPosition(), glm::vec3(0.0f));
        EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 10.0f);

        block(false);
        // The finger has been down since before the block ended. The runner was armed by that
        // touch and moves on without a new one.
        Drag({44.0f, 0.0f});
        EXPECT_GT(RunnerPosition().z, 0.0f);
        TouchUp();
    }
}

TEST_F(PlayerBehaviourMovementTest, TheCameraLagsBehindTheRunnerWithinFortyPercentOfTheHalfWidth) {
    LoadScene();
    Play();
    TouchDown();
    float previous = runner.player->CameraX();
    float largest = 0.0f;
    // Must be called after every single frame, since it compares the camera with its place one
    // frame before. The camera may move 5 units per second, about 0.083 a frame, and stays within
    // 0.4 of the half width of 3, that is 1.2.
    const auto watch = [&] {
        const float cameraX = runner.player->CameraX();
        EXPECT_LE(std::fabs(cameraX), 0.4f * 3.0f + 1e-6f);
        EXPECT_LE(std::fabs(cameraX - previous), 5.0f * kDt + 1e-5f);
        EXPECT_NEAR(runner.camera->GetOffsetExtension().x, cameraX - RunnerPosition().x, 1e-5f);
        largest = std::max(largest, std::fabs(cameraX));
        previous = cameraX;
    };
    for (int i = 0; i < 5; ++i) {
        Drag({880.0f, 0.0f});
        watch();
    }
    EXPECT_FLOAT_EQ(RunnerPosition().x, 3.0f);
    // Without further drags the runner stays at the edge while the camera catches up. It needs
    // about 15 frames for 1.2 units, so 300 leave ample room.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        watch();
    }
    EXPECT_FLOAT_EQ(runner.player->CameraX(), 1.2f);
    EXPECT_NEAR(runner.camera->GetOffsetExtension().x, 1.2f - 3.0f, 1e-5f);

    for (int i = 0; i < 10; ++i) {
        Drag({-880.0f, 0.0f});
        watch();
    }
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        watch();
    }
    EXPECT_FLOAT_EQ(runner.player->CameraX(), -1.2f);
    // Both sides were watched, so the camera reached its limit but did not overshoot it on the
    // way.
    EXPECT_FLOAT_EQ(largest, 1.2f);
}

TEST_F(PlayerBehaviourMovementTest, AnEmptyStackRunsHalfAgainAsFastAndTheFirstItemCapsTheSpeedAtOnce) {
    LoadScene();
    Play();
    TouchDown();
    float fastest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        fastest = std::max(fastest, runner.player->m_ForwardSpeed);
    }
    // The empty-stack speed is 1.5 times the normal 10. Peak and final speed are both 15, so the
    // climb ends there without overshooting.
    EXPECT_FLOAT_EQ(fastest, 15.0f);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 15.0f);

    PlaceItem(RunnerPosition() + glm::vec3(0.0f, 0.0f, 4.0f), 2);
    ASSERT_GT(FramesUntil([&] { return !runner.player->FoodBehaviours().empty(); }), 0);
    // Read in the very frame the item is collected: the speed drops from 15 to 10 in one go, with
    // no slow-down phase.
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 10.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 10.0f);
}

TEST_F(PlayerBehaviourMovementTest, AnObstacleHitSlidesTheRunnerBackUntilFullSpeedReturnsLater) {
    for (const float recovery : {1.0f, 0.5f}) {
        SCOPED_TRACE(recovery);
        if (!manager)
            LoadScene();
        else
            manager->Restart();
        runner.player->m_RecoveryDuration = recovery;
        Play();
        TouchDown();
        // The runner needs something to lose, so the item lies well before the obstacle and is
        // collected first. The emptied stack then marks the frame of the hit.
        game::FoodBehaviour* item = PlaceItem(glm::vec3(0.0f, 0.0f, 2.0f), 2);
        const engine::Ref<game::FoodBehaviour> hit(item);
        PlaceVolume("Obstacle", 15.0f);
        ASSERT_GT(FramesUntil([&] { return !runner.player->FoodBehaviours().empty(); }), 0);
        EXPECT_EQ(runner.player->Money(), 2);

        float z = RunnerPosition().z;
        // Keeps the last position before the hit, so the slide can be measured over exactly one
        // frame: 5 units per second backwards is 5 / 60 units.
        ASSERT_GT(FramesUntil([&] {
                      if (runner.player->FoodBehaviours().empty()) return true;
                      z = RunnerPosition().z;
                      return false;
                  }),
                  0);
        EXPECT_FALSE(hit);
        EXPECT_EQ(runner.player->Money(), 0);
        EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, -5.0f);
        EXPECT_NEAR(RunnerPosition().z, z - 5.0f * kDt, 1e-4f);

        const int frames = FramesUntil([&] { return runner.player->m_ForwardSpeed >= 10.0f; });
        // The frame of the hit is counted as well. The speed holds for 0.2 s and then climbs 15
        // units, from -5 to 10, at 10 units per recovery duration. That makes 1.7 s for a duration
        // of 1 and 0.95 s for 0.5.
        const float seconds = float(frames + 1) * kDt;
        EXPECT_NEAR(seconds, 0.2f + 1.5f * recovery, 3 * kDt);
        // The stack is empty again, so it goes on to the empty-stack speed.
        Frames(120);
        EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 15.0f);
        TouchUp();
    }
}

TEST_F(PlayerBehaviourMovementTest, AStolenItemSlowsTheRunnerForAMoment) {
    LoadScene();
    Play();
    TouchDown();
    PlaceItem(glm::vec3(0.0f, 0.0f, 2.0f), 3);
    ASSERT_GT(FramesUntil([&] { return !runner.player->FoodBehaviours().empty(); }), 0);
    game::FoodBehaviour* item = runner.player->FoodBehaviours()[0].Get();
    auto* hand = engine::GameObject::Create("Hand");
    item->GetStolen(hand->GetTransform());
    // The theft takes effect within the call: speed, stack and money have changed before another
    // frame runs.
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, -1.0f);
    EXPECT_FALSE(runner.player->CanSpeedUp());
    EXPECT_TRUE(runner.player->FoodBehaviours().empty());
    EXPECT_EQ(runner.player->Money(), 0);
    // After 0.1 s the slow-down still holds. With the next 12 frames 0.3 s have passed, and the
    // runner is speeding up again.
    Frames(6);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, -1.0f);
    Frames(12);
    EXPECT_TRUE(runner.player->CanSpeedUp());
    EXPECT_GT(runner.player->m_ForwardSpeed, -1.0f);
}

TEST_F(PlayerBehaviourMovementTest, DoorsWithinHalfASecondCountOnceAndEachDoorOnlyOnce) {
    LoadScene();
    Play();
    auto makeDoor = [](float z) {
        engine::GameObject* volume = PlaceVolume("Door", z);
        return volume->AddComponent<RunnerPassCountingDoor>();
    };
    // It lies about 0.3 s of running before the first real door. If it started the half-second
    // pause, the door at 5 would be skipped.
    PlaceVolume("Door", 2.0f);  // a door volume without a door
    RunnerPassCountingDoor* first = makeDoor(5.0f);
    RunnerPassCountingDoor* second = makeDoor(6.0f);
    RunnerPassCountingDoor* third = makeDoor(20.0f);
    TouchDown();

    ASSERT_GT(FramesUntil([&] { return !runner.player->Doors().empty(); }), 0);
    EXPECT_EQ(runner.player->Doors()[0].Get(), first);
    EXPECT_TRUE(runner.player->EnteredDoor());
    EXPECT_LT(RunnerPosition().z, 5.5f);
    ASSERT_GT(FramesUntil([&] { return !runner.player->EnteredDoor(); }), 0);
    // Half a second at 10 units per second or more carries the runner past the door at 6 before
    // the pause ends, which is why that door is not counted.
    EXPECT_GT(RunnerPosition().z, 7.0f);

    ASSERT_GT(FramesUntil([&] { return runner.player->Doors().size() == 2; }), 0);
    EXPECT_EQ(runner.player->Doors()[1].Get(), third);
    // One second lets the pause of the third door run out, so it cannot be the pause that refuses
    // the door on the second pass.
    Frames(60);
    // Carried back through the last door: it is not taken again.
    runner.object->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 17.0f));
    Frames(60);
    EXPECT_GT(RunnerPosition().z, 21.0f);
    EXPECT_EQ(runner.player->Doors().size(), 2u);
    EXPECT_EQ(first->runnerPasses, 1);
    EXPECT_EQ(second->runnerPasses, 0);
    EXPECT_EQ(third->runnerPasses, 1);
}

TEST_F(PlayerBehaviourMovementTest, SteeringGainComesFromTheStoreThenTheRemoteSideSpeedThenSetSpeed) {
    game::Registry::SetSpeed(30);
    ASSERT_TRUE(Remote().SetValues(nlohmann::json{{"sideSpeed", "40.5"}}));
    Remote().MarkLoaded();
    Frames(1);
    RegisterLevels(1);
    manager = MakeManager(1);
    MakeRunner();
    // The remote value was delivered before the runner existed, yet creation takes the stored
    // gain. The remote one replaces it in the first frame.
    EXPECT_FLOAT_EQ(runner.player->LateralSpeed(), 30.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(runner.player->LateralSpeed(), 40.5f);

    runner.player->SetSpeed(76);
    EXPECT_FLOAT_EQ(runner.player->LateralSpeed(), 76.0f);
    Play();
    TouchDown();
    Drag({44.0f, 0.0f});
    // The gain of 76 is twice the default, so the same 44 px drag steers twice as far, about 0.127
    // units.
    EXPECT_NEAR(RunnerPosition().x, 44.0f * 76.0f * kDt / 440.0f, 1e-5f);
}

TEST_F(PlayerBehaviourMovementTest, StartingMoneyIsGrantedOnceAndOnlyWhenConfigured) {
    LoadScene();
    EXPECT_FALSE(game::Registry::EarnedInitialMoney());
    EXPECT_FLOAT_EQ(runner.player->LateralSpeed(), 38.0f);
    // A new runner is needed because the grant is made in a runner's first frame, after creation,
    // as the two checks around the frame below show.
    engine::Destroy(runner.object);
    Frames(1);

    ASSERT_TRUE(Remote().SetValues(nlohmann::json{{"initialMoney", "250"}}));
    Remote().MarkLoaded();
    Frames(1);
    MakeRunner();
    EXPECT_FALSE(game::Registry::EarnedInitialMoney());
    Frames(1);
    EXPECT_TRUE(game::Registry::EarnedInitialMoney());
}

TEST_F(PlayerBehaviourMovementTest, TheRemoteForwardSpeedIsTheSpeedOfEveryLevelLoadedAfterIt) {
    LoadScene();
    EXPECT_FLOAT_EQ(runner.player->MaxSpeed(), 10.0f);
    ASSERT_TRUE(Remote().SetValues(nlohmann::json{{"forwardSpeed", "4"}}));
    Remote().MarkLoaded();
    Frames(1);
    // The level already loaded keeps its speed of 10. The restart then sets the maximum, default
    // and current speed to the remote value together.
    EXPECT_FLOAT_EQ(runner.player->MaxSpeed(), 10.0f);
    manager->Restart();
    EXPECT_FLOAT_EQ(runner.player->MaxSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(runner.player->DefaultSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 4.0f);
}

}  // namespace
