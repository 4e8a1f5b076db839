// The runner, pizza, door and camera content played through real frames: boot the content, reach
// "Game" and its first level, start the run and steer with touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/levels/LevelLoader.h"
#include "content/templates/DoorTemplates.h"
#include "content/templates/ObjectTemplates.h"
#include "content/templates/PizzaTemplates.h"
#include "content/templates/RunnerTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/runner/track/CrustDoor.h"
#include "game/runner/track/SellerDoor.h"
#include "game/runner/track/UpgradeDoor.h"
#include "game/screens/GuiManager.h"
#include "game/shop/ShopManager.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace content {
namespace {

using Tier = game::FoodBehaviour::FoodTier;

// Length of one frame in seconds. SteerTo divides by it to turn a sideways distance into finger
// pixels, so it has to agree with the time that Frames(1) advances.
constexpr float kDt = 1.0f / 60.0f;
// An opened dough pizza of Level001: price 1, +1 opened, +1 crust.
constexpr int32_t kRowPizzaPrice = 3;
// Pizzas in the middle row of Level001, named "Pizza Row 1" to "Pizza Row 3". A run straight ahead
// has picked up all of them by z = 13.
constexpr int kRowPizzas = 3;

// Drives the booted game by touch alone: StartGame fills the pointers, BeginRun starts the level,
// then RunTo and SteerTo advance frames until the runner is where a test wants it. StartGame comes
// first in each test that uses the other helpers. A failing ASSERT inside a helper leaves only
// that helper, and the test body goes on after it.
class RunnerContentTest : public testing_support::EngineTest {
protected:
    // Boot, "Intro", "Game" and its first frame: Level001 is loaded, the game in MainMenu.
    void StartGame() {
        // BootToFirstLevel yields a null manager when the level is not reached, hence the check
        // before the runner is read from it.
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        // Fetched once. Tests keep using this pointer after Restart, so it relies on the runner
        // outliving a level load.
        runner = manager->PlayerBehaviour.Get();
        ASSERT_NE(runner, nullptr);
        ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
    }

    // MainMenu -> Playing and the first touch of the level.
    void BeginRun() {
        // A previous pass may have left the finger down. Lifting it and running a frame makes the
        // press below a new touch rather than a continued one.
        engine::Input::ReleaseTouch(0);
        Frames(1);
        manager->ProgressGame();
        ASSERT_EQ(manager->GameState(), game::GameState::Playing);
        // Back to the middle of the screen, so that the tracked position agrees with the touch
        // that is pressed.
        finger = {540.0f, 900.0f};
        engine::Input::PressTouch(0, finger);
        Frames(1);
    }

    // Read from the transform on each call, so a loop that runs frames in between sees the new
    // position.
    glm::vec3 RunnerPosition() const { return runner->GetTransform().GetPosition(); }

    // Steps single frames and stops on the first one at or past `z`, so the runner may be up to
    // one frame's travel beyond it. A runner already past `z` gets no frame.
    void RunTo(float z) {
        // The limit of 900 frames is 15 s at 60 frames a second. A blocked runner then fails the
        // check below instead of hanging the test.
        for (int i = 0; i < 900 && RunnerPosition().z < z; ++i) Frames(1);
        ASSERT_GE(RunnerPosition().z, z);
    }

    // Lifts the finger, puts it down on the side away from `x` and drags until the runner is there.
    void SteerTo(float x) {
        engine::Input::ReleaseTouch(0);
        Frames(1);
        // Starting at the far side leaves the finger room to drag: for a target to the left it
        // starts at 1000 and moves down, otherwise at 80 and moves up.
        finger = {x < RunnerPosition().x ? 1000.0f : 80.0f, 900.0f};
        engine::Input::PressTouch(0, finger);
        Frames(1);
        // At most 120 drags, 2 s of game time. The runner keeps running forward meanwhile, so a
        // test has to leave track between the call and whatever it steers for.
        for (int i = 0; i < 120; ++i) {
            const float dx = x - RunnerPosition().x;
            // Within 0.02 units counts as there. The finger stays down on return, so the run
            // continues in the new lane.
            if (std::fabs(dx) < 0.02f) return;
            // Inverts the steering rule, sideways distance = pixels / Dpi * LateralSpeed * kDt, to
            // ask for the whole remaining distance in one frame. The clamp limits a long move to
            // 60 pixels a frame, which spreads it over several frames; the distance is measured
            // afresh each time, so errors do not add up.
            finger.x += std::clamp(dx * runner->Dpi() / (runner->LateralSpeed() * kDt), -60.0f, 60.0f);
            engine::Input::MoveTouch(0, finger);
            Frames(1);
        }
        FAIL() << "the runner did not reach x = " << x;
    }

    // Looked up on each call because Restart and GoTo replace the current level. Objects found
    // through it belong to that level and should be looked up again after a reload.
    engine::GameObject& LevelObject() const { return manager->CurrentLevel->GetGameObject(); }
    // Null when the level has no child of that name. The tests use the result directly, so the
    // names they pass must match entries of Level001.
    engine::GameObject* InLevel(const std::string& name) const {
        engine::Transform* child = LevelObject().GetTransform().Find(name);
        return child ? &child->GetGameObject() : nullptr;
    }
    // The carried items in the runner's order, index 0 being nearest to it. Entries whose object
    // is gone are skipped, so the size counts live items only.
    std::vector<game::FoodBehaviour*> Stack() const {
        std::vector<game::FoodBehaviour*> stack;
        for (const auto& entry : runner->FoodBehaviours())
            if (game::FoodBehaviour* food = entry.Get()) stack.push_back(food);
        return stack;
    }
    // Counts collected and uncollected pizzas alike, since a collected pizza stays a child of the
    // level. A drop therefore means that pizzas were destroyed, not merely picked up.
    size_t LivePizzas() const {
        std::vector<game::PizzaBehaviour*> pizzas;
        LevelObject().GetComponentsInChildren(pizzas);
        return pizzas.size();
    }

    // Null until StartGame has run, as is `runner`.
    game::GameManager* manager = nullptr;
    game::PlayerBehaviour* runner = nullptr;
    // Last touch position in pixels. SteerTo moves it step by step, because a drag is the
    // difference between successive positions.
    glm::vec2 finger{540.0f, 900.0f};
};

TEST_F(RunnerContentTest, TheGameSceneHoldsTheRunnerItsCamerasAndManagers) {
    StartGame();
    // The streamed front() is evaluated only when the expectation fails, which is when there is at
    // least one line to show.
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
    engine::GameObject& object = runner->GetGameObject();
    EXPECT_EQ(object.GetTag(), "Player");
    ASSERT_NE(object.GetComponent<engine::TriggerVolume>(), nullptr);
    // One slot per food type, indexed by the level's type number. Slot 0 is the pizza and comes
    // from PizzaTemplates, slots 1 to 3 come from RunnerTemplates.
    ASSERT_EQ(runner->m_FoodPrefabs.size(), 4u);
    EXPECT_EQ(runner->m_FoodPrefabs[0], ObjectTemplates::Find(PizzaTemplates::Pizza));
    for (size_t type = 1; type < 4; ++type)
        EXPECT_EQ(runner->m_FoodPrefabs[type], ObjectTemplates::Find(RunnerTemplates::FoodPrefabs[type]));
    ASSERT_TRUE(runner->m_HandParent && runner->m_ShovelParent && runner->m_Shovel);
    EXPECT_EQ(runner->m_Shovel->GetParent(), runner->m_ShovelParent.Get());
    auto* hand = runner->m_HandParent->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->IsInState("ShovelIdle"));
    ASSERT_TRUE(runner->m_CoinText);
    EXPECT_EQ(runner->m_CoinText->GetText(), "$ 0");

    game::CameraManager* cameras = game::CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    // The position in this list is the number given to ChangeCamera: 0 is the runner camera and 4
    // the store camera, so reordering the list changes which view the game shows.
    ASSERT_EQ(cameras->VirtualCameras.size(), 6u);
    ASSERT_EQ(cameras->ShopVirtualCameras.size(), 1u);
    ASSERT_NE(cameras->GetCameraBrain(), nullptr);
    EXPECT_EQ(&cameras->GetCameraBrain()->GetGameObject(), &engine::Camera::Main()->GetGameObject());
    // The runner writes its sideways lag into this camera, which must be the same one that follows
    // it.
    EXPECT_EQ(runner->m_CameraOffset.Get(), cameras->VirtualCameras[0].Get());
    EXPECT_EQ(cameras->VirtualCameras[0]->GetFollow(), &object);
    EXPECT_EQ(cameras->GetCameraBrain()->GetActiveVirtualCamera(), cameras->VirtualCameras[0].Get());
    EXPECT_NE(game::GuiManager::Instance(), nullptr);
    EXPECT_NE(game::ShopManager::Instance(), nullptr);

    // Extra dough of the pizza level: a raw pizza joins the stack opened, with a crust at once.
    runner->GetExtraDough();
    const auto stack = Stack();
    ASSERT_EQ(stack.size(), 1u);
    auto* pizza = dynamic_cast<game::PizzaBehaviour*>(stack[0]);
    ASSERT_NE(pizza, nullptr);
    // Parented to the level and not to the runner, even though the runner carries it.
    EXPECT_EQ(pizza->GetGameObject().GetParent(), &LevelObject());
    EXPECT_TRUE(pizza->IsCollected() && pizza->m_DoughOpened && pizza->HasCrust());
    auto* mesh = pizza->PizzaModel()->GetComponent<engine::SkinnedMesh>();
    ASSERT_NE(mesh, nullptr);
    // Either crust type is accepted, so the expected weights follow from what the pizza reports.
    // Shape 0 is the thick crust and shape 1 the thin one; exactly one is at 100.
    const bool thick = pizza->Crust_Type() == game::PizzaBehaviour::CrustType::Thick;
    EXPECT_EQ(mesh->GetBlendShapeWeight(0), thick ? 100.0f : 0.0f);
    EXPECT_EQ(mesh->GetBlendShapeWeight(1), thick ? 0.0f : 100.0f);
    EXPECT_EQ(mesh->GetBlendShapeWeight(2), 0.0f);
    // No frame has run since GetExtraDough, so the blend has to be complete without any animation.
    EXPECT_EQ(mesh->GetMaterial(0)->GetFloat(PizzaTemplates::BlendProperty), 1.0f);
    // Collecting adds the price of the pizza: 1 for the dough, 1 for being opened and 1 for the
    // crust, from a start of 0.
    EXPECT_EQ(runner->Money(), kRowPizzaPrice);
}

TEST_F(RunnerContentTest, TheRunnerWaitsForTheFirstTouchThenCollectsTheFirstRowWhichFollowsIt) {
    StartGame();
    // Enters Playing with no touch given, which separates the state change from the start of the
    // movement.
    manager->ProgressGame();
    Frames(30);
    // Compared exactly: half a second of frames must not have moved the runner at all.
    EXPECT_EQ(RunnerPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(runner->ShouldMove());

    // The finger is never moved after this press, so the runner stays in the middle lane.
    engine::Input::PressTouch(0, finger);
    Frames(1);
    RunTo(13.0f);
    const auto stack = Stack();
    ASSERT_EQ(stack.size(), size_t(kRowPizzas));
    const glm::vec3 at = RunnerPosition();
    for (int i = 0; i < kRowPizzas; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stack[i]->GetGameObject().GetName(), "Pizza Row " + std::to_string(i + 1));
        EXPECT_EQ(stack[i]->GetGameObject().GetParent(), &LevelObject());
        EXPECT_TRUE(stack[i]->IsCollected());
        // Touching along z, each half a footprint from the one behind, on the runner's x.
        const glm::vec3 position = stack[i]->GetTransform().GetPosition();
        // With the runner at z = 13, the centres lie at 13 plus 0.5, 1.5 and 2.5 footprints.
        EXPECT_NEAR(position.z, at.z + PizzaTemplates::Footprint * (0.5f + float(i)), 1e-3f);
        EXPECT_NEAR(position.x, at.x, 1e-4f);
    }
    // The side lanes are out of reach of a stack running down the middle.
    for (const char* name : {"Pizza Thin 1", "Pizza Thin 2", "Dough Ball 1", "Dough Ball 2"})
        EXPECT_FALSE(InLevel(name)->GetComponent<game::PizzaBehaviour>()->IsCollected()) << name;
    // Three pizzas at 3 each make 9, and the label reads "$ 9".
    EXPECT_EQ(runner->Money(), kRowPizzas * kRowPizzaPrice);
    EXPECT_EQ(runner->m_CoinText->GetText(), "$ " + std::to_string(kRowPizzas * kRowPizzaPrice));
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
}

TEST_F(RunnerContentTest, EachDoorOfThePairChangesTheStacksTierAndPrice) {
    struct Case {
        const char* door;
        const char* other;
        float lane;
        Tier tier;
        int32_t gainEach;  // the tier's addition and the crust put on again
    };
    const Case cases[] = {
        {"Upgrade Left", "Upgrade Right", -1.25f, Tier::Type1, 2 + 1},
        {"Upgrade Right", "Upgrade Left", 1.25f, Tier::Type2, 3 + 1},
    };
    StartGame();
    // The second pass expects the same starting money and stack as the first, so Restart has to
    // clear both. Were the money kept, the 18 of the first pass would be added to the 21 of the
    // second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        // The level again, from its start, the runner standing at its beginning.
        manager->Restart();
        BeginRun();
        // The row is collected before steering, because it lies in the middle lane and the doors
        // are to the sides.
        RunTo(13.0f);
        ASSERT_EQ(Stack().size(), size_t(kRowPizzas));
        SteerTo(c.lane);
        // The runner camera lags behind the sideways run.
        const float lag = runner->m_CameraOffset->GetOffsetExtension().x;
        // The offset points against the run: steering to -1.25 gives a positive lag, steering to
        // 1.25 a negative one. It is read right after SteerTo, while the sideways run is fresh.
        EXPECT_GT(lag * -c.lane, 0.0f);
        RunTo(22.0f);

        const auto stack = Stack();
        ASSERT_EQ(stack.size(), size_t(kRowPizzas));
        for (game::FoodBehaviour* food : stack) EXPECT_EQ(food->m_FoodTier, c.tier);
        // Left door: 3 * (3 + 2 + 1) = 18. Right door: 3 * (3 + 3 + 1) = 21.
        EXPECT_EQ(runner->Money(), kRowPizzas * (kRowPizzaPrice + c.gainEach));
        // The icon goes once an item has passed; the other door keeps its own.
        EXPECT_FALSE(InLevel(c.door)->GetComponent<game::UpgradeDoor>()->m_ImageParent->IsActiveSelf());
        EXPECT_TRUE(InLevel(c.other)->GetComponent<game::UpgradeDoor>()->m_ImageParent->IsActiveSelf());
    }
}

TEST_F(RunnerContentTest, AnObstacleCostsTheRunnerItemsAndSetsItBack) {
    StartGame();
    BeginRun();
    RunTo(13.0f);
    SteerTo(1.5f);  // the lane of "Block"
    RunTo(35.0f);   // the stack has passed the doors at 34; its front reaches the block at 37
    // Taken before the collision, as the baseline for the losses checked at the end.
    const size_t carried = Stack().size();
    const int32_t money = runner->Money();
    const size_t pizzas = LivePizzas();
    ASSERT_EQ(carried, size_t(kRowPizzas));
    ASSERT_GT(money, 0);

    int setBacks = 0;
    // Declared after `setBacks`, so it is destroyed before the counter that its handler writes by
    // reference.
    engine::Connection died = game::EventManager::FoodDiedEvent().Connect(
        [&setBacks](game::FoodData data) { setBacks += data.ShouldSetBack ? 1 : 0; });
    float slowest = runner->m_ForwardSpeed;
    // Each set-back costs ground, so the way to z = 45 may take up to 600 frames, 10 s. The speed
    // is sampled after every frame, since a set-back lasts only part of the run.
    for (int i = 0; i < 600 && RunnerPosition().z < 45.0f; ++i) {
        Frames(1);
        slowest = std::min(slowest, runner->m_ForwardSpeed);
    }
    ASSERT_GE(RunnerPosition().z, 45.0f);
    EXPECT_GE(setBacks, 1);
    // A negative speed means running backwards. The lowest sample has to be the full set-back
    // speed, half the top speed reversed, so it must show before any recovery alters it.
    EXPECT_FLOAT_EQ(slowest, -0.5f * runner->MaxSpeed());
    EXPECT_LT(Stack().size(), carried);
    EXPECT_LT(LivePizzas(), pizzas);
    EXPECT_LT(runner->Money(), money);
}

TEST_F(RunnerContentTest, ALevelLoadReturnsToTheRunnerCamera) {
    StartGame();
    game::CameraManager* cameras = game::CameraManager::Instance();
    engine::CameraBrain* brain = cameras->GetCameraBrain();
    // Held across the Restart calls below: the cameras belong to the game scene, not to the level
    // that is reloaded.
    engine::VirtualCamera* runnerCamera = cameras->VirtualCameras[0].Get();
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // manager is passed in.
        void (*change)(game::CameraManager&);
        engine::VirtualCamera* expected;
    };
    const Case cases[] = {
        {"store", [](game::CameraManager& m) { m.ChangeCamera(4); }, cameras->VirtualCameras[4].Get()},
        {"shop", [](game::CameraManager& m) { m.ChangeShopCamera(0); }, cameras->ShopVirtualCameras[0].Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*cameras);
        // The brain picks up a camera change in its own update, so its active camera is compared
        // only after a frame.
        Frames(1);
        EXPECT_EQ(brain->GetActiveVirtualCamera(), c.expected);
        manager->Restart();
        // The manager has already switched back when Restart returns, while the brain follows one
        // frame later.
        EXPECT_EQ(cameras->CurrentVirtualCamera(), runnerCamera);
        Frames(1);
        EXPECT_EQ(brain->GetActiveVirtualCamera(), runnerCamera);
    }
}

TEST_F(RunnerContentTest, EveryFixtureLevelLoadsWithoutErrorsAndItsUpgradeDoorsShowItsFood) {
    StartGame();
    const std::vector<std::string> paths = manager->ActiveLevels();
    ASSERT_EQ(paths.size(), 40u);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        // Level numbers start at 1, list positions at 0, so paths[0] is level 1.
        manager->GoTo(int32_t(i + 1), -1);
        Frames(2);
        ASSERT_TRUE(manager->CurrentLevel);
        // The source prefab carries the path as its name, which shows that the level asked for was
        // loaded and not another one.
        EXPECT_EQ(manager->CurrentLevel->SourcePrefab->GetName(), paths[i]);
        const int32_t type = manager->CurrentLevel->Type;
        std::vector<game::UpgradeDoor*> doors;
        LevelObject().GetComponentsInChildren(doors);
        // Also keeps the loop below from passing on a level without doors.
        EXPECT_GE(doors.size(), 2u);
        for (game::UpgradeDoor* door : doors)
            EXPECT_EQ(door->m_ImageParent->GetComponent<engine::Image>()->GetSprite(),
                      DoorTemplates::UpgradeIcons[size_t(type)]);
        // Checked both ways: a level of type 0 has pizzas, and a level of another type has none.
        EXPECT_EQ(LivePizzas() > 0, type == 0);
    }
    // The last of the 40 levels is still loaded here. Type 3 is the highest food slot, so the loop
    // has gone well beyond pizza levels.
    EXPECT_EQ(manager->CurrentLevel->Type, 3);
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
}

TEST_F(RunnerContentTest, LevelValuesLandOnTheTemplatesBeforeTheyWake) {
    StartGame();
    // Past the fixture level's end, apart from each other: nothing touches the runner or another entry.
    const auto level = LevelLoader::Load("FoodLevels/Level009", R"({"type": "Pizza", "objects": [
        {"template": "Pizza", "position": [0, 0, 300], "values": {"tier": "Type2", "opened": true, "crust": "Thin"}},
        {"template": "UpgradeDoor", "position": [0, 0, 304], "values": {"specific": true, "tier": "Type3"}},
        {"template": "CrustDoor", "position": [0, 0, 308], "values": {"thick": false}},
        {"template": "SellerDoor", "position": [0, 0, 312], "values": {"rightSide": true}},
        {"template": "PizzaSaverStand", "position": [0, 0, 316], "values": {"size": [3, 2, 1]}}]})");
    ASSERT_TRUE(level);
    // Added beside the loaded Level001, which stays the current level. The children come in the
    // order of the entries, so GetChild(0) is the pizza and GetChild(4) the stand.
    engine::GameObject* root = engine::Instantiate(*level);
    // Ten frames are about 0.17 s, enough for the blend to reach exactly 1.
    Frames(10);  // the crust blends in over 0.1 s

    auto* pizza = root->GetChild(0)->GetComponent<game::PizzaBehaviour>();
    EXPECT_EQ(pizza->m_FoodTier, Tier::Type2);
    EXPECT_EQ(pizza->Crust_Type(), game::PizzaBehaviour::CrustType::Thin);
    EXPECT_EQ(pizza->Price(), 1 + 3 + 1 + 1);  // base, Type2 addition, opened, crust
    auto* mesh = pizza->PizzaModel()->GetComponent<engine::SkinnedMesh>();
    // The model follows the tier given in the values, so the tier must be set before the pizza
    // picks its mesh.
    EXPECT_EQ(mesh->GetMeshName(), "PizzaPepperoni");
    EXPECT_EQ(mesh->GetBlendShapeWeight(1), 100.0f);
    EXPECT_EQ(mesh->GetMaterial(0)->GetFloat(PizzaTemplates::BlendProperty), 1.0f);

    auto* upgrade = root->GetChild(1)->GetComponent<game::UpgradeDoor>();
    EXPECT_TRUE(upgrade->m_SpecificUpdate);
    EXPECT_EQ(upgrade->m_UpgradeTier, Tier::Type3);
    EXPECT_EQ(root->GetChild(1)->GetTag(), "Door");
    auto* crust = root->GetChild(2)->GetComponent<game::CrustDoor>();
    EXPECT_FALSE(crust->m_IsThickCrust);
    std::vector<engine::Image*> signs;
    root->GetChild(2)->GetComponentsInChildren(signs);
    // The door has a single image, so the sign checked next cannot be confused with another one.
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0]->GetSprite(), DoorTemplates::ThinCrustIcon);
    EXPECT_TRUE(root->GetChild(3)->GetComponent<game::SellerDoor>()->m_RightSide);
    EXPECT_EQ(root->GetChild(4)->GetTag(), "PizzaSaver");
    EXPECT_EQ(root->GetChild(4)->GetComponent<engine::TriggerVolume>()->GetSize(), glm::vec3(3, 2, 1));
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
}

TEST_F(RunnerContentTest, BadValuesRefuseTheLevelFileWithTheirReason) {
    BootOptions options;
    // Loading a level file needs the registered templates but no running game, so the intro scene
    // is left out.
    options.LoadIntro = false;
    ASSERT_TRUE(Boot(options));
    struct Case {
        std::string entry;
        std::string error;
    };
    // Each entry breaks one rule: a tier past Type3, a number where a boolean is due, a missing
    // partner value, an unknown key, values on a template that has none, or a size with a zero in
    // it.
    const Case cases[] = {
        {R"({"template": "Pizza", "values": {"tier": "Type4"}})", R"(value "tier" must be one of)"},
        {R"({"template": "Pizza", "values": {"opened": 1}})", R"(value "opened" must be true or false)"},
        {R"({"template": "Pizza", "values": {"crust": "Deep"}})",
         R"(value "crust" must be "Thick" or "Thin")"},
        {R"({"template": "UpgradeDoor", "values": {"specific": true}})",
         R"(a specific door needs a "tier" above "Dough")"},
        {R"({"template": "CrustDoor", "values": {"thin": true}})", R"(unknown value "thin")"},
        {R"({"template": "SellerDoor", "values": {"rightSide": "yes"}})",
         R"(value "rightSide" must be true or false)"},
        {R"({"template": "BakerDoor", "values": {"rightSide": true}})", R"(takes no values)"},
        {R"({"template": "PizzaSaverStand", "values": {"size": [0, 1, 1]}})",
         R"(value "size" must be three positive numbers)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::Debug::ClearLines();
        // One bad entry makes the whole file fail: the result is null, not a level without that
        // entry.
        EXPECT_EQ(
            LevelLoader::Load("FoodLevels/Level009", R"({"type": "Pizza", "objects": [)" + c.entry + "]}"),
            nullptr);
        // Exactly one line per bad file. The lines are cleared at the start of each pass, so
        // earlier cases do not count.
        ASSERT_EQ(testing_support::ErrorLines("Intro: ").size(), 1u);
        EXPECT_NE(testing_support::ErrorLines("Intro: ")[0].find("Level FoodLevels/Level009: entry 0"),
                  std::string::npos)
            << testing_support::ErrorLines("Intro: ")[0];
        EXPECT_NE(testing_support::ErrorLines("Intro: ")[0].find(c.error), std::string::npos)
            << testing_support::ErrorLines("Intro: ")[0];
    }
}

TEST_F(RunnerContentTest, EveryPizzaRecordHasADeformableModelWithTheCrustBlend) {
    BootOptions options;
    options.LoadIntro = false;
    ASSERT_TRUE(Boot(options));
    // The settings are reached through an instance of the pizza template, so the records checked
    // are those the game itself uses.
    engine::GameObject* item = engine::Instantiate(*ObjectTemplates::Find(PizzaTemplates::Pizza));
    const auto& settings = item->GetComponent<game::PizzaBehaviour>()->m_PizzaSettings;
    ASSERT_TRUE(settings);
    // Three bake states times four tiers, 12 records in all.
    for (int bake = 0; bake < 3; ++bake) {
        for (int tier = 0; tier < 4; ++tier) {
            SCOPED_TRACE(testing::Message() << "tier " << tier << ", bake " << bake);
            const game::PizzaSettings::Pizza* record = settings->GetPizza(Tier(tier), bake);
            ASSERT_TRUE(record && record->ModelPrefab);
            engine::GameObject* model = engine::Instantiate(*record->ModelPrefab);
            auto* mesh = model->GetComponent<engine::SkinnedMesh>();
            ASSERT_NE(mesh, nullptr);
            // The crust weights are set by index, so the count and the order of the names both
            // matter. With shapes 0 and 1 swapped, a thick crust would show as a thin one.
            ASSERT_EQ(mesh->GetBlendShapeCount(), 3);
            for (int shape = 0; shape < 3; ++shape)
                EXPECT_EQ(mesh->GetBlendShapeNames()[size_t(shape)],
                          PizzaTemplates::ModelShapes[size_t(shape)]);
            // The crust fades in through this material property, so the model's material must have
            // it.
            EXPECT_TRUE(mesh->GetSharedMaterial()->HasFloat(PizzaTemplates::BlendProperty));
        }
    }
    // The burnt pizzas look different from the raw ones of the same tier.
    EXPECT_NE(settings->GetPizza(Tier::Type1, 0)->ModelPrefab,
              settings->GetPizza(Tier::Type1, 2)->ModelPrefab);
    EXPECT_TRUE(testing_support::ErrorLines("Intro: ").empty())
        << testing_support::ErrorLines("Intro: ").front();
}

}  // namespace
}  // namespace content
