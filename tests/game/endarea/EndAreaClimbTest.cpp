// The end area with the real runner through real frames: the runner carries its earnings into
// the area, is parked, the money climbs to the earnings' tile, the best score is kept and marked,
// the result is shown and the level is passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/HeadlessHaptics.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/endarea/EndAreaBehaviour.h"
#include "game/endarea/EndAreaTestSupport.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviourTestSupport.h"
#include "game/services/AudioManager.h"

namespace game {
namespace {

constexpr float kAreaZ = 12.0f;
constexpr const char* kMoneyStack = "MoneyStack";
constexpr const char* kThumbsUp = "ThumbsUp";

engine::HeadlessAudio& Audio() {
    return dynamic_cast<engine::HeadlessAudio&>(engine::Services::Audio());
}
engine::HeadlessHaptics& Haptics() {
    return dynamic_cast<engine::HeadlessHaptics&>(engine::Services::Haptics());
}
int LightHaptics() {
    const auto& played = Haptics().Played();
    return int(std::count(played.begin(), played.end(), engine::HapticPreset::LightImpact));
}
int Plays(const char* clip) {
    int n = 0;
    for (const auto& play : Audio().Plays()) n += play.Clip == clip;
    return n;
}
// Every play stops a sound still playing first, so a stop after the last play is one more.
int Stops(const char* clip) {
    const auto& stops = Audio().Stops();
    return int(std::count(stops.begin(), stops.end(), clip));
}

class EndAreaClimbTest : public runner_testing::RunnerTest {
protected:
    // A level played without the restaurant, with the cameras, sounds and haptics of the scene,
    // an item worth `earnings` on the track and the end area at kAreaZ.
    void StartLevel(int32_t bestScore, int32_t earnings) {
        Registry::SetBestScore(bestScore);
        Registry::SetVibrationEnabled(true);
        engine::Instantiate(engine::Template("AudioManager", [](engine::GameObject& root) {
            auto* audio = root.AddComponent<AudioManager>();
            audio->MoneyStackSound = SoundSource(kMoneyStack);
            audio->ThumbsUpSound = SoundSource(kThumbsUp);
        }));
        MakeCameras();
        LoadScene();
        manager->UseRestaurant = false;
        area = tower.Build(LevelObject(), {0.0f, 0.0f, kAreaZ});
        item = PlaceItem({0.0f, 0.0f, 2.0f}, earnings);
        Frames(1);
        Play();
        TouchDown();
    }

    void MakeCameras() {
        auto* main = engine::GameObject::Create("Main Camera");
        main->SetTag(engine::Camera::kMainCameraTag);
        main->AddComponent<engine::Camera>();
        main->AddComponent<engine::CameraBrain>();
        for (int i = 0; i < 6; ++i)
            world.push_back(engine::GameObject::Create("VCam " + std::to_string(i))
                                ->AddComponent<engine::VirtualCamera>());
        engine::Instantiate(engine::Template("CameraManager", [&](engine::GameObject& root) {
            cameras = root.AddComponent<CameraManager>();
            for (auto* camera : world) cameras->VirtualCameras.emplace_back(camera);
        }));
    }

    // The run to the area: the item joins the stack, the line is passed, the item fills the
    // first end box (earnings = carried money), and the runner enters the area.
    void RunIntoTheArea() {
        ASSERT_GT(FramesUntil([&] { return item->IsCollected(); }), 0);
        EventManager::LevelEndReached().Raise();
        EventManager::FoodReachedEnd().Raise(FoodData{item, 0, false, false});
        ASSERT_GT(FramesUntil([&] { return area->Ended(); }), 0);
    }

    // Frames until the climb has begun (1.05 s after entering).
    void UntilClimb() {
        ASSERT_GT(FramesUntil([&] { return area->TargetIndex() >= 0; }), 0);
    }

    // Frames until the climb's tween is over; the light haptics played in that last frame.
    int UntilClimbEnds() {
        for (int i = 0; i < 400; ++i) {
            const int before = LightHaptics();
            Frames(1);
            if (!engine::Tweens::IsTweening(*tower.money)) return LightHaptics() - before;
        }
        ADD_FAILURE() << "the climb never ended";
        return -1;
    }

    bool Danced() const {
        return runner.animator->IsTriggerSet("Dance") || runner.animator->IsInState("Dance");
    }

    endarea_testing::TowerBuilder tower;
    EndAreaBehaviour* area = nullptr;
    FoodBehaviour* item = nullptr;
    CameraManager* cameras = nullptr;
    std::vector<engine::VirtualCamera*> world;
};

TEST_F(EndAreaClimbTest, ANewBestIsStoredClimbedToMarkedAndTheLevelIsPassed) {
    StartLevel(0, 250);
    RunIntoTheArea();
    EXPECT_EQ(world[2], cameras->CurrentVirtualCamera());
    UntilClimb();
    // Stored before the climb; 35 extra tiles for the 250 above the old best.
    EXPECT_EQ(Registry::BestScore(), 250);
    EXPECT_EQ(area->AdditionalTileRenderers().size(), 35u);
    EXPECT_EQ(area->TargetIndex(), 24);
    EXPECT_EQ(Plays(kMoneyStack), 1);
    EXPECT_EQ(Stops(kMoneyStack), 1);
    // Parked at the hand position while the money climbs.
    Frames(10);
    EXPECT_NEAR(glm::distance(RunnerPosition(), tower.hand->GetTransform().GetPosition()), 0.0f, 1e-4f);
    EXPECT_TRUE(tower.MarkedTiles().empty());

    EXPECT_EQ(UntilClimbEnds(), 1);
    EXPECT_EQ(Stops(kMoneyStack), 2);
    const float top = tower.money->GetTransform().GetPosition().y;
    EXPECT_NEAR(top, tower.Tile(24).GetTransform().GetPosition().y, 1e-4f);
    // One bill per 0.1 of height, the column growing down from the top.
    const int bills = int(std::floor(top / 0.1f));
    EXPECT_EQ(area->BillCount(), bills);
    EXPECT_EQ(int(tower.money->GetChildCount()), bills);
    EXPECT_NEAR(tower.money->GetChild(size_t(bills - 1))->GetTransform().GetLocalPosition().y,
                -0.1f * float(bills) - 0.3f, 1e-4f);
    // Every tile below the target pulsed with a haptic as the stack passed it, then the marker.
    EXPECT_GE(LightHaptics(), 24);
    EXPECT_EQ(tower.MarkedTiles(), std::vector<int32_t>{24});
    EXPECT_EQ(tower.Label(24), "250");
    EXPECT_TRUE(tower.Tile(24).GetChild(1)->IsActiveSelf());

    // The result stays 2.5 s from the climb's start; then thumbs up, the dance and 0.8 s later the pass.
    EXPECT_EQ(Plays(kThumbsUp), 0);
    EXPECT_FALSE(Danced());
    ASSERT_GT(FramesUntil([&] { return Danced(); }), 0);
    EXPECT_EQ(Plays(kThumbsUp), 1);
    EXPECT_EQ(manager->GameState(), GameState::Playing);
    Frames(int(0.8f * 60.0f) - 2);
    EXPECT_EQ(manager->GameState(), GameState::Playing);
    Frames(4);
    EXPECT_EQ(manager->GameState(), GameState::LevelPassed);
}

TEST_F(EndAreaClimbTest, PastTheTopTheOldBestDecidesTheExtraTilesAndTheTargetIsLowered) {
    StartLevel(700, 835);
    Frames(2);
    EXPECT_TRUE(area->AdditionalTileRenderers().empty());
    RunIntoTheArea();
    UntilClimb();
    // ceil(135 / 10) + 10 from the old best; n + 2 lowered to n + 1, the tile labelled 820.
    ASSERT_EQ(area->AdditionalTileRenderers().size(), 24u);
    EXPECT_EQ(area->TargetIndex(), 74);
    EXPECT_EQ(tower.Label(74), "820");
    EXPECT_EQ(Registry::BestScore(), 835);
    UntilClimbEnds();
    EXPECT_NEAR(tower.money->GetTransform().GetPosition().y, tower.Tile(74).GetTransform().GetPosition().y,
                1e-4f);
    EXPECT_EQ(tower.Label(74), "835");
    // The old best keeps its marker for the rest of the level.
    EXPECT_EQ(tower.MarkedTiles(), (std::vector<int32_t>{area->BestScoreIndex(), 74}));
}

struct EqualCase {
    int32_t earnings;
    bool newBest;
};

class EndAreaBestScoreTest : public EndAreaClimbTest, public testing::WithParamInterface<EqualCase> {};

TEST_P(EndAreaBestScoreTest, OnlyEarningsAboveTheBestAreANewBest) {
    const auto [earnings, newBest] = GetParam();
    // Both reach tile 28 (value 310), where the best of 300 is marked from the start.
    StartLevel(300, earnings);
    Frames(1);
    ASSERT_EQ(tower.MarkedTiles(), std::vector<int32_t>{28});
    RunIntoTheArea();
    UntilClimb();
    EXPECT_EQ(area->TargetIndex(), 28);
    EXPECT_EQ(Registry::BestScore(), newBest ? earnings : 300);
    EXPECT_EQ(area->AdditionalTileRenderers().size(), newBest ? 11u : 0u);
    // The level-end haptic of the climb's last frame comes only with a new best.
    EXPECT_EQ(UntilClimbEnds(), newBest ? 1 : 0);
    EXPECT_EQ(tower.Label(28), std::to_string(newBest ? earnings : 300));
    EXPECT_EQ(tower.MarkedTiles(), std::vector<int32_t>{28});
}

INSTANTIATE_TEST_SUITE_P(Earnings, EndAreaBestScoreTest,
                         testing::Values(EqualCase{300, false}, EqualCase{301, true}),
                         [](const auto& info) { return "Earn" + std::to_string(info.param.earnings); });

struct ViewCase {
    int32_t earnings;
    int32_t tilesBelow;
    bool view;
};

class EndAreaResultTest : public EndAreaClimbTest, public testing::WithParamInterface<ViewCase> {};

TEST_P(EndAreaResultTest, FourTilesBelowTheBestShowsTheBestScoreViewThreeTheThumbsUp) {
    const auto [earnings, tilesBelow, view] = GetParam();
    // The best of 300 sits on tile 28.
    StartLevel(300, earnings);
    RunIntoTheArea();
    UntilClimb();
    ASSERT_EQ(area->BestScoreIndex() - area->TargetIndex(), tilesBelow);
    const int sinceClimb = FramesUntil([&] { return Danced(); });
    ASSERT_GT(sinceClimb, 0);
    // The result shows 2.5 s from the climb's start, 1.25 s more with the view.
    const float seconds = float(sinceClimb) / 60.0f;
    EXPECT_NEAR(seconds, view ? 3.75f : 2.5f, 0.05f);
    EXPECT_EQ(cameras->CurrentVirtualCamera() == world[3], view);
    EXPECT_EQ(Plays(kThumbsUp), view ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, EndAreaResultTest,
                         testing::Values(ViewCase{250, 4, true}, ViewCase{260, 3, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.tilesBelow) + "TilesBelow";
                         });

}  // namespace
}  // namespace game
