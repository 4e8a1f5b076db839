#include "game/runner/track/SprinklerBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/runner/track/TomatoSprinkler.h"
#include "support/EngineFixture.h"

namespace {

using game::SprinklerBehaviour;

struct SwayCase {
    const char* name;
    float parentX;  // the sway follows the world x, not the local one
    float localX;
    bool mobile;
    float farthest;  // world x at the far end of the sway
};

// World x 0.3, 0.6 and 1.2 s into the sway, and whether it still runs then.
struct SwaySamples {
    float half, far, back;
    bool running;
};

class MachineSprinklerTest : public testing_support::EngineTest {
protected:
    template <class Machine>
    SwaySamples Sway(const SwayCase& c) {
        engine::GameObject* stand = engine::GameObject::Create("Stand");
        stand->GetTransform().SetPosition(glm::vec3(c.parentX, 0.0f, 10.0f));
        engine::GameObject* object = engine::GameObject::Create("Sprinkler", stand);
        object->GetTransform().SetLocalPosition(glm::vec3(c.localX, 1.0f, 0.0f));
        object->AddComponent<Machine>()->m_IsMobile = c.mobile;
        SwaySamples samples{};
        Frames(1);  // its first frame starts the sway, which plays that frame already
        Frames(17);
        samples.half = object->GetTransform().GetPosition().x;
        Frames(18);
        samples.far = object->GetTransform().GetPosition().x;
        Frames(36);
        samples.back = object->GetTransform().GetPosition().x;
        samples.running = engine::Tweens::IsTweening(object->GetTransform());
        engine::Destroy(stand);
        Frames(1);
        return samples;
    }
};

TEST_F(MachineSprinklerTest, MobileSauceMachinesSwayTowardsTheCentreAndBackForEver) {
    const SwayCase cases[] = {
        {"centre line leans right", 0.0f, 0.0f, true, 0.1f},
        {"right side leans left", 0.0f, 1.5f, true, 1.4f},
        {"left side leans right", 0.0f, -1.5f, true, -1.4f},
        {"world x decides, not local", 1.5f, 0.0f, true, 1.4f},
        {"fixed sprinkler stays", 0.0f, 1.5f, false, 1.5f},
    };
    for (const SwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float start = c.parentX + c.localX;
        for (const SwaySamples& s : {Sway<SprinklerBehaviour>(c), Sway<game::TomatoSprinkler>(c)}) {
            // In-out sine: halfway in time is halfway in distance.
            EXPECT_NEAR(s.half, (start + c.farthest) * 0.5f, 2e-3f);
            EXPECT_NEAR(s.far, c.farthest, 1e-3f);
            EXPECT_NEAR(s.back, start, 1e-3f);
            EXPECT_EQ(s.running, c.mobile);
        }
    }
}

}  // namespace
