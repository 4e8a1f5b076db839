/*
 * Checks a floating world-space text that turns with the main camera, rises for one second once
 * loaded and then destroys its own object. The fixture creates a tagged main camera, and a helper
 * builds the text with its canvas and an optional label. Tests move the camera or call Load, step
 * frames, and read the transform back.
 */
#include "game/services/TextAnimation3D.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using game::TextAnimation3D;

namespace {

class TextAnimation3DTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        cameraObject = engine::GameObject::Create("Main Camera");
        // The text finds its camera as the main one, so the tag must be set before a text is made.
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();
    }

    // A floating text at `position` whose text element is a child, as the template builds it.
    TextAnimation3D* MakeFloatingText(const glm::vec3& position, bool withText = true) {
        engine::GameObject* root = engine::GameObject::Create("FloatingText");
        root->GetTransform().SetPosition(position);
        root->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        engine::Text* text = nullptr;
        if (withText) text = engine::GameObject::Create("Label", root)->AddComponent<engine::Text>();
        auto* animation = root->AddComponent<TextAnimation3D>();
        // Stays null when no label was asked for, which is the case one test relies on.
        animation->Text = text;
        return animation;
    }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(TextAnimation3DTest, ItsCanvasRendersWithTheMainCameraAndItTurnsToFaceItEveryFrame) {
    TextAnimation3D* animation = MakeFloatingText({10.0f, 0.0f, 0.0f});
    engine::GameObject& object = animation->GetGameObject();
    // No frame has run yet, so the camera must be assigned as soon as the component is added.
    EXPECT_EQ(object.GetComponent<engine::Canvas>()->GetWorldCamera(), camera);

    Frames(1);
    glm::vec3 forward = object.GetTransform().Forward();
    // Forward points away from the camera: from the origin to a text at x = 10 it is +x.
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(object.GetTransform().Up() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);

    // The text now lies ten units along +z from the camera, so forward becomes +z.
    cameraObject->GetTransform().SetPosition({10.0f, 0.0f, -10.0f});
    Frames(1);
    forward = object.GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);

    cameraObject->GetTransform().SetPosition({10.0f, -5.0f, 0.0f});  // straight below
    Frames(1);
    forward = object.GetTransform().Forward();
    // Here the view direction is parallel to the up axis, where a plain look rotation has no
    // defined sideways direction and could give NaN.
    EXPECT_NEAR(forward.y, 1.0f, 1e-4f);
    EXPECT_FALSE(std::isnan(object.GetTransform().GetRotation().w));
}

TEST_F(TextAnimation3DTest, LoadShowsTheTextLiftsItRisesForOneSecondAndThenRemovesItself) {
    TextAnimation3D* animation = MakeFloatingText({0.0f, 2.0f, 5.0f});
    // These references turn false once their objects are destroyed, so they can be tested after
    // the removal.
    engine::Ref<engine::GameObject> object(&animation->GetGameObject());
    engine::Ref<engine::Text> text = animation->Text;

    animation->Load("+$ 25", 0.5f, 3.0f);
    EXPECT_EQ(text->GetText(), "+$ 25");
    // The lift applies at once: 2.0 + 0.5 = 2.5. A rise of 3.0 from there ends at 5.5, the bound
    // used below.
    EXPECT_FLOAT_EQ(object->GetTransform().GetPosition().y, 2.5f);

    Frames(30);
    const float halfway = object->GetTransform().GetPosition().y;
    EXPECT_GT(halfway, 2.5f);
    EXPECT_LT(halfway, 5.5f);

    // 59 frames in total stay just short of one second, and the next two pass it.
    Frames(29);
    ASSERT_TRUE(object);
    Frames(2);
    EXPECT_FALSE(object);
    EXPECT_FALSE(text);
}

TEST_F(TextAnimation3DTest, WithoutATextElementLoadReportsItAndStillRisesAndGoes) {
    TextAnimation3D* animation = MakeFloatingText({0.0f, 0.0f, 5.0f}, false);
    engine::Ref<engine::GameObject> object(&animation->GetGameObject());
    animation->Load("+$ 3", 0.0f, 1.0f);
    EXPECT_TRUE(engine::Debug::Contains("has no text element"));
    // 62 frames are slightly more than the one-second life.
    Frames(62);
    EXPECT_FALSE(object);
}

TEST_F(TextAnimation3DTest, WithoutAMainCameraItKeepsItsRotation) {
    // The camera goes before the text is made, so the text has none to find from the start.
    engine::Destroy(cameraObject);
    Frames(1);
    TextAnimation3D* animation = MakeFloatingText({3.0f, 0.0f, 0.0f});
    const glm::quat before = animation->GetTransform().GetRotation();
    Frames(2);
    // Exact equality holds because the rotation must not be written at all.
    EXPECT_EQ(animation->GetTransform().GetRotation(), before);
    EXPECT_EQ(animation->GetGameObject().GetComponent<engine::Canvas>()->GetWorldCamera(), nullptr);
}

}  // namespace
