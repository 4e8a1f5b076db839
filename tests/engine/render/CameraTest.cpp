/*
 * Checks the mapping between world and screen in both projections, the choice of the main camera,
 * and the handling of bad settings. The projection tests expect a screen of 1080 by 1920 pixels,
 * with z carrying the depth in front of the camera. Known points are projected first, and then
 * screen points are taken to the world and back, so the two directions check each other.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    // The transform and tag are set before the Camera component is added, so the camera is
    // complete when it becomes enabled.
    Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler, const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(CameraTest, APointStraightAheadLandsAtTheScreenCentreAtItsDistance) {
    // The angles include pitch, yaw and roll, because a wrong rotation order would go unnoticed
    // with a single axis.
    for (const glm::vec3& euler :
         {glm::vec3(0.0f), glm::vec3(30, 0, 0), glm::vec3(20, 135, 0), glm::vec3(-10, 270, 15)}) {
        Camera* cam = MakeCamera({3, 8, -12}, euler);
        const glm::vec3 ahead = cam->GetTransform().GetPosition() + cam->GetTransform().Forward() * 7.0f;
        ExpectNear(cam->WorldToScreenPoint(ahead), {540.0f, 960.0f, 7.0f}, 1e-2f, "ahead");
        const glm::vec3 behind = cam->GetTransform().GetPosition() - cam->GetTransform().Forward() * 7.0f;
        // Behind the camera the sign of z is what tells callers that the point is out of view.
        EXPECT_LT(cam->WorldToScreenPoint(behind).z, 0.0f);
    }
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndScreenOriginIsBottomLeft) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Half the view height at depth 10 with the default 60 degree lens: tan 30° × 10 is about
    // 5.77. Half the width is that times 0.5625, about 3.25. The expected z stays 10 at the corner
    // too, so it is depth along the view and not distance to the point.
    const float t = std::tan(glm::radians(30.0f)) * 10.0f;
    const float aspect = 1080.0f / 1920.0f;
    ExpectNear(cam->WorldToScreenPoint({0, t, 10}), {540, 1920, 10}, 1e-2f, "top edge");
    ExpectNear(cam->WorldToScreenPoint({-t * aspect, -t, 10}), {0, 0, 10}, 1e-2f, "bottom left");
    ExpectNear(cam->WorldToScreenPoint({t * aspect, 0, 10}), {1080, 960, 10}, 1e-2f, "+x is right");

    cam->SetOrthographic(true);
    // The size is half the visible height, so y = 4 touches the top edge whatever the depth, here
    // 25.
    cam->SetOrthographicSize(4.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 4, 25}), {540, 1920, 25}, 1e-2f, "orthographic top");
}

TEST_F(CameraTest, ScreenToWorldAndRaysInvertTheProjection) {
    Camera* cam = MakeCamera({1, 6, -9}, {25, 10, 0});
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        for (const glm::vec3& screen :
             {glm::vec3(540, 960, 5), glm::vec3(0, 0, 12), glm::vec3(900, 300, 40)}) {
            const glm::vec3 world = cam->ScreenToWorldPoint(screen);
            ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-2f,
                       ortho ? "ortho round trip" : "round trip");
            const Ray ray = cam->ScreenPointToRay(screen);
            // Projects the world point onto the ray, which works without dividing because the
            // direction has unit length. It also holds for the orthographic case without assuming
            // where the ray starts.
            const glm::vec3 onRay = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
            ExpectNear(onRay, world, 1e-3f, "the ray passes through the point");
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        }
    }
    const Ray centre = MakeCamera({0, 0, 0}, {0, 90, 0})->ScreenPointToRay({540, 960});
    ExpectNear(centre.direction, {1, 0, 0}, 1e-5f, "yaw 90 looks along +x");
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created first but not tagged, so it must be passed over now and can still come first in the
    // last step.
    Camera* ui = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second) << "re-enabling puts it last";
    Destroy(&second->GetGameObject());
    Frames(1);
    EXPECT_EQ(Camera::Main(), first);
    // The enable order is now the formerly untagged camera and then the re-enabled one, so
    // changing the tag alone makes the older one main.
    ui->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), ui) << "tags are read at the call";
}

TEST_F(CameraTest, BadSettingsAreReportedAndKept) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->SetClipPlanes(5.0f, 1.0f);
    // A near plane beyond the far plane is refused and the previous value stays, whereas a field
    // of view that is too wide is pulled back to the limit of 179.
    EXPECT_FLOAT_EQ(cam->GetNearClipPlane(), 0.3f);
    EXPECT_TRUE(Debug::Contains("clip planes"));
    cam->SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(cam->GetFieldOfView(), 179.0f);
}

}  // namespace
