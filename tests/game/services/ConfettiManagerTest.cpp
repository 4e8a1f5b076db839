/*
 * Checks how ConfettiManager releases its effects over game time, pairs them with haptics and
 * hides them again on reset. The fixture builds a manager with three effects and runs one frame;
 * each test then starts a release, steps frames at sixty per second and compares the active
 * objects with what the headless haptics service recorded. The vibration setting is static state
 * in Registry, so the fixture switches it on before each test.
 */
#include "game/services/ConfettiManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/Registry.h"
#include "support/EngineFixture.h"
#include "tests/game/services/HeadlessServiceAccess.h"

using engine::HapticPreset;
using game::ConfettiManager;
using game::Registry;
using testing_support::HeadlessHaptics;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ConfettiManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Registry::SetVibrationEnabled(true);
        manager = engine::GameObject::Create("Confetti")->AddComponent<ConfettiManager>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* effect = engine::GameObject::Create("Confetti" + std::to_string(i));
            effect->AddComponent<engine::ParticleEffect>()->SetPlayOnAwake(true);
            confettis.push_back(effect);
            // The list has to be filled before the first frame runs, because that frame is when
            // the manager hides what it holds.
            manager->Confettis.push_back(effect);
        }
        Frames(1);  // the manager's first frame hides them
    }

    int Shown() const {
        int n = 0;
        // A destroyed effect's reference tests false, so it counts as not shown and is not
        // dereferenced.
        for (const auto& c : confettis) n += c && c->IsActiveSelf();
        return n;
    }

    // Steps frame by frame and notes the game time (since `start`) at which each effect showed.
    std::vector<double> RunAndNoteAppearances(double start, double seconds) {
        std::vector<double> appeared;
        // Adding 0.5 rounds to the nearest frame, so 2.0 seconds gives 120 steps even if the
        // product falls a hair short.
        const int frames = int(seconds * 60.0 + 0.5);
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            // Appends one time for each effect that became visible in this frame; two showing
            // together would get the same time.
            while (int(appeared.size()) < Shown())
                appeared.push_back(engine::Time::GetTimeAsDouble() - start);
            // Both counts run from the start of the test, so this helper suits runs with vibration
            // on and no earlier reset.
            EXPECT_EQ(HeadlessHaptics().Played().size(), size_t(Shown())) << "one haptic per effect shown";
        }
        return appeared;
    }

    ConfettiManager* manager = nullptr;
    std::vector<engine::Ref<engine::GameObject>> confettis;
};

TEST_F(ConfettiManagerTest, EffectsAreHiddenBeforeTheFirstFrame) {
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(ConfettiManager::Instance(), manager);
}

TEST_F(ConfettiManagerTest, EffectsAppearAtPointTwoPointSevenAndOnePointTwoSecondsEachWithAHeavyHaptic) {
    const double start = engine::Time::GetTimeAsDouble();
    manager->StartConfetti();
    const std::vector<double> appeared = RunAndNoteAppearances(start, 2.0);

    ASSERT_EQ(appeared.size(), 3u);
    const double expected[] = {0.2, 0.7, 1.2};
    for (size_t i = 0; i < 3; ++i) {
        // An effect shows on the first frame at or after its due time: the one due at 0.7 may
        // appear from 0.7 up to about 0.7167.
        EXPECT_GE(appeared[i], expected[i] - 1e-6) << i;
        EXPECT_LT(appeared[i], expected[i] + kFrame + 1e-6) << i;
    }
    EXPECT_EQ(HeadlessHaptics().Played(), std::vector<HapticPreset>(3, HapticPreset::HeavyImpact));
    for (const auto& c : confettis) EXPECT_EQ(c->GetComponent<engine::ParticleEffect>()->GetPlayCount(), 1);
}

TEST_F(ConfettiManagerTest, ResetStopsAReleaseMidwayAndHidesWhatWasShown) {
    manager->StartConfetti();
    // 48 frames reach 0.8 seconds, between the second effect at 0.7 and the third at 1.2.
    Frames(int(0.8 * 60));
    ASSERT_EQ(Shown(), 2);
    manager->ResetConfettis();
    EXPECT_EQ(Shown(), 0);
    // Two more seconds pass the third effect's due time, so a release still running would show up
    // here.
    Frames(120);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(HeadlessHaptics().Played().size(), 2u);

    // A new release starts over from the first effect.
    manager->StartConfetti();
    Frames(int(0.3 * 60));
    EXPECT_TRUE(confettis[0]->IsActiveSelf());
    EXPECT_EQ(Shown(), 1);
}

TEST_F(ConfettiManagerTest, DestroyedEffectsAreSkippedWithoutAHapticOrAPause) {
    engine::Destroy(confettis[0].Get());
    Frames(1);
    const double start = engine::Time::GetTimeAsDouble();
    manager->StartConfetti();
    const std::vector<double> appeared = RunAndNoteAppearances(start, 1.5);
    // The two survivors move up into the slots at 0.2 and 0.7 instead of keeping their own at 0.7
    // and 1.2.
    ASSERT_EQ(appeared.size(), 2u);
    EXPECT_LT(appeared[0], 0.2 + kFrame + 1e-6);
    EXPECT_LT(appeared[1], 0.7 + kFrame + 1e-6);
    EXPECT_EQ(HeadlessHaptics().Played().size(), 2u);
}

TEST_F(ConfettiManagerTest, WithVibrationOffTheEffectsStillShowWithoutHaptics) {
    Registry::SetVibrationEnabled(false);
    manager->StartConfetti();
    // 90 frames are 1.5 seconds, past the last slot at 1.2.
    Frames(90);
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(HeadlessHaptics().Played().empty());
}

}  // namespace
