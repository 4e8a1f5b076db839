/*
 * Checks the undisturbed motion of the saw, axe, spikes, mover and two rotators against tables of
 * times and expected positions or angles. Spawn sets a component's fields inside a template
 * builder and instantiates it, RunTo steps the engine to a given time, and the test then reads the
 * transform. m_Elapsed is the clock that RunTo keeps, so tests that build an object per case set
 * it back to 0 first. The physics-driven rotator is instead measured against FixedStepCounter,
 * because its turn depends on physics steps and not on frames. An unusable saw phase, mover axis
 * or spike entry is also checked through the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/runner/track/AxeObstacle.h"
#include "game/runner/track/ObstacleMover.h"
#include "game/runner/track/ObstacleRotator.h"
#include "game/runner/track/Rotator.h"
#include "game/runner/track/SawObstacle.h"
#include "game/runner/track/SpikyObstacle.h"
#include "support/EngineFixture.h"

namespace {

using game::AxeObstacle;
using game::ObstacleMover;
using game::ObstacleRotator;
using game::SawObstacle;
using game::SpikyObstacle;

// Degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product of unit quaternions is the cosine of half the angle, hence the factor 2: for
    // a quarter turn it is 0.7071, acos gives 45 and the result is 90. The absolute value makes q
    // and -q, which are the same rotation, 0 apart, and the cap at 1 keeps rounding from giving
    // acos an argument that yields NaN.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(dot));
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(glm::clamp(cosine, -1.0f, 1.0f)));
}

class ObstacleMotionTest : public testing_support::EngineTest {
protected:
    // A component on a fresh object under `parent`, its fields set by `setup` before its creation
    // hooks run, as a level file sets them.
    template <class C>
    C* Spawn(const std::string& name, std::function<void(engine::GameObject&, C&)> setup = {},
             engine::GameObject* parent = nullptr) {
        C* made = nullptr;
        engine::Instantiate(engine::Template(name,
                                             [&](engine::GameObject& root) {
                                                 made = root.AddComponent<C>();
                                                 if (setup) setup(root, *made);
                                             }),
                            parent);
        return made;
    }

    // Steps frames of `dt` until `seconds` have passed since the last call (or the test's start).
    void RunTo(float seconds, float dt) {
        // The target is absolute: after RunTo(0.5) a call RunTo(1.0) steps 0.5 s more, and
        // RunTo(0.0) steps no frame, which lets a test look at the state right after creation.
        // Half a frame of margin keeps float rounding in the sum from adding a frame.
        while (m_Elapsed + dt * 0.5f < seconds) {
            engine.Step(dt);
            m_Elapsed += dt;
        }
    }

    float m_Elapsed = 0.0f;
};

// ---- saw -------------------------------------------------------------------------------------

struct SawCase {
    const char* name;
    float startPosition;
    // (seconds since creation, local x)
    std::vector<std::pair<float, float>> expected;
};

// The first leg lasts in proportion to the way left, the later ones the full m_Time. From phase
// -0.5 the saw starts at -0.15 and has 0.45 of the 0.6 sweep ahead, so it reaches 0.3 at 0.75 s,
// then -0.3 at 1.75 s.
TEST_F(ObstacleMotionTest, SawStartsAtItsPhaseAndSweepsBetweenItsEndsForEver) {
    constexpr float kHalf = 0.3f;
    const std::vector<SawCase> cases = {
        // At the right end at once, then the whole way back.
        {"right end", 1.0f, {{0.0f, kHalf}, {0.5f, 0.0f}, {1.0f, -kHalf}, {1.5f, 0.0f}, {2.0f, kHalf}}},
        // The full sweep time for its first leg.
        {"left end", -1.0f, {{0.0f, -kHalf}, {0.5f, 0.0f}, {1.0f, kHalf}, {1.5f, 0.0f}, {2.0f, -kHalf}}},
        {"middle", 0.0f, {{0.0f, 0.0f}, {0.25f, 0.15f}, {0.5f, kHalf}, {1.0f, 0.0f}, {1.5f, -kHalf}}},
        {"quarter", -0.5f, {{0.0f, -0.15f}, {0.75f, kHalf}, {1.75f, -kHalf}, {2.75f, kHalf}}},
    };
    for (const SawCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Elapsed = 0.0f;
        auto* rig = engine::GameObject::Create("SawRig");
        rig->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        SawObstacle* saw = Spawn<SawObstacle>(
            "Saw",
            [&](engine::GameObject& root, SawObstacle& s) {
                // Its local y and z are put back on the rig.
                root.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.7f});
                s.m_StartPosition = c.startPosition;
                s.m_Time = 1.0f;
                s.m_X = kHalf;
            },
            rig);
        for (const auto& [seconds, x] : c.expected) {
            RunTo(seconds, 0.025f);
            const glm::vec3 local = saw->GetTransform().GetLocalPosition();
            EXPECT_NEAR(local.x, x, 1e-4f) << "at " << seconds << " s";
            // The builder put the saw at y 0.4 and z 0.7, so an exact 0 shows that both were
            // overwritten and not merely left alone; this holds from the first row, before a frame
            // has run.
            EXPECT_EQ(local.y, 0.0f);
            EXPECT_EQ(local.z, 0.0f);
        }
        engine::DestroyImmediate(rig);
    }
}

TEST_F(ObstacleMotionTest, SawSetPositionPlacesWithTheDefaultHalfSweepAndStartsNothing) {
    SawObstacle* saw = Spawn<SawObstacle>("Saw", [](engine::GameObject&, SawObstacle& s) {
        s.m_StartPosition = 0.5f;
        s.m_Time = 1.0f;
        s.m_X = 2.0f;
    });
    // Ends the sweep begun at creation, so that movement in the ten frames below could come only
    // from SetPosition.
    engine::Tweens::Kill(saw->GetTransform());
    saw->SetPosition();
    // SetPosition works with 0.17 and ignores m_X: 0.5 * 0.17 = 0.085, where m_X would give 1.0.
    EXPECT_NEAR(saw->GetTransform().GetLocalPosition().x, 0.5f * 0.17f, 1e-6f);
    Frames(10);
    EXPECT_NEAR(saw->GetTransform().GetLocalPosition().x, 0.5f * 0.17f, 1e-6f);
}

TEST_F(ObstacleMotionTest, SawPhaseOutsideTheRangeIsReportedAndClamped) {
    SawObstacle* saw = Spawn<SawObstacle>("Saw", [](engine::GameObject&, SawObstacle& s) {
        s.m_StartPosition = 3.0f;
        s.m_Time = 1.0f;
    });
    EXPECT_TRUE(engine::Debug::Contains("SawObstacle 'Saw': start position 3"));
    EXPECT_FLOAT_EQ(saw->GetTransform().GetLocalPosition().x, 0.17f);
}

// ---- axe -------------------------------------------------------------------------------------

struct AxeCase {
    const char* name;
    float startPosition;
    // (seconds since creation, world z angle)
    std::vector<std::pair<float, float>> expected;
};

// Phase times m_MaxAngle is the starting angle. From an end a full swing takes 1.15 s; from
// upright the first half swing takes 0.575 s, so the 2.5 degrees at 0.14375 s are 40 * 4 * 0.25^3.
TEST_F(ObstacleMotionTest, AxeSwingsAboutTheWorldZAxisFromItsPhaseWithTheFixedSwingTime) {
    constexpr float kMax = 40.0f;
    const std::vector<AxeCase> cases = {
        // Upright at first, at the amplitude after half a swing; in-out cubic: a sixteenth of
        // the way at a quarter of the time, half way at half time.
        {"upright",
         0.0f,
         {{0.0f, 0.0f},
          {0.14375f, kMax * 0.0625f},
          {0.2875f, kMax / 2},
          {0.575f, kMax},
          {1.15f, 0.0f},
          {1.725f, -kMax}}},
        {"left", -1.0f, {{0.0f, -kMax}, {0.575f, 0.0f}, {1.15f, kMax}, {2.3f, -kMax}, {3.45f, kMax}}},
        {"right", 1.0f, {{0.0f, kMax}, {0.575f, 0.0f}, {1.15f, -kMax}, {2.3f, kMax}}},
    };
    for (const AxeCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Elapsed = 0.0f;
        // A turned parent: the swing is in world space all the same.
        auto* rig = engine::GameObject::Create("AxeRig");
        // With this quarter turn the parent's z axis lies along the world's x axis, so a swing
        // about the local axis would miss the expected world rotations.
        rig->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        AxeObstacle* axe = Spawn<AxeObstacle>(
            "Axe",
            [&](engine::GameObject&, AxeObstacle& a) {
                a.m_MaxAngle = kMax;
                a.m_StartPosition = c.startPosition;
                a.m_Time = 5.0f;  // not read
            },
            rig);
        for (const auto& [seconds, angle] : c.expected) {
            RunTo(seconds, AxeObstacle::kSwingTime / 96.0f);
            const glm::quat expected = engine::EulerToQuat({0.0f, 0.0f, angle});
            EXPECT_LT(AngleBetween(axe->GetTransform().GetRotation(), expected), 0.05f)
                << "at " << seconds << " s";
        }
        engine::DestroyImmediate(rig);
    }
}

// From -120 to 120 the shorter way is the 120 degrees through upside down, which direct
// interpolation between the two rotations would take. Half way through the swing the axe must be
// upright instead.
TEST_F(ObstacleMotionTest, AxeWiderThanAHalfTurnStillSwingsThroughUpright) {
    AxeObstacle* axe = Spawn<AxeObstacle>("Axe", [](engine::GameObject&, AxeObstacle& a) {
        a.m_MaxAngle = 120.0f;
        a.m_StartPosition = -1.0f;
    });
    RunTo(0.575f, 0.0125f);
    EXPECT_LT(AngleBetween(axe->GetTransform().GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 0.05f);
}

TEST_F(ObstacleMotionTest, AxeSetRotationTurnsToThePhaseOnly) {
    AxeObstacle* axe = Spawn<AxeObstacle>("Axe", [](engine::GameObject&, AxeObstacle& a) {
        a.m_MaxAngle = 30.0f;
        a.m_StartPosition = 0.0f;
    });
    engine::Tweens::Kill(axe->GetTransform());
    // Changed after creation and with the tween ended, so the 30 degrees can come only from the
    // SetRotation call, and holding them for 20 frames shows that it starts no swing.
    axe->m_StartPosition = 1.0f;
    axe->SetRotation();
    Frames(20);
    EXPECT_LT(AngleBetween(axe->GetTransform().GetRotation(), engine::EulerToQuat({0.0f, 0.0f, 30.0f})),
              1e-3f);
}

// ---- spikes ----------------------------------------------------------------------------------

TEST_F(ObstacleMotionTest, ThreeSpikesRiseAndFallInAWaveOfTwoThirdSecondLegsAThirdApart) {
    std::vector<engine::GameObject*> spikes;
    Spawn<SpikyObstacle>("Spikes", [&](engine::GameObject& root, SpikyObstacle& s) {
        for (int i = 0; i < 3; ++i) {
            auto* spike = engine::GameObject::Create("Spike" + std::to_string(i), &root);
            spike->GetTransform().SetLocalPosition({float(i), 0.0f, 0.0f});
            spikes.push_back(spike);
            s.m_Spikes.emplace_back(spike);
        }
    });
    auto y = [&](int i) { return spikes[size_t(i)]->GetTransform().GetLocalPosition().y; };
    // (seconds, y of spike 0, 1, 2): each leg takes 2/3 s, in-out quart (a thirty-second of the
    // way at a quarter of the time, half way at half time).
    const std::vector<std::pair<float, glm::vec3>> expected = {
        {1.0f / 6.0f, {-0.1f * 0.03125f, 0.0f, 0.0f}},
        {1.0f / 3.0f, {-0.05f, 0.0f, 0.0f}},
        {2.0f / 3.0f, {-0.1f, -0.05f, 0.0f}},
        {1.0f, {-0.05f, -0.1f, -0.05f}},
        {4.0f / 3.0f, {0.0f, -0.05f, -0.1f}},
        {5.0f / 3.0f, {-0.05f, 0.0f, -0.05f}},
        {2.0f, {-0.1f, -0.05f, 0.0f}},
    };
    for (const auto& [seconds, ys] : expected) {
        RunTo(seconds, 1.0f / 60.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(y(i), ys[i], 1e-4f) << "spike " << i << " at " << seconds << " s";
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(spikes[size_t(i)]->GetTransform().GetLocalPosition().x, float(i));
}

TEST_F(ObstacleMotionTest, AMissingSpikeIsReportedAndTheOthersStillMove) {
    engine::GameObject* kept = nullptr;
    Spawn<SpikyObstacle>("Spikes", [&](engine::GameObject& root, SpikyObstacle& s) {
        // The empty entry keeps its place in the count, so the real spike is index 1 of 2 and its
        // timing follows from that: start at 0.5 s, bottom at 1.5 s.
        s.m_Spikes.emplace_back(nullptr);
        kept = engine::GameObject::Create("Spike", &root);
        s.m_Spikes.emplace_back(kept);
    });
    EXPECT_TRUE(engine::Debug::Contains("SpikyObstacle 'Spikes': spike 0 is missing"));
    // Two spikes: 1 s legs, the second starting after 0.5 s.
    RunTo(1.5f, 1.0f / 60.0f);
    EXPECT_NEAR(kept->GetTransform().GetLocalPosition().y, -0.1f, 1e-4f);
}

// ---- mover -----------------------------------------------------------------------------------

TEST_F(ObstacleMotionTest, MoverStartsAtMaxOnItsAxisAndYoyosToMinKeepingTheOtherCoordinates) {
    const glm::vec3 start{1.0f, 2.0f, 3.0f};
    for (ObstacleMover::Axis axis :
         {ObstacleMover::Axis::X, ObstacleMover::Axis::Y, ObstacleMover::Axis::Z}) {
        const int i = ObstacleMover::AxisIndex(axis);
        SCOPED_TRACE("axis " + std::to_string(i));
        m_Elapsed = 0.0f;
        ObstacleMover* mover = Spawn<ObstacleMover>("Mover", [&](engine::GameObject& root, ObstacleMover& m) {
            root.GetTransform().SetLocalPosition(start);
            // m_MinX and m_MaxX are the ends on whichever axis m_Axis names, not on x alone.
            m.m_MinX = -0.5f;
            m.m_MaxX = 0.75f;
            m.m_Axis = axis;
        });
        auto expectAt = [&](float seconds, float onAxis) {
            RunTo(seconds, 0.01f);
            glm::vec3 expected = start;
            expected[i] = onAxis;
            const glm::vec3 local = mover->GetTransform().GetLocalPosition();
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(local[k], expected[k], 1e-4f) << "at " << seconds << " s";
        };
        expectAt(0.0f, 0.75f);
        // It waits 0.02 s, then takes 0.4 s for each leg.
        expectAt(0.02f, 0.75f);
        // In-quart: a sixteenth of the way at half time.
        expectAt(0.22f, 0.75f - 1.25f * 0.0625f);
        // The wait is not repeated between legs: 0.02 + 0.4 = 0.42 s at the minimum, then 0.82 s
        // back at the maximum and 1.22 s at the minimum again.
        expectAt(0.42f, -0.5f);
        expectAt(0.82f, 0.75f);
        expectAt(1.22f, -0.5f);
        engine::DestroyImmediate(&mover->GetGameObject());
    }
}

TEST_F(ObstacleMotionTest, MoverWithAnAxisOutsideTheEnumerationIsReportedAndLeftInPlace) {
    ObstacleMover* mover = Spawn<ObstacleMover>("Blocker", [](engine::GameObject& root, ObstacleMover& m) {
        root.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        m.m_MinX = -4.0f;
        m.m_MaxX = 4.0f;
        m.m_Axis = static_cast<ObstacleMover::Axis>(3);
    });
    EXPECT_TRUE(engine::Debug::Contains("ObstacleMover 'Blocker': axis 3 is not X (0), Y (1) or Z (2)"));
    EXPECT_FALSE(engine::Tweens::IsTweening(mover->GetTransform()));
    Frames(60);
    EXPECT_EQ(mover->GetTransform().GetLocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

// ---- rotators --------------------------------------------------------------------------------

struct RotatorCase {
    const char* name;
    ObstacleRotator::Axis axis;
    // The local direction that stays put.
    glm::vec3 (engine::Transform::*fixed)() const;
};

TEST_F(ObstacleMotionTest, ObstacleRotatorTurnsAboutItsOwnAxisByTheAmountPerSecond) {
    const std::vector<RotatorCase> cases = {
        {"X: right", ObstacleRotator::Axis::X, &engine::Transform::Right},
        {"Y: up", ObstacleRotator::Axis::Y, &engine::Transform::Up},
        {"Z: forward", ObstacleRotator::Axis::Z, &engine::Transform::Forward},
        {"other: right", static_cast<ObstacleRotator::Axis>(7), &engine::Transform::Right},
    };
    for (const RotatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Elapsed = 0.0f;
        ObstacleRotator* rotator =
            Spawn<ObstacleRotator>("Rotator", [&](engine::GameObject& root, ObstacleRotator& r) {
                // Turned, so its own axes are not the world's.
                root.GetTransform().SetLocalEulerAngles({20.0f, 50.0f, 0.0f});
                r.m_RotationAmount = 45.0f;
                r.m_Axis = c.axis;
            });
        engine::Transform& t = rotator->GetTransform();
        const glm::vec3 fixedBefore = (t.*c.fixed)();
        const glm::vec3 rightBefore = t.Right(), upBefore = t.Up(), forwardBefore = t.Forward();
        RunTo(2.0f, 0.02f);
        EXPECT_LT(AngleBetween((t.*c.fixed)(), fixedBefore), 0.01f);
        // 45 degrees a second for 2 s: the two other axes have turned a quarter.
        float turned = 0.0f;
        // Takes the largest of three angles: the axis of rotation contributes about 0 and the
        // other two 90 each, so one check serves whichever axis was chosen.
        for (auto [now, before] : {std::pair{t.Right(), rightBefore}, std::pair{t.Up(), upBefore},
                                   std::pair{t.Forward(), forwardBefore}})
            turned = std::max(turned, AngleBetween(now, before));
        EXPECT_NEAR(turned, 90.0f, 0.05f);
        engine::DestroyImmediate(&rotator->GetGameObject());
    }
}

// Counts the physics steps its object receives. Added before the first frame, it sees the same
// steps as the rotator beside it, which gives the tests the number of turns to expect.
class FixedStepCounter : public engine::Component {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

TEST_F(ObstacleMotionTest, RotatorTurnsThirtyDegreesASecondAboutItsForwardInPhysicsSteps) {
    game::Rotator* rotator = Spawn<game::Rotator>("Fan", [](engine::GameObject& root, game::Rotator&) {
        root.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    });
    auto* counter = rotator->GetGameObject().AddComponent<FixedStepCounter>();
    engine::Transform& t = rotator->GetTransform();
    const glm::vec3 forward = t.Forward(), up = t.Up();
    // Frames longer than a physics step: the turn follows the steps, not the frames.
    Frames(30, 0.05f);
    // Thirty frames of 0.05 s hold about 75 steps of 0.02 s, each turning 0.6 degrees, or 45 in
    // total. With more than 60 steps, a rotator that turned once per frame would fall well short
    // of the angle below.
    ASSERT_GT(counter->steps, 60);
    EXPECT_LT(AngleBetween(t.Forward(), forward), 0.01f);
    EXPECT_NEAR(AngleBetween(t.Up(), up), 30.0f * 0.02f * float(counter->steps), 0.05f);
}

// The turn of one step is kept while the step time stays; a new step time turns by its own angle
// from that step on, and a step of the old length again by the old angle.
TEST_F(ObstacleMotionTest, RotatorTurnsByTheAngleOfTheCurrentPhysicsStep) {
    game::Rotator* rotator = Spawn<game::Rotator>("Fan");
    auto* counter = rotator->GetGameObject().AddComponent<FixedStepCounter>();
    engine::Transform& t = rotator->GetTransform();
    glm::quat expected = t.GetLocalRotation();
    int turned = 0;
    // The step angles are 0.6, 0.15 and again 0.6 degrees, so a turn kept from an earlier step
    // length would show.
    for (float step : {0.02f, 0.005f, 0.02f}) {
        SCOPED_TRACE(step);
        engine::Time::SetFixedDeltaTime(step);
        Frames(10);
        const glm::quat turn = engine::EulerToQuat({0.0f, 0.0f, game::Rotator::kDegreesPerSecond * step});
        ASSERT_GT(counter->steps, turned);
        // The count in turned carries over between passes, so only the new steps are replayed,
        // each with the turn of the current step length. Multiplying on the right turns about the
        // object's own axis.
        for (; turned < counter->steps; ++turned) expected = glm::normalize(expected * turn);
        const glm::quat got = t.GetLocalRotation();
        // The comparison is exact, which requires the same sequence of products and normalisations
        // as in the rotator; even an equivalent formula could differ in the last bits.
        EXPECT_TRUE(got.w == expected.w && got.x == expected.x && got.y == expected.y && got.z == expected.z);
    }
}

}  // namespace
