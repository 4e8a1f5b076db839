/*
 * Drives the haptic operations through one table and compares what the headless haptics recorded
 * and what the debug log holds with each row. The stored vibration setting decides whether an
 * operation does anything at all, and the manager's debug flag only adds the log line. Both
 * recorders keep their entries until cleared, so a test clears them before the calls it wants to
 * judge. The last test follows the single instance through a scene change, its destruction and its
 * replacement by a placed component.
 */
#include "game/services/VibrationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Registry.h"
#include "support/EngineFixture.h"
#include "tests/game/services/HeadlessServiceAccess.h"

using engine::HapticPreset;
using game::Registry;
using game::VibrationManager;
using testing_support::HeadlessHaptics;

namespace {

// One row of the table: a member function pointer, called on the live instance with the ->*
// operator, and the two results expected from it.
struct HapticCase {
    void (VibrationManager::*operation)();
    HapticPreset preset;
    const char* logText;
};

// The text is compared as a whole, so a change of wording in the manager must be repeated here.
// The x2 and x4 endings belong to the text alone: those operations too are expected to play their
// preset once.
const HapticCase kHaptics[] = {
    {&VibrationManager::VibrateConfetti, HapticPreset::HeavyImpact, "VibrateConfetti-HeavyImpactx2"},
    {&VibrationManager::VibrateCollectCoin, HapticPreset::HeavyImpact, "VibrateCollectCoin-HeavyImpact"},
    {&VibrationManager::VibrateLevelPass, HapticPreset::HeavyImpact, "VibrateLevelPass-HeavyImpactx4"},
    {&VibrationManager::HapticDoughPress, HapticPreset::SoftImpact, "HapticDoughPress-SoftImpact"},
    {&VibrationManager::HapticBurn, HapticPreset::SoftImpact, "HapticBurn-SoftImpact"},
    {&VibrationManager::HapticFall, HapticPreset::LightImpact, "HapticFall-LightImpact"},
    {&VibrationManager::HapticStolen, HapticPreset::HeavyImpact, "HapticStolen-HeavyImpact"},
    {&VibrationManager::HapticClaimMultiplier, HapticPreset::MediumImpact,
     "HapticClaimMultiplier-MediumImpact"},
    {&VibrationManager::HapticCollect, HapticPreset::HeavyImpact, "HapticCollect-HeavyImpact"},
    {&VibrationManager::HapticCustomerUpgrade, HapticPreset::HeavyImpact,
     "HapticCustomerUpgrade-HeavyImpact"},
    {&VibrationManager::HapticThin, HapticPreset::LightImpact, "HapticThin-LightImpact"},
    {&VibrationManager::HapticThick, HapticPreset::MediumImpact, "HapticThick-MediumImpact"},
    {&VibrationManager::HapticTomato, HapticPreset::MediumImpact, "HapticTomato-MediumImpact"},
    {&VibrationManager::HapticPizzaSaver, HapticPreset::MediumImpact, "HapticPizzaSaver-MediumImpact"},
    {&VibrationManager::HapticAddMaterials, HapticPreset::MediumImpact, "HapticAddMaterials-MediumImpact"},
    {&VibrationManager::HapticObstacle, HapticPreset::HeavyImpact, "HapticObstacle-HeavyImpact"},
    {&VibrationManager::HapticCook, HapticPreset::MediumImpact, "HapticCook-MediumImpact"},
    {&VibrationManager::HapticDeliver, HapticPreset::MediumImpact, "HapticDeliver-MediumImpact"},
    {&VibrationManager::HapticLevelEnd, HapticPreset::LightImpact, "HapticLevelEnd-LightImpact"},
};

class VibrationManagerTest : public testing_support::EngineTest {};

TEST_F(VibrationManagerTest, EachOperationPlaysItsPresetOnceAndLogsItsTextOnlyWithDebug) {
    Registry::SetVibrationEnabled(true);
    VibrationManager* vibration = VibrationManager::Instance();
    // Debug is switched on first and off afterwards on the same instance, so the second round also
    // shows that the flag can be taken back.
    for (bool debug : {true, false}) {
        vibration->SetDebugEnabled(debug);
        for (const auto& c : kHaptics) {
            SCOPED_TRACE(std::string(c.logText) + (debug ? " with debug" : " without debug"));
            // Both records are emptied for each row. Otherwise the exact comparison with a
            // one-element list would also see the presets of the rows before.
            HeadlessHaptics().Clear();
            engine::Debug::ClearLines();

            (vibration->*c.operation)();

            EXPECT_EQ(HeadlessHaptics().Played(), std::vector<HapticPreset>{c.preset});
            if (debug) {
                // An assertion that stops the test, because the next lines read element 0.
                ASSERT_EQ(engine::Debug::Lines().size(), 1u);
                EXPECT_EQ(engine::Debug::Lines()[0].level, engine::LogLevel::Info);
                EXPECT_EQ(engine::Debug::Lines()[0].text, c.logText);
            } else {
                EXPECT_TRUE(engine::Debug::Lines().empty());
            }
        }
    }
}

TEST_F(VibrationManagerTest, WithVibrationOffNothingPlaysAndNothingIsLoggedEvenWithDebug) {
    ASSERT_FALSE(Registry::VibrationEnabled());  // the stored default
    VibrationManager* vibration = VibrationManager::Instance();
    vibration->SetDebugEnabled(true);
    engine::Debug::ClearLines();

    // The first pass runs on the untouched default, the second after the setting was turned on and
    // off again, so a stored "off" must count the same as a setting never written.
    for (const auto& c : kHaptics) (vibration->*c.operation)();
    Registry::SetVibrationEnabled(true);
    Registry::SetVibrationEnabled(false);  // switched off again by the player
    for (const auto& c : kHaptics) (vibration->*c.operation)();

    EXPECT_TRUE(HeadlessHaptics().Played().empty());
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(VibrationManagerTest, InstanceMakesOneObjectThatOutlivesScenesWhileLaterOnesDestroyThemselves) {
    VibrationManager* first = VibrationManager::Instance();
    EXPECT_EQ(VibrationManager::Instance(), first);
    EXPECT_EQ(first->GetGameObject().GetName(), "VibrationManager");
    EXPECT_FALSE(first->DebugEnabled());
    EXPECT_EQ(testing_support::CountRootsNamed(engine, "VibrationManager"), 1);
    // The reference tells whether the object still exists after the scene change, which the raw
    // pointer cannot do.
    engine::Ref<VibrationManager> firstRef(first);

    // The new scene brings its own component on an object with another name, so the root counts
    // below show which of the two objects was destroyed.
    engine.GetScenes().Register("Later", [] {
        auto* placed = engine::GameObject::Create("PlacedVibration")->AddComponent<VibrationManager>();
        placed->SetDebugEnabled(true);
    });
    ASSERT_TRUE(engine.GetScenes().LoadScene("Later"));
    // The frames give the surplus object time to wake and be removed before the roots are counted.
    Frames(2);

    ASSERT_TRUE(firstRef);
    EXPECT_EQ(VibrationManager::Instance(), firstRef.Get());
    EXPECT_EQ(testing_support::CountRootsNamed(engine, "VibrationManager"), 1);
    EXPECT_EQ(testing_support::CountRootsNamed(engine, "PlacedVibration"), 0);

    // A component placed in the first scene takes the part of the instance, debug setting and all.
    engine::Destroy(&first->GetGameObject());
    // The destruction has to take effect before the next component wakes, or that one would meet
    // an existing instance and destroy itself.
    Frames(1);
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<VibrationManager>();
    placed->SetDebugEnabled(true);
    EXPECT_EQ(VibrationManager::Instance(), placed);
    // A count of zero shows that Instance() adopted the placed component and did not create an
    // object of its own.
    EXPECT_EQ(testing_support::CountRootsNamed(engine, "VibrationManager"), 0);
}

}  // namespace
