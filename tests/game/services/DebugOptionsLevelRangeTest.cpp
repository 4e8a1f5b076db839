// The debug "Level" range after remote settings rebuild the level catalogue: it follows the new
// catalogue, and the panel's writes are held inside it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/HeadlessDebugOptions.h"
#include "engine/platform/Services.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Registry.h"
#include "game/services/DebugOptions.h"

namespace game_testing {
namespace {

class DebugOptionsLevelRangeTest : public GameManagerTest {
protected:
    void SetUp() override { game::DebugOptions::OnStartup(); }

    static engine::HeadlessDebugOptions& Panel() {
        return dynamic_cast<engine::HeadlessDebugOptions&>(engine::Services::DebugOptions());
    }
    static double LevelMax() {
        const auto range = Panel().EffectiveRange("Level");
        EXPECT_TRUE(range);
        EXPECT_DOUBLE_EQ(range ? range->Min : 0.0, 1.0);
        return range ? range->Max : 0.0;
    }
    static void Deliver(const std::map<std::string, std::string>& values) {
        Remote().SetValues(values);
        Remote().MarkLoaded();
    }
};

TEST_F(DebugOptionsLevelRangeTest, ALateLevelOrderNarrowsTheRangeToTheRebuiltCatalogue) {
    RegisterLevels(40);
    game::GameManager* manager = StartManager(40);
    EXPECT_DOUBLE_EQ(LevelMax(), 40.0);

    // Thirty levels in reverse order.
    Deliver({{"levelConfig", R"({"LevelOrder":"30-1"})"}});
    Frames(1);
    ASSERT_EQ(manager->ActiveLevels().size(), 30u);
    EXPECT_DOUBLE_EQ(LevelMax(), 30.0);
    ASSERT_TRUE(Panel().SetInt("Level", 35));
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 30);
    EXPECT_EQ(CurrentPath(*manager), "FoodLevels/Level001");
}

}  // namespace
}  // namespace game_testing
