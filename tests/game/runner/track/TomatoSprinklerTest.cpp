/*
 * Checks the sway of a sprinkler by running real frames against a small table of start positions.
 * A mobile one must reach a tenth of a unit away from its start, from 1.5 to 1.4 or from 0 to 0.1,
 * and a fixed one must stay put without a tween. The cases share one scene, so each destroys its
 * object before the next.
 */
#include "game/runner/track/TomatoSprinkler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using game::TomatoSprinkler;

namespace {

class TomatoSprinklerTest : public testing_support::EngineTest {};

struct SwayCase {
    float x;
    bool mobile;
    float farthest;
};

TEST_F(TomatoSprinklerTest, AMobileSprinklerSwaysTowardsTheCentreAndBack) {
    const SwayCase cases[] = {
        {0.0f, true, 0.1f}, {1.5f, true, 1.4f}, {-1.5f, true, -1.4f}, {1.5f, false, 1.5f}};
    for (const SwayCase& c : cases) {
        SCOPED_TRACE(c.x);
        engine::GameObject* object = engine::GameObject::Create("Sprinkler");
        object->GetTransform().SetPosition(glm::vec3(c.x, 0.0f, 10.0f));
        object->AddComponent<TomatoSprinkler>()->m_IsMobile = c.mobile;
        float farthest = c.x;
        for (int i = 0; i < 72; ++i) {
            Frames(1);
            const float x = object->GetTransform().GetPosition().x;
            // Keeps the largest excursion, because by the last frame the object may be back near
            // its start.
            if (std::abs(x - c.x) > std::abs(farthest - c.x)) farthest = x;
        }
        EXPECT_NEAR(farthest, c.farthest, 1e-3f);
        // Still swaying after a full out-and-back: it loops for ever.
        EXPECT_EQ(engine::Tweens::IsTweening(object->GetTransform()), c.mobile);
        engine::Destroy(object);
        Frames(1);
    }
}

}  // namespace
