/*
 * Checks how a brain on the main camera picks one of several virtual cameras and carries its pose
 * and field of view over to the real camera. The fixture builds the real camera; each test adds
 * virtual cameras, changes priorities, enabled states or targets, and advances frames before
 * looking at the result. Most expectations read the camera itself, so choice, blend and pose are
 * checked by what they lead to. The blend tests count frames at sixty to the second, so their
 * expected numbers depend on that step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CameraBrainTest : public testing_support::EngineTest {
protected:
    CameraBrainTest() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }

    // The component is added before its priority is set, so creation order doubles as enable
    // order, which is what decides between equal priorities.
    VirtualCamera* MakeVcam(const char* name, int priority, const glm::vec3& position, float fov = 60.0f) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->Priority = priority;
        v->SetFieldOfView(fov);
        return v;
    }

    glm::vec3 CameraPosition() const { return camera->GetTransform().GetPosition(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, PicksTheHighestPriorityAndTiesGoToTheLatestEnabled) {
    VirtualCamera* low = MakeVcam("Low", 10, {0, 0, 0});
    VirtualCamera* high = MakeVcam("High", 20, {10, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), high);
    EXPECT_EQ(CameraPosition(), glm::vec3(10, 0, 0)) << "the first camera is cut to";
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(high->IsLive());
    EXPECT_FALSE(low->IsLive());

    VirtualCamera* tie = MakeVcam("Tie", 20, {20, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), tie);
    // Switching it off and on moves it behind the other camera in enable order, so it wins the tie
    // at 20 although it was created first.
    high->SetEnabled(false);
    high->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), high);
    // An inactive object and a disabled component must both drop out of the choice, which leaves
    // the camera with priority 10.
    high->GetGameObject().SetActive(false);
    tie->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), low);
}

TEST_F(CameraBrainTest, BlendsWithEaseInOutOverBlendTime) {
    VirtualCamera* a = MakeVcam("A", 20, {0, 0, 0}, 40.0f);
    VirtualCamera* b = MakeVcam("B", 10, {0, 0, 100}, 80.0f);
    Frames(1);
    // Priority changes by plain assignment, so the brain has to compare priorities again in the
    // frame instead of waiting for a camera to be enabled.
    b->Priority = 30;
    Frames(15);  // a quarter of the default 1 s
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->GetActiveVirtualCamera(), b);
    EXPECT_TRUE(b->IsLive());
    // At t = 0.25 the ease 3t² - 2t³ gives 0.1875 - 0.03125 = 0.15625, where a linear blend would
    // already stand at 25. The frame that notices the new priority counts as the first of the
    // fifteen.
    EXPECT_NEAR(CameraPosition().z, 100.0f * 0.15625f, 1e-2f) << "eased: slower than linear at the start";
    Frames(15);
    EXPECT_NEAR(CameraPosition().z, 50.0f, 1e-2f);
    // The lens blends with the same factor as the position: halfway between 40 and 80 degrees is
    // 60.
    EXPECT_NEAR(camera->GetFieldOfView(), 60.0f, 1e-3f);
    Frames(30);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().z, 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 80.0f);
    (void)a;
}

TEST_F(CameraBrainTest, ZeroBlendTimeCuts) {
    MakeVcam("A", 20, {0, 0, 0});
    VirtualCamera* b = MakeVcam("B", 10, {0, 0, 100});
    Frames(1);
    // With no blend time there is no fraction to compute, so a single frame must land exactly on
    // the new camera.
    brain->BlendTime = 0.0f;
    b->Priority = 30;
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 0, 100));
}

TEST_F(CameraBrainTest, BlendTracksMovingCamerasAndRestartsFromTheCurrentPoseWhenInterrupted) {
    GameObject* runner = GameObject::Create("Runner");
    VirtualCamera* a = MakeVcam("A", 20, {0, 0, 0});
    VirtualCamera* b = MakeVcam("B", 10, {0, 0, 0});
    b->SetFollow(runner);
    b->SetFollowOffset({0, 0, -10});
    Frames(1);
    b->Priority = 30;
    Frames(30);
    // The target moves at half time, which shifts B's pose from z = -10 to 50 - 10 = 40. A blend
    // that had stored its end pose at the start would finish at -10.
    runner->GetTransform().SetPosition({0, 0, 50});
    Frames(30);
    EXPECT_NEAR(CameraPosition().z, 40.0f, 1e-3f) << "ends on the target's live pose";

    a->Priority = 40;
    Frames(30);
    // Halfway from B at 40 to A at 0, so about 20.
    const float mid = CameraPosition().z;
    a->GetGameObject().SetActive(false);  // interrupted: blend back to B from where the camera is
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    // One frame into the new blend the ease is about 0.0008, which moves the camera roughly 0.02
    // units. Starting again from A's pose would show about 0, and a cut would show 40.
    EXPECT_NEAR(CameraPosition().z, mid, 1.0f) << "no jump at the switch";
    Frames(60);
    EXPECT_NEAR(CameraPosition().z, 40.0f, 1e-3f);
}

TEST_F(CameraBrainTest, DesiredPoseFollowsLooksAtAndAddsTheOffsetExtension) {
    GameObject* runner = GameObject::Create("Runner");
    runner->GetTransform().SetPosition({2, 0, 50});
    VirtualCamera* v = MakeVcam("Follow", 10, {0, 0, 0});
    v->SetFollow(runner);
    v->SetLookAt(runner);
    v->SetFollowOffset({0, 5, -10});

    CameraPose pose = v->GetDesiredPose();
    EXPECT_EQ(pose.position, glm::vec3(2, 5, 40));
    const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
    // From the follow position (2, 5, 40) to the runner at (2, 0, 50) the direction is (0, -5,
    // 10), and local +z is the viewing axis.
    const glm::vec3 expected = glm::normalize(glm::vec3(0, -5, 10));
    EXPECT_NEAR(glm::dot(forward, expected), 1.0f, 1e-5f);
    EXPECT_NEAR((pose.rotation * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f) << "no roll";

    v->SetOffsetExtension({0, 0, -2});
    const glm::vec3 backed = v->GetDesiredPose().position;
    // By default the extension is measured in the camera's own axes, so -2 on z backs away along
    // the tilted view. In world space it changes z alone, from 40 to 38.
    EXPECT_NEAR(glm::length(backed - (pose.position - expected * 2.0f)), 0.0f, 1e-4f) << "along the view";
    v->SetOffsetExtensionSpace(VirtualCamera::OffsetSpace::World);
    EXPECT_EQ(v->GetDesiredPose().position, glm::vec3(2, 5, 38));

    Frames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(2, 5, 38));
    runner->GetTransform().SetPosition({2, 0, 80});
    Frames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(2, 5, 68)) << "no damping";
    Destroy(runner);
    Frames(2);
    // The follow offset goes away with its target, while the extension still applies: the camera's
    // own origin plus (0, 0, -2).
    EXPECT_EQ(v->GetDesiredPose().position, glm::vec3(0, 0, -2))
        << "a destroyed target falls back to its own pose";
}

// The brain leaves an unchanged rotation alone; a camera turned by someone else meanwhile, or one
// under a turned parent, must still end up turned exactly as the live camera says.
TEST_F(CameraBrainTest, TheCameraTakesTheLiveRotationWhateverTurnedItMeanwhile) {
    VirtualCamera* v = MakeVcam("Turned", 10, {1, 2, 3});
    v->GetTransform().SetRotation(engine::EulerToQuat({20.0f, 40.0f, 0.0f}));
    const glm::quat wanted = v->GetTransform().GetRotation();
    Transform& t = camera->GetTransform();
    const auto expectWanted = [&](const char* what) {
        const glm::quat own = glm::normalize(wanted);
        // The bytes are compared because a nearly equal quaternion, or its negation, would still
        // describe almost the same view and hide a drift in the stored value.
        EXPECT_EQ(std::memcmp(&t.GetLocalRotation(), &own, sizeof own), 0) << what;
        EXPECT_EQ(t.GetRotation(), own) << what;
    };
    Frames(1);
    expectWanted("first cut");
    Frames(1);
    expectWanted("unchanged");
    t.SetRotation(engine::EulerToQuat({0.0f, 0.0f, 90.0f}));
    Frames(1);
    expectWanted("after someone else turned it");
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Frames(1);
    expectWanted("after it was set straight");

    GameObject* rig = GameObject::Create("Rig");
    rig->GetTransform().SetRotation(engine::EulerToQuat({0.0f, 90.0f, 0.0f}));
    camera->GetGameObject().SetParent(rig, true);
    for (int frame = 0; frame < 2; ++frame) {
        Frames(1);
        const glm::quat world = t.GetRotation();
        // With a turned parent the local rotation has to be worked out from the world one, so
        // exact equality is too strict. The absolute value is taken because q and -q are the same
        // rotation.
        EXPECT_NEAR(std::fabs(glm::dot(world, wanted)), 1.0f, 1e-5f)
            << "under a turned parent, frame " << frame;
        EXPECT_NEAR(glm::length(t.GetPosition() - glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
    }
}

}  // namespace
