// Position, rotation and scale tweens reach their exact end values and read their start late.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Tweens;

// The object hangs under a moved and scaled parent, so local and world values differ: local (1, 2,
// 3) is world (12, 4, 6). A tween working in the wrong space cannot pass by chance.
class TransformTweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        parent = GameObject::Create("parent");
        parent->GetTransform().SetLocalPosition({10, 0, 0});
        parent->GetTransform().SetLocalScale({2, 2, 2});
        object = GameObject::Create("object", parent);
        object->GetTransform().SetLocalPosition({1, 2, 3});
    }
    Transform& T() { return object->GetTransform(); }
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
};

// The angle in degrees between two rotations. q and -q are the same rotation, hence the abs.
// Rounding can push the dot product just above 1, where acos gives NaN, hence the min. A dot
// product of 0.7071 gives 2 * 45 = 90 degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(TransformTweenTest, PositionAndScaleTweensLandExactly) {
    // start creates the tween under test and read fetches the property it drives, so one loop can
    // cover positions and scales.
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> start;
        std::function<glm::vec3(Transform&)> read;
        glm::vec3 expected;
    };
    auto local = [](Transform& t) { return t.GetLocalPosition(); };
    auto scale = [](Transform& t) { return t.GetLocalScale(); };
    const Case cases[] = {
        {"LocalMove",
         [](Transform& t) {
             return Tweens::LocalMove(t, {4, 5, 6}, 0.5f);
         },
         local,
         {4, 5, 6}},
        {"LocalMoveX", [](Transform& t) { return Tweens::LocalMoveX(t, -7, 0.5f); }, local, {-7, 2, 3}},
        {"LocalMoveY", [](Transform& t) { return Tweens::LocalMoveY(t, 0.3f, 0.5f); }, local, {1, 0.3f, 3}},
        {"LocalMoveZ", [](Transform& t) { return Tweens::LocalMoveZ(t, 9, 0.5f); }, local, {1, 2, 9}},
        {"Scale",
         [](Transform& t) { return Tweens::Scale(t, glm::vec3(0.1f, 3, 0.7f), 0.5f); },
         scale,
         {0.1f, 3, 0.7f}},
        {"ScaleUniform", [](Transform& t) { return Tweens::Scale(t, 0.3f, 0.5f); }, scale, glm::vec3(0.3f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves the object at its own end, so position and scale are reset; the
        // single-axis cases expect the other two axes at these values.
        T().SetLocalPosition({1, 2, 3});
        T().SetLocalScale({1, 1, 1});
        // OutBack passes beyond the end and comes back. Halfway, LocalMove's x is about 1 + 3 *
        // 1.0877 = 4.26, so the exact comparison at the end depends on the final write.
        Tween t = c.start(T()).SetEase(Ease::OutBack);
        Frames(15);
        EXPECT_NE(c.read(T()), c.expected);
        Frames(15);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(c.read(T()), c.expected);
    }
}

TEST_F(TransformTweenTest, WorldMovesWorkInWorldSpace) {
    Tweens::Move(T(), {20, 4, 0}, 0.5f);
    Frames(30);
    const glm::vec3 world = T().GetPosition();
    EXPECT_NEAR(world.x, 20.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);
    EXPECT_NEAR(T().GetLocalPosition().x, 5.0f, 1e-5f);  // the parent sits at x = 10, scaled by 2

    // The single-axis world move must leave world x where the previous move put it.
    Tweens::MoveZ(T(), 8.0f, 0.5f);
    Frames(30);
    EXPECT_NEAR(T().GetPosition().z, 8.0f, 1e-5f);
    EXPECT_NEAR(T().GetPosition().x, 20.0f, 1e-5f);

    // With no parent there is no conversion between spaces to round, so exact equality is expected
    // here where the moves above need a tolerance.
    GameObject* root = GameObject::Create("root");
    root->GetTransform().SetLocalPosition({1, 1, 1});
    Tweens::Move(root->GetTransform(), {0.1f, -0.7f, 3.3f}, 0.5f);
    Frames(30);
    EXPECT_EQ(root->GetTransform().GetPosition(), glm::vec3(0.1f, -0.7f, 3.3f));
}

TEST_F(TransformTweenTest, AxisTweensOnDifferentAxesRunTogether) {
    Tweens::LocalMoveX(T(), 5.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(T(), -5.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(T().GetLocalPosition().x, 5.0f);
    // Halfway from 2 to -5. The X tween writes in the same frames, so each must change its own
    // axis and keep the other's value.
    EXPECT_NEAR(T().GetLocalPosition().y, -1.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(T().GetLocalPosition(), glm::vec3(5, -5, 3));
}

TEST_F(TransformTweenTest, RotationTakesTheShortestWayAndLandsOnTheEnd) {
    // 270 degrees is the same rotation as -90, so the short way is a quarter turn backwards;
    // halfway it stands at -45, read back as 315.
    Tweens::LocalRotate(T(), {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(T().GetLocalEulerAngles().y, 315.0f, 1e-2f);  // -45, not 135
    Frames(30);
    EXPECT_LT(AngleBetween(T().GetLocalRotation(), engine::EulerToQuat({0, 270, 0})), 1e-2f);

    // A turn about a diagonal axis, given directly as a quaternion rather than as Euler angles.
    const glm::quat q = glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 1, 0)));
    Tweens::LocalRotateQuaternion(T(), q, 0.5f);
    Frames(30);
    EXPECT_LT(AngleBetween(T().GetLocalRotation(), q), 1e-2f);
}

TEST_F(TransformTweenTest, WorldRotationUnderARotatedParent) {
    // The target is a world rotation, so the parent's 90 degrees must be taken out of the local
    // rotation that is written.
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    Tweens::Rotate(T(), {30, 0, 0}, 0.5f);
    Frames(30);
    EXPECT_LT(AngleBetween(T().GetRotation(), engine::EulerToQuat({30, 0, 0})), 1e-2f);
}

TEST_F(TransformTweenTest, RelativeTweensOffsetFromWhereTheObjectIsWhenTheyStart) {
    T().SetLocalEulerAngles({0, 90, 0});
    // The offset is added to the position found when the delay ends. The object is moved to (10,
    // 10, 10) after 0.25 s, so the end is (11, 10, 9) and not (2, 2, 2).
    Tweens::LocalMove(T(), {1, 0, -1}, 0.5f).SetRelative().SetDelay(0.5f);
    Tweens::LocalRotate(T(), {0, 90, 0}, 0.5f).SetRelative();
    Tweens::Scale(T(), 1.0f, 0.5f).SetRelative();
    Frames(15);
    T().SetLocalPosition({10, 10, 10});  // before the move's delay ends
    Frames(45);
    EXPECT_EQ(T().GetLocalPosition(), glm::vec3(11, 10, 9));
    EXPECT_EQ(T().GetLocalScale(), glm::vec3(2, 2, 2));
    // The rotation has no delay and is relative as well: 90 + 90 = 180 degrees.
    EXPECT_LT(AngleBetween(T().GetLocalRotation(), engine::EulerToQuat({0, 180, 0})), 1e-2f);
}

}  // namespace
