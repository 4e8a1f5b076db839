/*
 * Runs the font size and time scale tweens through counted engine frames, 60 to the second, and
 * checks both the animated value and whether the returned handle is still active.
 */
#include "game/services/TweenHelper.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using game::TweenHelper;

namespace {

class TweenHelperTest : public testing_support::EngineTest {};

TEST_F(TweenHelperTest, FontSizeTweensFromTheCurrentSizeAndAcceptsLoops) {
    engine::GameObject* object = engine::GameObject::Create("Prompt");
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(40.0f);

    engine::Tween tween = TweenHelper::DoFontSize(*text, 50.0f, 0.5f).SetEase(engine::Ease::Linear);
    // Two yoyo loops of 0.5 s take 60 frames: 45 at frame 15, the peak of 50 at frame 30, and back
    // to 40 at frame 60, where the tween ends.
    tween.SetLoops(2, engine::LoopType::Yoyo);
    Frames(15);
    EXPECT_NEAR(text->GetFontSize(), 45.0f, 0.5f);
    Frames(15);
    EXPECT_NEAR(text->GetFontSize(), 50.0f, 0.5f);
    Frames(30);
    EXPECT_NEAR(text->GetFontSize(), 40.0f, 0.01f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenHelperTest, FontSizeTweenDiesWithItsText) {
    engine::GameObject* object = engine::GameObject::Create("Prompt");
    auto* text = object->AddComponent<engine::Text>();
    // The loops are endless, so only the destruction of the text can end this tween.
    engine::Tween tween = TweenHelper::DoFontSize(*text, 80.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    Frames(10);
    engine::Destroy(object);
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenHelperTest, TimeScaleTweensFromTheCurrentScaleToTheEndValue) {
    engine::Time::SetTimeScale(0.5f);
    // The tween is expected to run on real time: 30 frames bring it half way, to 1.0, although the
    // game starts at half speed.
    engine::Tween tween = TweenHelper::DOTimeScale(1.5f, 1.0f).SetEase(engine::Ease::Linear).SetUpdate(true);
    Frames(30);
    EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 0.05f);
    Frames(31);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.5f);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
