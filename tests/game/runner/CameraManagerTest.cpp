/*
 * Drives the camera manager through a rig of virtual cameras and checks both the priorities it
 * writes and the camera the brain then shows. Switching by index rewrites the priority of the
 * whole rig, while switching by type only raises one camera above a running counter, and a level
 * load goes back to the first kind with camera 0. Priorities change at once, but the brain picks
 * its camera during a frame, so tests step a frame before they ask it. The manager's start, which
 * applies the stored zoom and selects the main camera, also needs a first frame. Errors are
 * checked through the engine's log.
 */
#include "game/runner/CameraManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Registry.h"
#include "game/runner/VirtualCameraExtensions.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using engine::VirtualCamera;
using Type = CameraManager::CameraType;

// Looks through the whole log kept so far, so a test that expects the same message again, or a
// fresh one after earlier errors, clears the lines first.
bool LoggedError(const std::string& fragment) {
    for (const auto& line : engine::Debug::Lines())
        if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

// The camera rig of the game scene: a tagged main camera with a cutting brain, the world and shop
// virtual cameras on objects of their own, and the manager wired to them before its creation.
struct Rig {
    CameraManager* manager = nullptr;
    engine::GameObject* mainCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    std::vector<VirtualCamera*> world;
    std::vector<VirtualCamera*> shop;

    // In list order, to be compared with a whole expected row. It reads through plain pointers, so
    // it must not be called once a camera of the rig has been destroyed; that test reads the
    // surviving cameras one by one.
    std::vector<int> WorldPriorities() const {
        std::vector<int> out;
        for (VirtualCamera* c : world) out.push_back(c->Priority);
        return out;
    }
    std::vector<int> ShopPriorities() const {
        std::vector<int> out;
        for (VirtualCamera* c : shop) out.push_back(c->Priority);
        return out;
    }
};

// The defaults give seven cameras in all, six world and one shop, and the priorities expected in
// the tests follow from that count.
struct RigOptions {
    int worldCount = 6;
    int shopCount = 1;
    bool withBrain = true;
    bool assignMainCamera = true;
};

Rig BuildRig(const RigOptions& options = {}) {
    Rig rig;
    rig.mainCamera = engine::GameObject::Create("Main Camera");
    rig.mainCamera->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = rig.mainCamera->AddComponent<engine::Camera>();
    if (options.withBrain) {
        rig.brain = rig.mainCamera->AddComponent<engine::CameraBrain>();
        // With no blend time the brain cuts, so a single frame after a switch is enough for the
        // main camera to stand at the new view.
        rig.brain->BlendTime = 0.0f;
    }
    auto makeVirtual = [](const std::string& name, float z) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition({0.0f, 5.0f, z});
        return object->AddComponent<VirtualCamera>();
    };
    // World cameras stand 10 apart along z and the shop ones at z = -10. They are objects of their
    // own, so destroying the manager leaves them alive.
    for (int i = 0; i < options.worldCount; ++i)
        rig.world.push_back(makeVirtual("World" + std::to_string(i), i * 10.0f));
    for (int i = 0; i < options.shopCount; ++i)
        rig.shop.push_back(makeVirtual("Shop" + std::to_string(i), -10.0f));

    // The lists are filled inside the template, so the manager is fully wired before its first
    // frame. Capturing by reference works because Instantiate has run the template by the time
    // `manager` is returned in the rig.
    engine::Instantiate(engine::Template("CameraManager", [&](engine::GameObject& root) {
        rig.manager = root.AddComponent<CameraManager>();
        if (options.assignMainCamera) rig.manager->MainCamera = camera;
        for (VirtualCamera* c : rig.world) rig.manager->VirtualCameras.emplace_back(c);
        for (VirtualCamera* c : rig.shop) rig.manager->ShopVirtualCameras.emplace_back(c);
    }));
    return rig;
}

class CameraManagerTest : public testing_support::EngineTest {};

// Index-based switching: the wanted camera gets count + 1, the others count - i, the shop 0.
TEST_F(CameraManagerTest, ChangeCameraRanksEveryWorldCameraAndTheBrainShowsTheWantedOne) {
    // The count covers both lists, 6 + 1 = 7. The wanted camera gets 8 and world camera i gets 7 -
    // i, so the others fall from 7 to 2 and no two world cameras are equal.
    Rig rig = BuildRig();
    Frames(1);

    for (int wanted = 0; wanted < 6; ++wanted) {
        SCOPED_TRACE(wanted);
        rig.manager->ChangeCamera(wanted);
        std::vector<int> expected;
        for (int i = 0; i < 6; ++i) expected.push_back(i == wanted ? 8 : 7 - i);
        EXPECT_EQ(rig.WorldPriorities(), expected);
        EXPECT_EQ(rig.ShopPriorities(), std::vector<int>{0});
        EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[wanted]);
        Frames(1);
        // Only now is the brain asked: CurrentVirtualCamera changes with the call, the active
        // camera with the frame after it.
        EXPECT_EQ(rig.brain->GetActiveVirtualCamera(), rig.world[wanted]);
    }

    rig.manager->ChangeCamera(4);
    EXPECT_EQ(rig.WorldPriorities(), (std::vector<int>{7, 6, 5, 4, 8, 2}));
    EXPECT_EQ(rig.ShopPriorities(), std::vector<int>{0});
}

TEST_F(CameraManagerTest, ShopCameraOutranksTheWorldUntilTheWorldIsChosenAgain) {
    Rig rig = BuildRig();
    Frames(1);
    rig.manager->ChangeCamera(4);
    Frames(1);

    // The two lists are ranked as opposites: the chosen list gets the high numbers and the other
    // drops to 0. With shop camera 0 wanted it gets 7 + 1 = 8, and the six world cameras get 0.
    rig.manager->ChangeShopCamera(0);
    EXPECT_EQ(rig.ShopPriorities(), std::vector<int>{8});
    EXPECT_EQ(rig.WorldPriorities(), std::vector<int>(6, 0));
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.shop[0]);
    Frames(1);
    EXPECT_EQ(rig.brain->GetActiveVirtualCamera(), rig.shop[0]);

    // Choosing a world camera writes the shop back to 0, so the earlier 8 cannot tie with the new
    // one.
    rig.manager->ChangeCamera(0);
    EXPECT_EQ(rig.WorldPriorities(), (std::vector<int>{8, 6, 5, 4, 3, 2}));
    EXPECT_EQ(rig.ShopPriorities(), std::vector<int>{0});
    Frames(1);
    EXPECT_EQ(rig.brain->GetActiveVirtualCamera(), rig.world[0]);
}

// Outside the list nothing becomes current, yet the others are still lowered (and it is reported).
TEST_F(CameraManagerTest, IndexOutsideTheListLowersAllAndKeepsTheCurrentCamera) {
    Rig rig = BuildRig();
    Frames(1);
    // Makes the shop camera the current one, so the loop below can tell a kept current camera from
    // a new choice.
    rig.manager->ChangeCamera(3);
    rig.manager->ChangeShopCamera(0);

    for (int index : {6, -1}) {
        SCOPED_TRACE(index);
        engine::Debug::ClearLines();
        rig.manager->ChangeCamera(index);
        // Nobody gets the 8, and the world keeps its plain falling order 7 to 2.
        EXPECT_EQ(rig.WorldPriorities(), (std::vector<int>{7, 6, 5, 4, 3, 2}));
        EXPECT_EQ(rig.ShopPriorities(), std::vector<int>{0});
        // The manager still names the shop camera although its priority is now 0.
        EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.shop[0]);
        EXPECT_TRUE(LoggedError("no virtual camera " + std::to_string(index)));
    }
    Frames(1);
    // What is shown and what is current differ after a refused index: the brain follows the
    // highest priority, world camera 0 with 7.
    EXPECT_EQ(rig.brain->GetActiveVirtualCamera(), rig.world[0]);

    engine::Debug::ClearLines();
    // The same rule in the shop list: its only camera gets 7 - 0 = 7 and the world is still
    // lowered to 0.
    rig.manager->ChangeShopCamera(1);
    EXPECT_EQ(rig.ShopPriorities(), std::vector<int>{7});
    EXPECT_EQ(rig.WorldPriorities(), std::vector<int>(6, 0));
    EXPECT_TRUE(LoggedError("no shop camera 1"));
}

// A destroyed entry keeps its place in the order: the others' priorities do not shift.
TEST_F(CameraManagerTest, DestroyedCameraIsSkippedWithoutShiftingTheOthers) {
    Rig rig = BuildRig();
    Frames(1);
    engine::Destroy(rig.world[2]->GetGameObject());
    // The destruction is given a frame to take effect before the list is used again.
    Frames(1);

    rig.manager->ChangeCamera(4);
    EXPECT_EQ(rig.world[4]->Priority, 8);
    // Camera 5 still gets 7 - 5 = 2. If the gap were closed up it would count as index 4 and get
    // 3.
    EXPECT_EQ(rig.world[5]->Priority, 2);
    EXPECT_EQ(rig.world[1]->Priority, 6);

    rig.manager->ChangeCamera(2);
    // Index 2 is inside the list but its camera is gone, so it is refused like an index outside
    // and camera 4 stays current.
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[4]);
    EXPECT_TRUE(LoggedError("no virtual camera 2"));
}

// Start applies the stored zoom and switches to the main camera by type; a level load then puts
// the runner camera on screen, framing the runner by the zoom's offset and tilt.
struct ZoomCase {
    bool zoomed;
    glm::vec3 offset;
    float tilt;
};

// GoogleTest finds this by the type's namespace and prints the word in place of the raw bytes of
// the struct.
void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << (c.zoomed ? "zoomed" : "closer");
}

class CameraManagerZoomTest : public testing_support::EngineTest,
                              public testing::WithParamInterface<ZoomCase> {};

TEST_P(CameraManagerZoomTest, StoredZoomSettingFramesTheRunnerThroughTheRealCamera) {
    const ZoomCase& c = GetParam();
    // Must be stored before the first frame, in which the manager starts and reads it.
    Registry::SetCameraZoomed(c.zoomed);
    engine::GameObject* runner = engine::GameObject::Create("Runner");
    runner->GetTransform().SetPosition({1.0f, 0.0f, 20.0f});
    Rig rig = BuildRig();
    rig.world[0]->SetFollow(runner);
    Frames(1);

    // Start has written the offset and the tilt to world camera 0 by now, without any call to
    // ZoomIn from the test.
    const glm::vec3& offset = rig.world[0]->GetFollowOffset();
    EXPECT_NEAR(glm::distance(offset, c.offset), 0.0f, 1e-5f);
    EXPECT_NEAR(rig.world[0]->GetTransform().GetLocalEulerAngles().x, c.tilt, 1e-3f);
    // Switched by type: the first step of the type counter; the others keep their own priorities.
    EXPECT_EQ(rig.world[0]->Priority, 1);
    EXPECT_EQ(rig.world[1]->Priority, 10);
    // Being current does not mean being on screen here: priority 1 is below the 10 of the others
    // until a level load ranks the list.
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[0]);

    // The load switches by index, which gives camera 0 the top priority, and the next frame can
    // show it.
    EventManager::LevelLoadedEvent().Raise({});
    Frames(1);
    ASSERT_EQ(rig.brain->GetActiveVirtualCamera(), rig.world[0]);
    const engine::Transform& real = rig.mainCamera->GetTransform();
    // The offset is added to the runner's position: zoomed, the camera stands at (1, 1.6, 16.8),
    // closer at (1, 1.6, 17.1).
    const glm::vec3 expected = glm::vec3(1.0f, 0.0f, 20.0f) + c.offset;
    EXPECT_NEAR(glm::distance(real.GetPosition(), expected), 0.0f, 1e-4f);
    // Tilted down: the view points below the horizon by the tilt.
    EXPECT_NEAR(glm::degrees(std::asin(-real.Forward().y)), c.tilt, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Settings, CameraManagerZoomTest,
                         testing::Values(ZoomCase{true, {0.0f, 1.6f, -3.2f}, 17.0f},
                                         ZoomCase{false, {0.0f, 1.6f, -2.9f}, 17.176f}),
                         [](const testing::TestParamInfo<ZoomCase>& info) {
                             return info.param.zoomed ? std::string("Zoomed") : std::string("Closer");
                         });

TEST_F(CameraManagerTest, ZoomInTogglesDistanceAndTiltOfTheRunnerCameraOnly) {
    Rig rig = BuildRig();
    Frames(1);
    rig.manager->ZoomIn(true);
    const glm::vec3 zoomedOffset = rig.world[0]->GetFollowOffset();
    const float zoomedTilt = rig.world[0]->GetTransform().GetLocalEulerAngles().x;
    rig.manager->ZoomIn(false);
    // The offsets are -3.2 and -2.9 along z, so turning the zoom off moves the camera 0.3 forward;
    // the tilts of 17 and 17.176 degrees differ by 0.176.
    EXPECT_NEAR(rig.world[0]->GetFollowOffset().z - zoomedOffset.z, 0.3f, 1e-5f);
    EXPECT_NEAR(rig.world[0]->GetTransform().GetLocalEulerAngles().x - zoomedTilt, 0.176f, 1e-3f);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(rig.world[i]->GetFollowOffset(), glm::vec3(0.0f));

    // The debug toggle: flip the stored value and zoom by it; twice returns to the start.
    rig.manager->ZoomIn(Registry::CameraZoomed());
    const glm::vec3 start = rig.world[0]->GetFollowOffset();
    for (int i = 1; i <= 2; ++i) {
        Registry::SetCameraZoomed(!Registry::CameraZoomed());
        rig.manager->ZoomIn(Registry::CameraZoomed());
        // The first flip must give another offset and the second the starting one again, so the
        // comparison is true only for i == 2.
        EXPECT_EQ(rig.world[0]->GetFollowOffset() == start, i == 2);
    }
}

TEST_F(CameraManagerTest, LevelLoadAlwaysReturnsToTheRunnerCamera) {
    Rig rig = BuildRig();
    Frames(1);
    // Each entry leaves the manager in a different state: a world index, the shop, a switch by
    // type, and a refused index that changes the order but not the current camera. They run one
    // after another on the same rig, each followed by a load.
    const std::vector<std::function<void()>> before = {
        [&] { rig.manager->ChangeCamera(4); },
        [&] { rig.manager->ChangeShopCamera(0); },
        [&] { rig.manager->ChangeCamera(Type::LevelpassCam); },
        [&] { rig.manager->ChangeCamera(9); },
    };
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        before[i]();
        Frames(1);
        EventManager::LevelLoadedEvent().Raise({});
        // The load rewrites the whole row, so nothing of the earlier ranking or of the type
        // counter is left in it.
        EXPECT_EQ(rig.WorldPriorities(), (std::vector<int>{8, 6, 5, 4, 3, 2}));
        EXPECT_EQ(rig.ShopPriorities(), std::vector<int>{0});
        EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[0]);
        Frames(1);
        EXPECT_EQ(rig.brain->GetActiveVirtualCamera(), rig.world[0]);
    }
}

// Listens only while enabled; gone with its object, together with the Instance.
TEST_F(CameraManagerTest, ListensWhileEnabledAndClearsInstanceWhenDestroyed) {
    Rig rig = BuildRig();
    // Instance is set as soon as the manager is created, before any frame.
    EXPECT_EQ(CameraManager::Instance(), rig.manager);
    Frames(1);
    // Moves away from camera 0, so that a load which is heard can be told from one that is not.
    rig.manager->ChangeCamera(4);

    rig.manager->SetEnabled(false);
    EventManager::LevelLoadedEvent().Raise({});
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[4]);

    rig.manager->SetEnabled(true);
    EventManager::LevelLoadedEvent().Raise({});
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[0]);
    // Being enabled again must leave one listener and not two, or each load would be handled
    // twice.
    EXPECT_EQ(EventManager::LevelLoadedEvent().Count(), 1u);

    // Destroying the object has to drop both the static Instance and the listener. The last Raise
    // would otherwise reach a manager that no longer exists.
    engine::Destroy(rig.manager->GetGameObject());
    Frames(1);
    EXPECT_EQ(CameraManager::Instance(), nullptr);
    EXPECT_EQ(EventManager::LevelLoadedEvent().Count(), 0u);
    EventManager::LevelLoadedEvent().Raise({});
}

// Checked without a frame: the manager looks for the main camera and its brain while it is being
// created.
TEST_F(CameraManagerTest, TakesTheBrainOfTheSceneMainCameraWhenNoneIsSet) {
    Rig rig = BuildRig({.assignMainCamera = false});
    EXPECT_EQ(rig.manager->MainCamera.Get(), rig.mainCamera->GetComponent<engine::Camera>());
    EXPECT_EQ(rig.manager->GetCameraBrain(), rig.brain);
    EXPECT_FALSE(LoggedError("CameraBrain"));
}

TEST_F(CameraManagerTest, MissingBrainIsReportedAndPrioritiesStillWork) {
    Rig rig = BuildRig({.withBrain = false});
    EXPECT_EQ(rig.manager->GetCameraBrain(), nullptr);
    EXPECT_TRUE(LoggedError("CameraManager found no CameraBrain"));
    // Ranking needs only the lists, not the brain, so camera 2 gets the usual 7 + 1 = 8.
    rig.manager->ChangeCamera(2);
    EXPECT_EQ(rig.world[2]->Priority, 8);
}

TEST_F(CameraManagerTest, MissingRunnerCameraIsReportedByZoomAndLevelLoad) {
    // With both lists empty the first frame reports two errors, since start both zooms the runner
    // camera and switches to the main camera by type.
    Rig rig = BuildRig({.worldCount = 0, .shopCount = 0});
    Frames(1);
    EXPECT_TRUE(LoggedError("CameraManager has no runner camera to zoom"));
    EXPECT_TRUE(LoggedError("Camera not found: MainCam"));
    // Without clearing, the errors from the start would still be in the log when the level load is
    // checked.
    engine::Debug::ClearLines();
    EventManager::LevelLoadedEvent().Raise({});
    EXPECT_TRUE(LoggedError("no virtual camera 0"));
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), nullptr);
}

TEST_F(CameraManagerTest, ChangeCameraTargetsAimsTheViewAtTheTarget) {
    Rig rig = BuildRig();
    Frames(1);
    engine::GameObject* tile = engine::GameObject::Create("Tile");
    tile->GetTransform().SetPosition({0.0f, 3.0f, 40.0f});
    // The camera stands at the target plus this offset: (0, 3, 40) + (0, 2, -6) = (0, 5, 34).
    rig.world[3]->SetFollowOffset({0.0f, 2.0f, -6.0f});

    rig.manager->ChangeCameraTargets(3, &tile->GetTransform());
    // One call sets both targets: Follow decides where the camera stands and LookAt where it
    // points.
    EXPECT_EQ(rig.world[3]->GetFollow(), tile);
    EXPECT_EQ(rig.world[3]->GetLookAt(), tile);
    rig.manager->ChangeCamera(3);
    Frames(1);
    const engine::Transform& real = rig.mainCamera->GetTransform();
    EXPECT_NEAR(glm::distance(real.GetPosition(), glm::vec3(0.0f, 5.0f, 34.0f)), 0.0f, 1e-4f);
    const glm::vec3 toTile = glm::normalize(glm::vec3(0.0f, 3.0f, 40.0f) - real.GetPosition());
    // Both directions have length one, so a dot product of 1 means the view points straight at the
    // tile.
    EXPECT_NEAR(glm::dot(real.Forward(), toTile), 1.0f, 1e-4f);

    // A null target is allowed and clears both, which lets go of an object that is about to
    // disappear.
    rig.manager->ChangeCameraTargets(3, nullptr);
    EXPECT_EQ(rig.world[3]->GetFollow(), nullptr);
    EXPECT_EQ(rig.world[3]->GetLookAt(), nullptr);

    // Index 6 is one past the last camera; it is reported and nothing is aimed.
    rig.manager->ChangeCameraTargets(6, &tile->GetTransform());
    EXPECT_TRUE(LoggedError("no virtual camera 6 to aim"));
}

// Type-based switching counts up one shared priority; a type past the list is refused.
TEST_F(CameraManagerTest, TypeSwitchingCountsUpAndRefusesMissingCameras) {
    Rig rig = BuildRig({.worldCount = 2});
    Frames(1);  // Start: MainCam gets 1
    EXPECT_EQ(rig.world[0]->Priority, 1);

    // A switch by type returns 1 when done and -1 when refused. The camera gets the next number of
    // the counter and the rest stay as they were, so the latest choice is the highest among those
    // switched this way.
    EXPECT_EQ(rig.manager->ChangeCamera(Type::LevelpassCam), 1);
    EXPECT_EQ(rig.world[1]->Priority, 2);
    EXPECT_EQ(rig.manager->ChangeCamera(Type::MainCam), 1);
    EXPECT_EQ(rig.world[0]->Priority, 3);
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[0]);

    struct Missing {
        Type type;
        const char* text;
    };
    // The rig has two cameras, so the third type has none. Values outside the enum are refused
    // too, and the message gives their number where no name exists.
    const Missing missing[] = {{Type::GameOverCam, "Camera not found: GameOverCam"},
                               {static_cast<Type>(7), "Camera not found: 7"},
                               {static_cast<Type>(-1), "Camera not found: -1"}};
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.text);
        engine::Debug::ClearLines();
        EXPECT_EQ(rig.manager->ChangeCamera(m.type), -1);
        EXPECT_TRUE(LoggedError(m.text));
        EXPECT_EQ(rig.world[0]->Priority, 3);
        EXPECT_EQ(rig.world[1]->Priority, 2);
        EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[0]);
    }
    // The refused calls did not use up the counter.
    EXPECT_EQ(rig.manager->ChangeCamera(Type::LevelpassCam), 1);
    EXPECT_EQ(rig.world[1]->Priority, 4);
}

TEST_F(CameraManagerTest, TypeSwitchingPlacesTheCameraAndRevertsAfterTheDelay) {
    Rig rig = BuildRig();
    Frames(1);
    const glm::vec3 position{2.0f, 7.0f, -4.0f};
    const glm::quat rotation = engine::EulerToQuat({30.0f, 45.0f, 0.0f});

    // Arguments are the camera to show, the one to return to, the delay in seconds, and where to
    // place the shown camera. Start used priority 1, so this switch gets 2.
    EXPECT_EQ(rig.manager->ChangeCamera(Type::GameOverCam, Type::MainCam, 0.5f, position, rotation), 1);
    EXPECT_EQ(rig.world[2]->Priority, 2);
    EXPECT_NEAR(glm::distance(rig.world[2]->GetTransform().GetPosition(), position), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(rig.world[2]->GetTransform().GetRotation(), rotation)), 1.0f, 1e-5f);

    Frames(27);  // 0.45 s
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[2]);
    // 27 + 4 = 31 frames at 60 per second are about 0.52 s, just past the delay. The return is
    // itself a switch by type and takes the next number, 3.
    Frames(4);
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[0]);
    EXPECT_EQ(rig.world[0]->Priority, 3);

    // No delay, or a refused switch: nothing to revert.
    EXPECT_EQ(rig.manager->ChangeCamera(Type::LevelpassCam, Type::MainCam, 0.0f), 1);
    // A second manager with its own camera list. Its only camera serves the main type, so the
    // game-over switch is refused and must not start a timer.
    Rig small = BuildRig({.worldCount = 1});
    EXPECT_EQ(small.manager->ChangeCamera(Type::GameOverCam, Type::MainCam, 0.1f), -1);
    // One second, far beyond the 0.1 s asked for, so a revert started by mistake would have
    // happened by now.
    Frames(60);
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[1]);
    EXPECT_EQ(small.world[0]->Priority, 1);  // its own start only, no revert

    // A manager destroyed before its timer takes the timer with it.
    EXPECT_EQ(rig.manager->ChangeCamera(Type::GameOverCam, Type::MainCam, 0.2f), 1);
    const int mainPriority = rig.world[0]->Priority;
    engine::Destroy(rig.manager->GetGameObject());
    Frames(30);
    EXPECT_EQ(rig.world[0]->Priority, mainPriority);
}

TEST_F(CameraManagerTest, FieldOfViewTweenDrivesTheLensAndDiesWithTheCamera) {
    Rig rig = BuildRig();
    Frames(1);
    // Camera 1 has to be the one on screen, because the last part reads the field of view from the
    // real camera.
    rig.manager->ChangeCamera(1);
    VirtualCamera& lens = *rig.world[1];
    lens.SetFieldOfView(60.0f);

    engine::Tween tween = VirtualCameraExtensions::DOFieldOfView(lens, 30.0f, 1.0f);
    // The tween is tied to the camera component, which is how it can be looked up here and how it
    // ends with the camera further down.
    EXPECT_TRUE(engine::Tweens::IsTweening(lens));
    Frames(30);
    // Halfway through, only the range is checked, so the test does not depend on the easing curve.
    EXPECT_LT(lens.GetFieldOfView(), 60.0f);
    EXPECT_GT(lens.GetFieldOfView(), 30.0f);
    // 61 frames in all are just over the one second asked for, so the tween has written its exact
    // end value and finished.
    Frames(31);
    EXPECT_FLOAT_EQ(lens.GetFieldOfView(), 30.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(rig.mainCamera->GetComponent<engine::Camera>()->GetFieldOfView(), 30.0f);

    // Destroyed after 10 of its 60 frames. The handle may outlive the camera and reports that the
    // tween is over; `lens` must not be used from here on.
    engine::Tween again = VirtualCameraExtensions::DOFieldOfView(lens, 90.0f, 1.0f);
    Frames(10);
    engine::Destroy(lens.GetGameObject());
    Frames(2);
    EXPECT_FALSE(again.IsActive());
}

// Through the real game manager: every level it creates brings the runner camera back.
class CameraManagerLevelTest : public game_testing::GameManagerTest {};

// The rig is built before the game manager starts, so the camera manager already listens when the
// first level is created. The full row from 8 down to 2 shows that the load ranked the cameras by
// index.
TEST_F(CameraManagerLevelTest, LevelsCreatedByTheGameManagerReturnToTheRunnerCamera) {
    RegisterLevels(3);
    Rig rig = BuildRig();
    GameManager* manager = StartManager(3);
    ASSERT_TRUE(manager->CurrentLevel);
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[0]);
    EXPECT_EQ(rig.WorldPriorities(), (std::vector<int>{8, 6, 5, 4, 3, 2}));

    // Moves to another camera and has the brain show it, so the return after GoTo is a real
    // change.
    rig.manager->ChangeCamera(2);
    Frames(1);
    EXPECT_EQ(rig.brain->GetActiveVirtualCamera(), rig.world[2]);
    manager->GoTo(2, -1);
    // The manager has switched by the time GoTo returns; the brain needs the next frame to show
    // it.
    EXPECT_EQ(rig.manager->CurrentVirtualCamera(), rig.world[0]);
    Frames(1);
    EXPECT_EQ(rig.brain->GetActiveVirtualCamera(), rig.world[0]);
}

}  // namespace
}  // namespace game
