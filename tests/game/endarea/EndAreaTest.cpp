// The end area's tower through real frames: the tile rule, the extra tiles and the best-score
// marker it shows before the runner arrives.
#include "game/endarea/EndAreaBehaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Registry.h"
#include "game/endarea/EndAreaTestSupport.h"
#include "game/runner/CameraManager.h"

namespace game {
namespace {

using endarea_testing::AreaOptions;

// Joins the game manager fixture with a TowerBuilder. A test calls MakeArea, with MakeCameras
// before it when the camera matters, and then steps the frames itself, so it decides after which
// frame it looks at the tower.
class EndAreaTest : public game_testing::GameManagerTest {
protected:
    // The cameras of the game scene: the end area aims camera 3 at the best score.
    void MakeCameras() {
        // The camera manager made below is given no MainCamera, so it has to take the one in the
        // scene: the tagged object, which also carries the brain.
        auto* main = engine::GameObject::Create("Main Camera");
        main->SetTag(engine::Camera::kMainCameraTag);
        main->AddComponent<engine::Camera>();
        main->AddComponent<engine::CameraBrain>();
        // The best-score camera is index 3 of this list, so the list must hold at least four; six
        // match the rig used in the camera tests.
        for (int i = 0; i < 6; ++i)
            world.push_back(engine::GameObject::Create("VCam " + std::to_string(i))
                                ->AddComponent<engine::VirtualCamera>());
        engine::Instantiate(engine::Template("CameraManager", [&](engine::GameObject& root) {
            auto* cameras = root.AddComponent<CameraManager>();
            for (auto* camera : world) cameras->VirtualCameras.emplace_back(camera);
        }));
    }

    // The manager (restaurant as asked), a best score stored before the level, and the area in
    // the level; its first frame not yet stepped.
    EndAreaBehaviour* MakeArea(int32_t bestScore, const AreaOptions& options = {}, bool restaurant = false) {
        Registry::SetBestScore(bestScore);
        RegisterLevels(1);
        manager = StartManager(1, [restaurant](GameManager& m) { m.UseRestaurant = restaurant; });
        area = tower.Build(&manager->CurrentLevel->GetGameObject(), glm::vec3(0.0f), options);
        return area;
    }

    engine::GameObject& Tile(int32_t index) const { return tower.Tile(index); }
    std::string Label(int32_t index) const { return tower.Label(index); }
    std::string MaterialName(int32_t index) const { return tower.MaterialName(index); }
    std::vector<int32_t> MarkedTiles() const { return tower.MarkedTiles(); }

    endarea_testing::TowerBuilder tower;
    GameManager* manager = nullptr;
    EndAreaBehaviour* area = nullptr;
    std::vector<engine::VirtualCamera*> world;
};

// A tile's group is index / 9 and its place in the group is index % 9. The theme is the group
// modulo the two themes; even places take material A, odd ones B, and place 8 the title material.
// The text is 100 * group + 10 * place, except that tile 0 and place 8 read a title. Tile 71 is
// group 7, place 8: "Title8" in theme 1. Tile 72 is group 8, place 0: "800" in theme 0.
TEST_F(EndAreaTest, TheBaseTilesAreLabelledAndColouredByTheTileRule) {
    MakeArea(0);
    struct Case {
        int32_t tile;
        const char* label;
        const char* material;
    };
    // Two themes: the third group of nine takes the first theme again.
    const Case cases[] = {
        {0, "Title0", "Theme0A"},      {1, "10", "Theme0B"},          {2, "20", "Theme0A"},
        {7, "70", "Theme0B"},          {8, "Title1", "Theme0Title"},  {9, "100", "Theme1A"},
        {10, "110", "Theme1B"},        {17, "Title2", "Theme1Title"}, {18, "200", "Theme0A"},
        {26, "Title3", "Theme0Title"}, {27, "300", "Theme1A"},        {71, "Title8", "Theme1Title"},
        {72, "800", "Theme0A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(Label(c.tile), c.label);
        EXPECT_EQ(MaterialName(c.tile), c.material);
    }
}

// Below the top, the index is one more than that of the last tile worth no more than the amount.
// For 255 that is tile 23, worth 250, so the answer is 24; a negative amount covers no tile and
// gives 0. At 800 no base tile is left above, so it stays 72. Past 800 it is 72 plus the tens
// started, minus one: 810 starts one and stays on 72, 811 starts two and gives 73, 835 starts four
// and gives 75.
TEST_F(EndAreaTest, AnAmountReachesTheTileAboveTheLastValueItCovers) {
    MakeArea(0);
    struct Case {
        int32_t amount;
        int32_t tile;
    };
    // Tile 24 is worth 260, tile 72 (the last base tile) 800; past it one tile per 10 started.
    const Case cases[] = {{-5, 0},   {0, 1},    {9, 1},    {10, 2},   {15, 2},   {80, 9},   {99, 9},
                          {250, 24}, {255, 24}, {799, 72}, {800, 72}, {810, 72}, {811, 73}, {835, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(area->TileIndexFor(c.amount), c.tile);
    }
    EXPECT_EQ(EndAreaBehaviour::TileValue(24), 260);
    EXPECT_EQ(EndAreaBehaviour::TileValue(9), 100);
    EXPECT_EQ(EndAreaBehaviour::TileValue(72), 800);
}

// With ten tiles the top is tile 9. 150 lies 50 past its value, five tens, so the index is 9 + 5 -
// 1 = 13. 45 is still inside the tower: tile 4 is worth 40, so the answer is 5.
TEST_F(EndAreaTest, ASmallerTowerCountsFromItsOwnTopTile) {
    MakeArea(0, AreaOptions{10, 2, 2});
    // Tile 9 is worth 100.
    EXPECT_EQ(area->TileIndexFor(100), 9);
    EXPECT_EQ(area->TileIndexFor(150), 13);
    EXPECT_EQ(area->TileIndexFor(45), 5);
}

class EndAreaExtraTilesTest : public EndAreaTest,
                              public testing::WithParamInterface<std::pair<int32_t, int>> {};

// One extra tile is built per ten started above 700, which is a hundred below the top base tile:
// 701 and 710 give one, 711 gives two, 800 gives ten. The first frame builds the first of them.
// The count + 1 frames after it leave two to spare, so a tile too many would show as well.
TEST_P(EndAreaExtraTilesTest, ExtraTilesAtStartFollowTheBestScoreOnePerFrame) {
    const auto [best, count] = GetParam();
    MakeArea(best);
    Frames(1);
    EXPECT_EQ(area->AdditionalTileRenderers().size(), size_t(count > 0 ? 1 : 0));
    Frames(count + 1);
    ASSERT_EQ(area->AdditionalTileRenderers().size(), size_t(count));

    const glm::vec3 last = area->TileRenderer(72)->GetTransform().GetPosition();
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        engine::GameObject& tile = Tile(73 + k);
        EXPECT_EQ(tile.GetParent(), tower.tower);
        const glm::vec3 position = tile.GetTransform().GetPosition();
        // The first gap is 0.45 and the later ones 0.3, so k = 2 sits 1.05 above the last base
        // tile.
        EXPECT_NEAR(position.y, last.y + 0.45f + 0.3f * float(k), 1e-4f);
        EXPECT_NEAR(position.x, last.x, 1e-5f);
        EXPECT_NEAR(position.z, last.z, 1e-5f);
        // The tile that holds the best score wears its own label and material, so the plain rule
        // is not checked there. Best score 1000 puts the mark on an extra tile.
        if (!area->BestScoreIndex() || area->BestScoreIndex() != 73 + k) {
            // Extra tiles go on in tens and have no titles: tile 80 reads 880, though a base tile
            // in that place of its group would read a title.
            EXPECT_EQ(Label(73 + k), std::to_string(810 + 10 * k));
            // Groups of nine continue over the extra tiles: tile 73..80 is group 8, 81.. group 9.
            const int group = (73 + k) / 9;
            // A and B alternate from the first extra tile, not from the place in the group: tile
            // 73 takes A although its place is 1.
            EXPECT_EQ(MaterialName(73 + k), "Theme" + std::to_string(group % 2) + (k % 2 ? "B" : "A"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BestScores, EndAreaExtraTilesTest,
                         testing::Values(std::pair{0, 0}, std::pair{700, 0}, std::pair{701, 1},
                                         std::pair{710, 1}, std::pair{711, 2}, std::pair{800, 10},
                                         std::pair{1000, 30}),
                         [](const auto& info) { return "Best" + std::to_string(info.param.first); });

TEST_F(EndAreaTest, ABestScoreBelowTenMarksNoTile) {
    MakeCameras();
    MakeArea(9);
    Frames(2);
    // The index is set, to 0, and still nothing is marked: tile 0 keeps its title, its badge stays
    // hidden and camera 3 gets no target.
    EXPECT_EQ(area->BestScoreIndex(), 0);
    EXPECT_TRUE(MarkedTiles().empty());
    EXPECT_FALSE(Tile(0).GetChild(1)->IsActiveSelf());
    EXPECT_EQ(Label(0), "Title0");
    EXPECT_EQ(world[3]->GetFollow(), nullptr);
}

TEST_F(EndAreaTest, TheBestScoreIsMarkedOnItsTileAndFramedByTheBestScoreCamera) {
    MakeCameras();
    MakeArea(250);
    Frames(1);
    EXPECT_EQ(area->BestScoreIndex(), 24);
    EXPECT_EQ(MarkedTiles(), std::vector<int32_t>{24});
    // Tile 24 is worth 260; the mark replaces that text with the exact score.
    EXPECT_EQ(Label(24), "250");
    EXPECT_TRUE(Tile(24).GetChild(1)->IsActiveSelf());
    EXPECT_EQ(world[3]->GetFollow(), &Tile(24));
    EXPECT_EQ(world[3]->GetLookAt(), &Tile(24));
}

TEST_F(EndAreaTest, ABestScorePastTheTopIsMarkedOnTheLoweredExtraTileOnceItIsBuilt) {
    MakeCameras();
    // 835: n - 1 + 4 - 1 = n + 2, lowered to n + 1 (the extra tile labelled 820).
    MakeArea(835);
    Frames(1);
    // The index is known in the first frame, but only extra tile 73 exists by then, so the mark
    // has to wait for tile 74.
    EXPECT_EQ(area->BestScoreIndex(), 74);
    EXPECT_TRUE(MarkedTiles().empty());
    // 835 is 135 above 700, so 14 extra tiles are due; 13 are left after the first frame and 15
    // frames cover them.
    Frames(15);
    ASSERT_EQ(area->AdditionalTileRenderers().size(), 14u);
    EXPECT_EQ(MarkedTiles(), std::vector<int32_t>{74});
    EXPECT_EQ(Label(74), "835");
    EXPECT_TRUE(Tile(74).GetChild(1)->IsActiveSelf());
    EXPECT_EQ(Label(73), "810");
    EXPECT_EQ(Label(75), "830");
    EXPECT_EQ(world[3]->GetFollow(), &Tile(74));
}

// The last option gives each tile a single child, its label. With no badge to switch on, the label
// shows the words in place of the score.
TEST_F(EndAreaTest, ATileWithOnlyItsLabelReadsHighScore) {
    MakeArea(250, AreaOptions{73, 2, 1});
    Frames(1);
    EXPECT_EQ(MarkedTiles(), std::vector<int32_t>{24});
    EXPECT_EQ(Label(24), "HIGH SCORE");
}

class EndAreaSubAreaTest : public EndAreaTest, public testing::WithParamInterface<bool> {};

TEST_P(EndAreaSubAreaTest, TheRestaurantSwitchesTheSubAreas) {
    const bool restaurant = GetParam();
    MakeArea(0, {}, restaurant);
    Frames(1);
    EXPECT_EQ(area->StoreIsOpen(), restaurant);
    // Entry 0 is the plain sub-area and entry 1 the restaurant's; exactly one of the two is
    // active.
    EXPECT_EQ(area->m_Areas[0]->IsActiveSelf(), !restaurant);
    EXPECT_EQ(area->m_Areas[1]->IsActiveSelf(), restaurant);
}

INSTANTIATE_TEST_SUITE_P(Restaurant, EndAreaSubAreaTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("InUse") : std::string("NotInUse");
                         });

}  // namespace
}  // namespace game
