// Reading the booted game into a frame: the level's track wears its theme, batches follow the kinds
// of meshes and not the number of items, blend weights reach the right shapes, poses and particles
// show, and what is behind the camera is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/templates/ChestTemplates.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/SceneCollector.h"
#include "frontend/world/UiCollector.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "support/EngineFixture.h"

namespace frontend_testing {
namespace {

using frontend::FrameScene;
using frontend::MeshBatch;
using frontend::MeshInstance;
using frontend::MeshLibrary;

// Built on first use and then shared by the tests of this file, which is fine because it is const.
// InstancesOf looks mesh names up in the same library the collector was given, so the indices
// agree.
const MeshLibrary& Library() {
    static const MeshLibrary library = MeshLibrary::MakeDefault();
    return library;
}
// Holds a single named sprite, which is all the chest view test draws by name besides the view
// itself.
const frontend::SpriteAtlas& Atlas() {
    static const frontend::SpriteAtlas atlas = frontend::SpriteAtlas::MakeOnly({"Coin"});
    return atlas;
}

// Boots the game or places loose objects, collects them into one FrameScene and offers lookups by
// mesh name or by position, so tests can check the drawn result instead of the objects behind it.
class SceneCollectorTest : public testing_support::EngineTest {
protected:
    // Boots the content and steps until the manager has a level and its first update is over,
    // giving up after 30 frames. The two frames after that let the new level's objects run before
    // anything is collected.
    void StartGame() {
        ASSERT_TRUE(content::Boot());
        for (int i = 0; i < 30 && !(manager && manager->CurrentLevel && !manager->FirstUpdate); ++i) {
            Frames(1);
            manager = game::GameManager::Instance();
        }
        ASSERT_TRUE(manager && manager->CurrentLevel);
        Frames(2);
    }
    // Collects for an output of 540 by 960 pixels into the shared `scene`. Pointers handed out by
    // InstancesOf and At point into that scene, so they are good only until the next Collect.
    const FrameScene& Collect() {
        collector.Collect({540.0f, 960.0f}, scene);
        return scene;
    }
    // A batch covers the run of `count` entries from `first` in the shared instance array. This
    // walks the world's batches and leaves out those of an inset.
    std::vector<const MeshInstance*> InstancesOf(const std::string& mesh) const {
        std::vector<const MeshInstance*> out;
        const int index = Library().IndexOf(mesh);
        for (const MeshBatch& b : scene.batches)
            if (b.mesh == index)
                for (uint32_t i = 0; i < b.count; ++i) out.push_back(&scene.instances[b.first + i]);
        return out;
    }
    // The instance whose origin lies at `x`, `z` (objects placed for a test sit at odd places).
    const MeshInstance* At(float x, float z) const {
        // The three rows hold the object's transform with its translation in w, so row0.w is x and
        // row2.w is z. The first match wins, which is why probes need coordinates nothing else
        // uses.
        for (const MeshInstance& i : scene.instances)
            if (std::abs(i.row0.w - x) < 1e-3f && std::abs(i.row2.w - z) < 1e-3f) return &i;
        return nullptr;
    }
    // Creates an object with one renderer and a material of a known colour. Both branches are
    // brought to the Renderer base, so the mesh name and material are set the same way for skinned
    // and plain meshes.
    engine::GameObject* Place(const std::string& mesh, glm::vec3 at, bool skinned = false) {
        engine::GameObject* o = engine::GameObject::Create("Probe " + mesh);
        o->GetTransform().SetPosition(at);
        engine::Renderer* r = skinned ? static_cast<engine::Renderer*>(o->AddComponent<engine::SkinnedMesh>())
                                      : o->AddComponent<engine::MeshRenderer>();
        r->SetMeshName(mesh);
        r->SetSharedMaterial(engine::Material::Create("Probe", {0.5f, 0.25f, 0.75f, 1.0f}));
        return o;
    }

    // Kept for the whole test, so repeated Collect calls run on the same collector and refill the
    // same scene.
    frontend::SceneCollector collector{Library(), Atlas()};
    FrameScene scene;
    game::GameManager* manager = nullptr;
};

TEST_F(SceneCollectorTest, TheTrackWearsTheLevelThemeAndTheMenuAndSignsAreDrawn) {
    StartGame();
    Collect();
    ASSERT_TRUE(scene.camera.valid);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(scene.camera.view, camera->GetViewMatrix());
    EXPECT_EQ(scene.camera.projection, camera->GetProjectionMatrix());

    // The level's type is the index of its theme.
    const auto& theme = manager->ThemeSettings->Themes[size_t(manager->CurrentLevel->Type)];
    const auto track = InstancesOf("TrackPiece");
    // Without this the loop below would pass on a level that draws no track at all.
    ASSERT_FALSE(track.empty());
    for (const MeshInstance* i : track) {
        // The mesh's first colour slot takes the edge material and the second the platform's own.
        // Swapping them would show here.
        EXPECT_EQ(i->color0, theme.PlatformEdgeMaterial->GetColor());
        EXPECT_EQ(i->color1, theme.PlatformMaterial->GetColor());
    }
    EXPECT_EQ(scene.fogColor, glm::vec3(theme.FogColor));
    EXPECT_EQ(scene.skyTop, glm::vec3(theme.Skybox->GetColor()));

    EXPECT_FALSE(InstancesOf("Hand").empty()) << "the runner is in view";
    EXPECT_FALSE(InstancesOf("DoorFrame").empty()) << "the first doors are in view";
    EXPECT_FALSE(scene.worldTriangles.empty()) << "their signs are drawn";
    EXPECT_FALSE(scene.screenTriangles.empty()) << "and so is the main menu";
    // The translucent door panels come after every opaque batch.
    bool seenTransparent = false;
    for (const MeshBatch& b : scene.batches) {
        if (b.transparent) seenTransparent = true;
        EXPECT_FALSE(seenTransparent && !b.transparent) << "an opaque batch after a transparent one";
    }
    // The order check above proves nothing unless at least one transparent batch was there.
    EXPECT_TRUE(seenTransparent);
}

TEST_F(SceneCollectorTest, MoreItemsMakeMoreInstancesButNoMoreBatches) {
    StartGame();
    Collect();
    // Taken before the items are added, as the baseline for both comparisons below.
    const size_t batches = scene.batches.size();
    const size_t instances = scene.instances.size();
    const engine::TemplatePtr pizza = content::ObjectTemplates::Find("Pizza");
    ASSERT_NE(pizza, nullptr);
    // Forty more raw doughs like those the level starts with, all in view.
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* item = engine::Instantiate(*pizza, &manager->CurrentLevel->GetGameObject());
        // Spreads the items over five columns and eight rows. Item 0 lands at x -1.5, z 3.0 and
        // item 39 at x -1.5 + 0.75 * 4 = 1.5, z 3.0 + 0.9 * 7 = 9.3, close enough to the runner to
        // stay in view.
        item->GetTransform().SetPosition({-1.5f + 0.75f * float(i % 5), 0.0f, 3.0f + 0.9f * float(i / 5)});
    }
    Frames(1);
    Collect();
    // A lower bound, since the frame in between may change other objects too, while the batch
    // count has to stay exactly the same.
    EXPECT_GE(scene.instances.size(), instances + 40);
    EXPECT_EQ(scene.batches.size(), batches);
    EXPECT_GE(scene.counts.shadows, 40u) << "each item casts its ground shadow";
}

TEST_F(SceneCollectorTest, BlendWeightsReachTheMeshShapesByNameAndMaterialsTheirSlots) {
    StartGame();
    // The odd x is what At searches for later. The probe is skinned because blend shapes live on
    // SkinnedMesh.
    engine::GameObject* probe = Place("PizzaDough", {0.123f, 0.0f, 6.0f}, true);
    auto* skinned = probe->GetComponent<engine::SkinnedMesh>();
    // In another order than the mesh's own (ThickRim, ThinRim, Flat).
    skinned->SetBlendShapeNames({"Flat", "ThinRim", "Unknown"});
    // The index refers to the names just set, not to the mesh's own order, and weights are
    // percentages: 50 for Flat becomes 0.5.
    skinned->SetBlendShapeWeight(0, 50.0f);
    skinned->SetBlendShapeWeight(1, 100.0f);
    // The mesh has no shape of this name, so the weight must not land in any slot.
    skinned->SetBlendShapeWeight(2, 100.0f);
    skinned->GetMaterial(0)->SetFloat("_Blend", 0.75f);
    Collect();
    const MeshInstance* i = At(0.123f, 6.0f);
    ASSERT_NE(i, nullptr);
    // In the mesh's order: ThickRim was never named and stays 0, ThinRim is 100 / 100 = 1, Flat is
    // 50 / 100 = 0.5. The last component carries the material's _Blend value.
    EXPECT_EQ(i->shape, glm::vec4(0.0f, 1.0f, 0.5f, 0.75f));
    EXPECT_EQ(glm::vec3(i->color0), glm::vec3(0.5f, 0.25f, 0.75f));
}

TEST_F(SceneCollectorTest, PosesParticlesAndCullingShowInTheFrame) {
    StartGame();
    engine::GameObject* reaching = Place("StealerHand", {0.321f, 1.0f, 8.0f});
    auto* animator = reaching->AddComponent<engine::Animator>();
    // "Get" is classified as the reach pose, and 0.5 starts it where the hand is well below its
    // resting place.
    animator->Play("Get", 0, 0.5f);
    // Far behind the camera, so it must be counted as culled and leave no instance.
    Place("MovingBlock", {0.5f, 0.0f, -60.0f});

    engine::GameObject* puff = engine::GameObject::Create("Puff");
    puff->GetTransform().SetPosition({0.0f, 0.5f, 5.0f});
    auto* effect = puff->AddComponent<engine::ParticleEffect>();
    // All twelve particles belong to one burst lasting a second, so they are still alive after the
    // single frame below.
    effect->SetBurstCount(12);
    effect->SetDuration(1.0f);
    effect->Play();
    Frames(1);
    Collect();

    bool reached = false;
    // The pose moves the drawn instance, not the object. It is found by x and z, and its height
    // must have dropped by more than 0.3 from the object's 1.0.
    for (const MeshInstance& i : scene.instances)
        if (std::abs(i.row0.w - 0.321f) < 1e-3f && std::abs(i.row2.w - 8.0f) < 1e-3f)
            reached = i.row1.w < 1.0f - 0.3f;
    EXPECT_TRUE(reached) << "the grab pose reaches down from the object's place";
    EXPECT_EQ(At(0.5f, -60.0f), nullptr) << "behind the camera";

    // A bare obstacle volume shows as a barrier of its size; one with a model of its own does not.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetTag("Obstacle");
    wall->GetTransform().SetPosition({0.77f, 0.0f, 9.0f});
    // The box has its centre at (0, 0.5, 0) and is 2 wide, 1 high and 1 deep. The checks below
    // read these numbers back from the barrier's transform.
    engine::TriggerVolume::AddBox(*wall, {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 1.0f});
    // The counterpart at the mirrored x: tagged and given a volume in the same way, but with a
    // renderer of its own, so no barrier may appear there.
    engine::GameObject* modelled = Place("SawBlade", {-0.77f, 0.0f, 9.0f});
    modelled->SetTag("Obstacle");
    engine::TriggerVolume::AddBox(*modelled, {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.2f});
    Collect();
    const auto barriers = InstancesOf(std::string(MeshLibrary::kBarrier));
    bool wallShown = false;
    for (const MeshInstance* i : barriers) {
        EXPECT_NE(i->row0.w, -0.77f) << "the saw has its own model";
        if (std::abs(i->row0.w - 0.77f) < 1e-3f) {
            wallShown = true;
            // The wall is not rotated, so the first entry of the first row is simply the scale
            // along x.
            EXPECT_NEAR(i->row0.x, 2.0f, 1e-4f) << "as wide as the volume";
            EXPECT_NEAR(i->row1.w, 0.5f, 1e-4f) << "around the volume's centre";
        }
    }
    EXPECT_TRUE(wallShown);
    EXPECT_GT(scene.counts.culled, 0u);

    const int particle = Library().IndexOf(MeshLibrary::kParticle);
    const auto batch = std::find_if(scene.batches.begin(), scene.batches.end(),
                                    [&](const MeshBatch& b) { return b.mesh == particle; });
    ASSERT_NE(batch, scene.batches.end());
    EXPECT_TRUE(batch->transparent);
    EXPECT_EQ(scene.counts.particles, 12u);
    // No frame is stepped before the next Collect, so stopping has to take the particles away at
    // once.
    effect->Stop();
    Collect();
    EXPECT_EQ(scene.counts.particles, 0u);
}

// The chest view: models on the chest layer under a screen canvas are seen by a camera of their
// own, inside the image that shows them and under what the screen draws after it. World labels
// blend without depth writes, so they come far ones first.
TEST_F(SceneCollectorTest, AStageUnderTheScreenIsSeenInsideItsImageAndLabelsComeFarToNear) {
    // The game is not booted here, so the test supplies its own main camera.
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();

    engine::GameObject* ui = engine::GameObject::Create("Screen");
    // Against the 540 by 960 output this reference size gives a scale of 0.5, from which the pixel
    // numbers below follow.
    ui->AddComponent<engine::Canvas>()->SetReferenceResolution({1080.0f, 1920.0f});
    auto element = [](engine::GameObject& parent, glm::vec2 size, const std::string& sprite) {
        engine::GameObject* o = engine::GameObject::Create(sprite, &parent);
        o->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        o->AddComponent<engine::Image>()->SetSprite(sprite);
        return o;
    };
    // Creation order is drawing order here: the view's image comes first and the button after it,
    // which fixes where the inset must be drawn.
    element(*ui, {1000.0f, 1000.0f}, std::string(frontend::UiCollector::kViewSprite));
    element(*ui, {400.0f, 100.0f}, "Coin");  // a button drawn over the view
    engine::GameObject* stage = engine::GameObject::Create("Stage", ui);
    // The layer is what marks the models below as a stage for the inset camera instead of part of
    // the world.
    stage->SetLayer(content::ChestTemplates::Layer);
    stage->GetTransform().SetLocalPosition({0.0f, -100.0f, 0.0f});
    engine::GameObject* chest = Place("ChestBase", {0.0f, 0.0f, 0.0f});
    chest->SetParent(stage, false);

    // The near label is created first, so the far-to-near order checked at the end cannot come
    // from creation order.
    for (float z : {5.0f, 20.0f}) {
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->GetTransform().SetPosition({0.0f, 0.0f, z});
        label->GetTransform().SetLocalScale(glm::vec3(0.01f));
        auto* canvas = label->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        canvas->SetReferenceResolution({100.0f, 100.0f});
        label->AddComponent<engine::Image>();
    }
    Frames(1);
    Collect();

    ASSERT_EQ(scene.insets.size(), 1u);
    const FrameScene::Inset& inset = scene.insets[0];
    // 1000 * 0.5 = 500 pixels wide, which leaves (540 - 500) / 2 = 20 on the left.
    EXPECT_NEAR(inset.min.x, 20.0f, 1e-3f) << "the 1000-unit image at half scale, centred";
    EXPECT_NEAR(inset.size.x, 500.0f, 1e-3f);
    // The same in height: (960 - 500) / 2 = 230.
    EXPECT_NEAR(inset.min.y, 230.0f, 1e-3f);
    // An image is two triangles, so 6 vertices. The inset is drawn once the first 6 of the 12 are
    // done.
    EXPECT_EQ(inset.screenVertex, 6u) << "after the image, before the button";
    EXPECT_EQ(scene.screenTriangles.size(), 12u);
    const int chestMesh = Library().IndexOf("ChestBase");
    ASSERT_EQ(inset.batchCount, 1u);
    // Inset batches have a list of their own, but their instances sit in the same array as the
    // world's.
    const MeshBatch& batch = scene.insetBatches[inset.firstBatch];
    EXPECT_EQ(batch.mesh, chestMesh);
    for (const MeshBatch& b : scene.batches) EXPECT_NE(b.mesh, chestMesh) << "not in the world's view";
    const MeshInstance& at = scene.instances[batch.first];
    // Projects the chest's origin, taken from the translation parts of its rows, through the
    // inset's own camera.
    const glm::vec4 clip =
        inset.camera.projection * inset.camera.view * glm::vec4(at.row0.w, at.row1.w, at.row2.w, 1.0f);
    // A positive w means the point lies in front of the camera, and the divisions below need it.
    // After them the visible range is -1 to 1, with 0 in the middle.
    EXPECT_GT(clip.w, 0.0f);
    EXPECT_LT(std::abs(clip.x / clip.w), 0.2f) << "the chest in the middle of the view";
    EXPECT_LT(std::abs(clip.y / clip.w), 0.6f);

    // Two labels of 6 vertices, so the front belongs to the first one drawn and the back to the
    // last.
    ASSERT_EQ(scene.worldTriangles.size(), 12u);
    EXPECT_NEAR(scene.worldTriangles.front().position.z, 20.0f, 1e-3f) << "the far label first";
    EXPECT_NEAR(scene.worldTriangles.back().position.z, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace frontend_testing
