/*
 * Brings a food item, or an object tagged as the player, into contact with a saw, an axe or a
 * hammer and checks what happens to both sides. A food hit sinks the saw and ends the hammer's
 * beat for good, while the axe swings on; the undisturbed beat of the hammer is checked as well.
 * MakeObstacle builds an obstacle under a rig, MakeItem parks an object far away, and Touch moves
 * it onto the obstacle and runs physics. FoodDiedEvent data gathers in died, and elapsed counts
 * stepped time, so a test that loops over hammers must zero it before using RunTo again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/track/AxeObstacle.h"
#include "game/runner/track/HammerObstacle.h"
#include "game/runner/track/SawObstacle.h"
#include "support/EngineFixture.h"

namespace {

using game::HammerObstacle;
using game::SawObstacle;

constexpr float kDt = 0.025f;

// The local z angle in (-180, 180].
float LocalZ(const engine::Transform& t) {
    const float z = t.GetLocalEulerAngles().z;
    // A reading of 310 becomes -50, so turns to either side of upright compare directly with
    // signed limits such as the hammer's -50 and 70.
    return z > 180.0f ? z - 360.0f : z;
}

int RotateLines() {
    int n = 0;
    // The comparison adds 0 or 1, and only a line whose whole text is Rotate counts; the hammer
    // tests read the total as the number of cycles started.
    for (const auto& line : engine::Debug::Lines()) n += line.text == "Rotate";
    return n;
}

class ObstacleHitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        m_Died = game::EventManager::FoodDiedEvent().Connect([this](game::FoodData d) { died.push_back(d); });
    }

    // An obstacle at (0, 0, 10) whose harmful volume sits on its own object, as the levels set it.
    template <class C>
    C* MakeObstacle(const std::string& name, std::function<void(C&)> setup) {
        auto* rig = engine::GameObject::Create(name + "Rig");
        rig->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        C* made = nullptr;
        engine::Instantiate(engine::Template(name,
                                             [&](engine::GameObject& root) {
                                                 root.SetTag("Obstacle");
                                                 engine::TriggerVolume::AddBox(root, glm::vec3(0.0f),
                                                                               glm::vec3(1.0f));
                                                 made = root.AddComponent<C>();
                                                 if (setup) setup(*made);
                                             }),
                            rig);
        return made;
    }

    // A food item lying far off the track, tagged `tag` (every item is "Pizza").
    engine::GameObject* MakeItem(const std::string& tag = "Pizza") {
        // The parking place is more than 50 units from the rig at (0, 0, 10), so no contact occurs
        // until Touch moves the item.
        auto* item = engine::GameObject::Create("Item" + std::to_string(++m_Items));
        item->SetTag(tag);
        item->GetTransform().SetPosition({50.0f, 0.0f, -50.0f});
        engine::TriggerVolume::AddBox(*item, glm::vec3(0.0f), glm::vec3(0.5f));
        // Only a Pizza gets FoodBehaviour; other tags make a bare object with a volume, which is
        // how the runner case touches an obstacle.
        if (tag == "Pizza") item->AddComponent<game::FoodBehaviour>()->m_Price = 3;
        return item;
    }

    // Puts `item` onto the obstacle and lets the physics steps deliver the contact.
    void Touch(engine::GameObject& item, const engine::Component& obstacle) {
        item.GetTransform().SetPosition(obstacle.GetTransform().GetPosition());
        Step(2);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
            elapsed += kDt;
        }
    }
    // The target is measured from elapsed = 0, not from the call. The half-frame margin absorbs
    // rounding: for 0.1 s the loop runs at 0.075 (0.0875 < 0.1) and stops at 0.1, even if the
    // float sum is a hair below it.
    void RunTo(float seconds) {
        while (elapsed + kDt * 0.5f < seconds) Step(1);
    }

    std::vector<game::FoodData> died;
    float elapsed = 0.0f;

private:
    engine::Connection m_Died;
    int m_Items = 0;
};

// ---- saw -------------------------------------------------------------------------------------

struct SawHitCase {
    const char* name;
    const char* tag;
    bool passedFinish;
    bool sinks;
    bool itemSurvives;
};

TEST_F(ObstacleHitTest, SawSinksForGoodOnItsFirstItemContactEvenWhenTheItemSurvives) {
    const std::vector<SawHitCase> cases = {
        {"item", "Pizza", false, true, false},
        {"item past the finish line", "Pizza", true, true, true},
        {"runner", "Player", false, false, true},
    };
    for (const SawHitCase& c : cases) {
        SCOPED_TRACE(c.name);
        died.clear();
        SawObstacle* saw = MakeObstacle<SawObstacle>("Saw", [](SawObstacle& s) {
            s.m_StartPosition = 0.0f;
            s.m_Time = 1.0f;
            s.m_X = 0.2f;
        });
        engine::GameObject* item = MakeItem(c.tag);
        engine::Ref<engine::GameObject> itemRef(item);
        if (c.passedFinish) game::EventManager::LevelEndReached().Raise();
        Step(8);
        Touch(*item, *saw);
        // For a food hit the sweep has already ended here, so this x is where the saw must stay.
        // It must lie beyond 0.05 to differ from the starting x of 0, or a saw that jumped back to
        // its centre would pass unnoticed.
        const float hitX = saw->GetTransform().GetLocalPosition().x;
        ASSERT_GT(hitX, 0.05f);

        EXPECT_EQ(static_cast<bool>(itemRef), c.itemSurvives);
        if (!c.itemSurvives) {
            ASSERT_EQ(died.size(), 1u);
            EXPECT_TRUE(died[0].ShouldSetBack);
            EXPECT_FALSE(died[0].ShouldSlowDown);
            EXPECT_LT(died[0].Index, 0);  // it was never in the stack
        } else {
            EXPECT_TRUE(died.empty());
        }

        Step(60);  // 1.5 s
        const glm::vec3 local = saw->GetTransform().GetLocalPosition();
        if (c.sinks) {
            EXPECT_FLOAT_EQ(local.y, -1.0f);
            EXPECT_FLOAT_EQ(local.x, hitX);
            Step(80);
            EXPECT_FLOAT_EQ(saw->GetTransform().GetLocalPosition().y, -1.0f);
            EXPECT_FLOAT_EQ(saw->GetTransform().GetLocalPosition().x, hitX);
            EXPECT_FALSE(engine::Tweens::IsTweening(saw->GetTransform()));
        } else {
            EXPECT_EQ(local.y, 0.0f);
            EXPECT_TRUE(engine::Tweens::IsTweening(saw->GetTransform()));
        }
        if (itemRef) engine::DestroyImmediate(itemRef.Get());
        engine::DestroyImmediate(saw->GetGameObject().GetParent());
        Step(2);
    }
}

// ---- axe -------------------------------------------------------------------------------------

TEST_F(ObstacleHitTest, AxeKeepsSwingingThroughTheItemsItDestroys) {
    game::AxeObstacle* axe = MakeObstacle<game::AxeObstacle>("Axe", [](game::AxeObstacle& a) {
        a.m_MaxAngle = 30.0f;
        a.m_StartPosition = -1.0f;
    });
    engine::Ref<engine::GameObject> item(MakeItem());
    Step(4);
    Touch(*item, *axe);
    EXPECT_FALSE(item);
    ASSERT_EQ(died.size(), 1u);
    // The swing starts at -30 and reaches +30 after 1.15 s; the hit fell at about 0.15 s, so a
    // swing halted by it would end far short of 30.
    RunTo(1.15f);
    const glm::quat right = engine::EulerToQuat({0.0f, 0.0f, 30.0f});
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1 when
    // the two rotations agree.
    EXPECT_NEAR(std::abs(glm::dot(axe->GetTransform().GetRotation(), right)), 1.0f, 1e-5f);
}

// ---- hammer ----------------------------------------------------------------------------------

TEST_F(ObstacleHitTest, HammerBeatsToMaxBackToMinAndBackInATwoSecondCycleForEver) {
    HammerObstacle* hammer = MakeObstacle<HammerObstacle>("Hammer", [](HammerObstacle& h) {
        h.m_MinRotation = -50.0f;
        h.m_MaxRotation = 70.0f;
    });
    EXPECT_EQ(RotateLines(), 1);
    // (seconds, local z angle): 0.4 s in-out quart turns with 0.1 s pauses between them.
    const std::vector<std::pair<float, float>> beat = {
        {0.1f, 70.0f * 0.03125f}, {0.2f, 35.0f},  {0.4f, 70.0f},  {0.5f, 70.0f}, {0.9f, 0.0f}, {1.0f, 0.0f},
        {1.2f, -25.0f},           {1.4f, -50.0f}, {1.5f, -50.0f}, {1.9f, 0.0f},  {2.0f, 0.0f}, {2.4f, 70.0f},
        {3.4f, -50.0f},           {4.4f, 70.0f},
    };
    for (const auto& [seconds, angle] : beat) {
        RunTo(seconds);
        EXPECT_NEAR(LocalZ(hammer->GetTransform()), angle, 0.05f) << "at " << seconds << " s";
    }
    // A new cycle each 2.0 s.
    EXPECT_EQ(RotateLines(), 3);
}

struct HammerHitCase {
    const char* name;
    bool returnToMiddle;
};

TEST_F(ObstacleHitTest, HammerStopsBeatingForGoodOnItsFirstItemContact) {
    for (const HammerHitCase& c :
         {HammerHitCase{"stays where hit", false}, HammerHitCase{"back to rest", true}}) {
        SCOPED_TRACE(c.name);
        // Lines and elapsed outlast one pass, so without these resets RotateLines would count the
        // first hammer's cycle too and RunTo would return at once for times already passed.
        engine::Debug::ClearLines();
        elapsed = 0.0f;
        HammerObstacle* hammer = MakeObstacle<HammerObstacle>("Hammer", [&](HammerObstacle& h) {
            h.m_MinRotation = -50.0f;
            h.m_MaxRotation = 70.0f;
            h.m_ReturnToMiddle = c.returnToMiddle;
        });
        engine::GameObject* item = MakeItem();
        RunTo(0.2f);
        Touch(*item, *hammer);
        const float hitAngle = LocalZ(hammer->GetTransform());
        ASSERT_GT(hitAngle, 20.0f);
        EXPECT_FALSE(hammer->m_Sequence.IsActive());

        // Touch ended at 0.25 s; the added 0.4 s leaves time for the turn back to 0 when
        // returnToMiddle is set.
        RunTo(0.25f + 0.4f);
        const float rest = c.returnToMiddle ? 0.0f : hitAngle;
        EXPECT_NEAR(LocalZ(hammer->GetTransform()), rest, 0.05f);
        // A second item while no cycle runs: still no beat.
        Touch(*MakeItem(), *hammer);
        RunTo(4.5f);
        EXPECT_NEAR(LocalZ(hammer->GetTransform()), rest, 0.05f);
        // Still only the line logged at creation; an undisturbed hammer would have logged a third
        // by 4 s.
        EXPECT_EQ(RotateLines(), 1);
        EXPECT_FALSE(engine::Tweens::IsTweening(hammer->GetTransform()));
        engine::DestroyImmediate(hammer->GetGameObject().GetParent());
        Step(1);
    }
}

}  // namespace
