// The debug options as the panel binds them: their list, the level range bound to the catalogue,
// the writes into the game manager and the registry, and what happens without a game manager.
#include "game/services/DebugOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessDebugOptions.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Services.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Registry.h"
#include "game/services/DebugOptionsCustomization.h"

namespace game_testing {
namespace {

using engine::DebugOptionKind;
using game::DebugOptions;

// Binds the options before any game manager exists. Tests that need one call Start, and the others
// see how the options behave without it.
class DebugOptionsTest : public GameManagerTest {
protected:
    void SetUp() override { DebugOptions::OnStartup(); }

    // Throws on a panel of another type, so a wrong setup fails at the first use.
    static engine::HeadlessDebugOptions& Panel() {
        return dynamic_cast<engine::HeadlessDebugOptions&>(engine::Services::DebugOptions());
    }

    // A manager over `levels` registered levels, past its first frame.
    game::GameManager* Start(int levels) {
        // The same count goes to both calls, and the panel's level range follows it: Start(120)
        // gives 1 to 120.
        RegisterLevels(levels);
        return StartManager(levels);
    }
};

TEST_F(DebugOptionsTest, ThePanelListsTheOptionsInOrderWithTheirCategoriesKindsAndRanges) {
    // The bounds are compared for sliders and integer fields alone, so the rows for actions and
    // choices leave them at zero.
    struct Row {
        std::string_view name, category;
        DebugOptionKind kind;
        double min = 0.0, max = 0.0;
    };
    const std::vector<Row> expected = {
        {"Level", "Set Level", DebugOptionKind::IntSlider, 1, 75},
        {"ProgressGame", "Level", DebugOptionKind::Action},
        {"Reset Data", "Settings", DebugOptionKind::Action},
        {"Restart", "Settings", DebugOptionKind::Action},
        {"SwitchCamera", "Settings", DebugOptionKind::Action},
        {"BurntCanBoxed", "Settings", DebugOptionKind::Action},
        {"Speed", "Settings", DebugOptionKind::IntSlider, 25, 100},
        {"ResolutionPreset", "Screen", DebugOptionKind::Choice},
        {"Coins", "Economy", DebugOptionKind::IntField, INT32_MIN, INT32_MAX},
    };
    const auto& options = Panel().Options();
    // Stops here on a different count, because the loop below indexes both lists together.
    ASSERT_EQ(options.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(std::string(expected[i].name));
        EXPECT_EQ(options[i].Name, expected[i].name);
        EXPECT_EQ(options[i].Category, expected[i].category);
        EXPECT_EQ(options[i].Kind, expected[i].kind);
        if (expected[i].kind == DebugOptionKind::IntSlider || expected[i].kind == DebugOptionKind::IntField) {
            EXPECT_DOUBLE_EQ(options[i].Range.Min, expected[i].min);
            EXPECT_DOUBLE_EQ(options[i].Range.Max, expected[i].max);
        }
    }
    const std::vector<std::string> presets = {"None",        "SS_621x1104", "SS_621x1344", "SS_1024x1366",
                                              "P_1200x1600", "P_1200x1500", "P_1080x1920", "P_886x1920",
                                              "V_768x1024",  "V_1280x1600"};
    // The order matters as well as the names, since a preset's position in this list is the number
    // the panel reads back for it.
    EXPECT_EQ(Panel().Find("ResolutionPreset")->Choices, presets);

    // Starting again re-binds the same options in place.
    DebugOptions::OnStartup();
    // An unchanged count shows that the second start added no duplicates.
    EXPECT_EQ(Panel().Options().size(), expected.size());
}

// Before a manager exists the declared maximum of 75 applies; afterwards the catalogue's size
// replaces it, here widening the range to 120.
TEST_F(DebugOptionsTest, TheLevelFieldAcceptsExactlyTheCataloguesLevelNumbers) {
    EXPECT_DOUBLE_EQ(Panel().EffectiveRange("Level")->Max, 75.0);
    game::GameManager* manager = Start(120);
    ASSERT_TRUE(manager->CurrentLevel);
    const auto range = Panel().EffectiveRange("Level");
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->Min, 1.0);
    EXPECT_DOUBLE_EQ(range->Max, 120.0);

    struct Case {
        int asked, reached;
    };
    // 500 and 0 are pulled to the nearest end, 120 and 1. 76 lies just past the declared maximum
    // and must pass unchanged, which proves that the catalogue's bound is the one in force. The
    // cases share one manager, so each starts from the level the last one reached.
    for (const Case c : {Case{100, 100}, Case{120, 120}, Case{500, 120}, Case{0, 1}, Case{76, 76}}) {
        SCOPED_TRACE(c.asked);
        ASSERT_TRUE(Panel().SetInt("Level", c.asked));
        // The level number and the loaded level are read after a frame, so that both reflect the
        // write.
        Frames(1);
        EXPECT_EQ(game::Registry::CurrentLevelNo(), c.reached);
        EXPECT_EQ(Panel().GetInt("Level"), c.reached);
        EXPECT_EQ(CurrentPath(*manager), game::LevelCatalogue::LevelPath("FoodLevels", c.reached));
    }
}

TEST_F(DebugOptionsTest, ASmallCatalogueNarrowsTheLevelFieldBelowItsDeclaredRange) {
    game::GameManager* manager = Start(3);
    // 10 fits the declared range of 1 to 75 but not a catalogue of three, so it becomes 3. The
    // index counts from zero, hence 2 below.
    ASSERT_TRUE(Panel().SetInt("Level", 10));
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 3);
    EXPECT_EQ(CurrentIndex(*manager), 2);
}

TEST_F(DebugOptionsTest, WithoutAGameManagerWritesAreRefusedAndReadsStaySafe) {
    // Clears the log, so the messages found below come from this test.
    engine::Debug::Reset();
    game::Registry::SetCoinCount(40);
    // The coins are read through the manager, so without one the panel shows 0 although the
    // registry holds 40.
    EXPECT_EQ(Panel().GetInt("Coins"), 0);
    // A true result means that the panel passed the write on, not that the game took it: the
    // stored balance stays at 40 and the refusal appears in the log.
    EXPECT_TRUE(Panel().SetInt("Coins", 500));
    EXPECT_EQ(game::Registry::CoinCount(), 40);
    EXPECT_TRUE(Panel().SetInt("Level", 5));
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 1);
    EXPECT_TRUE(Panel().Press("ProgressGame"));
    EXPECT_TRUE(Panel().Press("Restart"));
    EXPECT_TRUE(engine::Debug::Contains("DebugOptions: no GameManager to set the coins to 500"));
    EXPECT_TRUE(engine::Debug::Contains("DebugOptions: no GameManager to go to level 5"));
    EXPECT_TRUE(engine::Debug::Contains("DebugOptions: no GameManager to restart"));

    // The stored settings still change: they need no manager.
    EXPECT_TRUE(Panel().SetInt("Speed", 60));
    EXPECT_EQ(game::Registry::Speed(), 60);
    // The flag is read first, so the check holds whatever its default is.
    const bool burnt = game::Registry::BurntCanEnd();
    EXPECT_TRUE(Panel().Press("BurntCanBoxed"));
    EXPECT_EQ(game::Registry::BurntCanEnd(), !burnt);
}

TEST_F(DebugOptionsTest, SpeedIsStoredClampedAndGivenToTheRunner) {
    Start(3);
    struct Case {
        int asked, stored;
    };
    // 60 is kept, while 10 rises to 25 and 250 drops to 100, the ends of the declared range. The
    // stored value and the one the panel reads back must agree.
    for (const Case c : {Case{60, 60}, Case{10, 25}, Case{250, 100}}) {
        SCOPED_TRACE(c.asked);
        ASSERT_TRUE(Panel().SetInt("Speed", c.asked));
        EXPECT_EQ(game::Registry::Speed(), c.stored);
        EXPECT_EQ(Panel().GetInt("Speed"), c.stored);
    }
    // Each of the three writes has to save. Other saves may add to the count, so this is a lower
    // bound.
    EXPECT_GE(dynamic_cast<engine::MemoryPreferenceStore&>(engine::Services::Preferences()).SaveCount(), 3);
}

// The action flips the stored flag, so two presses cancel out whichever value it starts from.
TEST_F(DebugOptionsTest, BurntCanBoxedTwiceReturnsToTheStoredSetting) {
    const bool start = game::Registry::BurntCanEnd();
    Panel().Press("BurntCanBoxed");
    EXPECT_EQ(game::Registry::BurntCanEnd(), !start);
    Panel().Press("BurntCanBoxed");
    EXPECT_EQ(game::Registry::BurntCanEnd(), start);
}

TEST_F(DebugOptionsTest, EachResolutionPresetSwitchesTheScreenToTheSizeItsNameGives) {
    EXPECT_EQ(game::GameManager::ResolutionPreset(), game::ResolutionPreset::None);
    const auto& choices = Panel().Find("ResolutionPreset")->Choices;
    // Starts at 1 because the first choice is None, which has no size in its name.
    for (size_t i = 1; i < choices.size(); ++i) {
        SCOPED_TRACE(choices[i]);
        int width = 0, height = 0;
        // Reading begins after the underscore: SS_621x1104 leaves 621x1104, giving width 621 and
        // height 1104. A result of 2 means that both numbers were read.
        ASSERT_EQ(std::sscanf(choices[i].c_str() + choices[i].find('_') + 1, "%dx%d", &width, &height), 2);
        ASSERT_TRUE(Panel().Choose("ResolutionPreset", choices[i]));
        EXPECT_EQ(engine::Screen::Width(), width);
        EXPECT_EQ(engine::Screen::Height(), height);
        EXPECT_EQ(Panel().GetInt("ResolutionPreset"), int(i));
    }
    // None keeps the screen as it is.
    ASSERT_TRUE(Panel().Choose("ResolutionPreset", "None"));
    EXPECT_EQ(game::GameManager::ResolutionPreset(), game::ResolutionPreset::None);
    // This is the size of V_1280x1600, the last preset the loop chose.
    EXPECT_EQ(engine::Screen::Width(), 1280);
    EXPECT_EQ(engine::Screen::Height(), 1600);

    engine::Debug::Reset();
    // The list ends at index 9, so 12 names no preset. Both this call and the zero width after it
    // must be refused with a log message, leaving preset and screen as they were.
    game::GameManager::SetResolutionPreset(static_cast<game::ResolutionPreset>(12));
    game::GameManager::SetResolution(0, 900);
    EXPECT_EQ(game::GameManager::ResolutionPreset(), game::ResolutionPreset::None);
    EXPECT_EQ(engine::Screen::Width(), 1280);
    EXPECT_TRUE(engine::Debug::Contains("no resolution preset 12"));
    EXPECT_TRUE(engine::Debug::Contains("no screen of 0 x 900"));
    // A valid size is accepted even though no preset has it.
    game::GameManager::SetResolution(700, 900);
    EXPECT_EQ(engine::Screen::Width(), 700);
    EXPECT_EQ(engine::Screen::Height(), 900);
}

// Separates the stored values from the live ones. After the reset, registry reads backed by the
// store fall back to their defaults, while the manager keeps its 320 coins and its level, and the
// owned accessory is still known.
TEST_F(DebugOptionsTest, ResetDataEmptiesTheStoreButLeavesWhatIsInMemory) {
    game::GameManager* manager = Start(5);
    game::Registry::AddToOwnedAccessories("Hand_02");
    ASSERT_TRUE(Panel().SetInt("Coins", 320));
    ASSERT_TRUE(Panel().SetInt("Level", 4));
    game::Registry::SetVibrationEnabled(true);
    game::Registry::Save();
    Frames(1);
    // Held from before the reset, to prove that the very same level object is still current
    // afterwards.
    const engine::Ref<game::Level> level = manager->CurrentLevel;

    ASSERT_TRUE(Panel().Press("Reset Data"));
    const auto& store = dynamic_cast<engine::MemoryPreferenceStore&>(engine::Services::Preferences());
    EXPECT_EQ(store.KeyCount(), 0u);
    EXPECT_EQ(game::Registry::CoinCount(), 0);
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 1);
    EXPECT_FALSE(game::Registry::VibrationEnabled());
    EXPECT_EQ(manager->CoinCount, 320);
    EXPECT_EQ(manager->CurrentLevel.Get(), level.Get());
    EXPECT_TRUE(game::Registry::IsOwnedAccessory("Hand_02"));
}

TEST_F(DebugOptionsTest, ResetDataLastsAcrossARestart) {
    std::string dir = (std::filesystem::temp_directory_path() / "kr_debug_reset_XXXXXX").string();
    // mkdtemp overwrites the trailing X characters in place, so it needs the string's own writable
    // buffer, and it creates a directory with a unique name.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/prefs.db";
    // The store closes before the next one takes the file, as when the process ends.
    auto relaunch = [&] {
        // Putting an in-memory store in the slot lets go of the SQLite one before the file is
        // opened again.
        engine::Services::SetPreferences(std::make_unique<engine::MemoryPreferenceStore>());
        auto store = engine::SqlitePreferenceStore::Open(path);
        EXPECT_TRUE(store->IsPersistent());
        engine::Services::SetPreferences(std::move(store));
    };
    relaunch();
    game::Registry::SetCoinCount(900);
    game::Registry::SetSpeed(70);
    // The values must reach the file before the reset; otherwise their absence after reopening
    // would prove nothing.
    ASSERT_TRUE(game::Registry::Save());

    Panel().Press("Reset Data");
    relaunch();
    EXPECT_FALSE(engine::Services::Preferences().HasKey("CoinCountKey"));
    EXPECT_FALSE(engine::Services::Preferences().HasKey("SpeedKey"));
    EXPECT_EQ(game::Registry::CoinCount(), 0);
    // 38 is the speed reported when none is stored.
    EXPECT_EQ(game::Registry::Speed(), 38);

    // Releases the database file before its directory is deleted.
    engine::Services::SetPreferences(std::make_unique<engine::MemoryPreferenceStore>());
    std::error_code ec;
    // The overload with an error code does not throw, so a failed cleanup does not fail the test.
    std::filesystem::remove_all(dir, ec);
}

TEST_F(DebugOptionsTest, WritesTellTheirListenersAndThePanelWithTheRightNames) {
    Start(5);
    std::vector<std::string> properties, shown;
    engine::Connection a = DebugOptions::Current().PropertyChanged.Connect(
        [&](std::string_view name) { properties.emplace_back(name); });
    engine::Connection b =
        Panel().OptionChanged.Connect([&](std::string_view name) { shown.emplace_back(name); });

    Panel().SetInt("Level", 2);
    Panel().SetInt("Speed", 40);
    Panel().Choose("ResolutionPreset", 3);
    Panel().SetInt("Coins", 9);
    Panel().Press("SwitchCamera");
    // Property listeners hear LevelNo where the panel announces Level; the other names match. The
    // camera action adds nothing to either list.
    EXPECT_EQ(properties, (std::vector<std::string>{"LevelNo", "Speed", "ResolutionPreset", "Coins"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Level", "Speed", "ResolutionPreset", "Coins"}));

    // A panel installed later hears the changes; the replaced one does not.
    engine::Services::SetDebugOptions(std::make_unique<engine::HeadlessDebugOptions>());
    std::vector<std::string> later;
    engine::Connection c =
        Panel().OptionChanged.Connect([&](std::string_view name) { later.emplace_back(name); });
    // Called on the options directly, not through the panel, yet the panel must still announce it.
    DebugOptions::Current().SetCoins(11);
    EXPECT_EQ(later, (std::vector<std::string>{"Coins"}));
    // Still the four names from before, so the replaced panel heard nothing of this change.
    EXPECT_EQ(shown.size(), 4u);
}

TEST_F(DebugOptionsTest, CustomRangesReplaceEarlierOnesRefuseNaNAndResetWithTheStatics) {
    using game::DebugOptionsCustomization;
    engine::Debug::Reset();
    EXPECT_FALSE(DebugOptionsCustomization::GetOptionRange("Speed"));
    DebugOptionsCustomization::AddOptionRange("Speed", 30, 40);
    DebugOptionsCustomization::AddOptionRange("Speed", 50, 60);
    // A bound that is not a number is refused and logged, and the earlier range of 50 to 60 stays.
    DebugOptionsCustomization::AddOptionRange("Speed", std::nan(""), 70);
    ASSERT_TRUE(DebugOptionsCustomization::GetOptionRange("Speed"));
    EXPECT_DOUBLE_EQ(DebugOptionsCustomization::GetOptionRange("Speed")->Min, 50.0);
    EXPECT_TRUE(engine::Debug::Contains("the range of Speed is not a number"));
    // 99 is within the declared maximum of 100, but the custom range holds it to 60.
    Panel().SetInt("Speed", 99);
    EXPECT_EQ(game::Registry::Speed(), 60);

    // An empty catalogue leaves the level field nothing to accept.
    DebugOptionsCustomization::AddOptionRange("Level", 1, 0);
    EXPECT_TRUE(engine::Debug::Contains("holds no value"));
    EXPECT_FALSE(Panel().SetInt("Level", 1));

    // Custom ranges and property listeners are static state; resetting them keeps one test from
    // affecting the next.
    engine::Statics::ResetAll();
    EXPECT_FALSE(DebugOptionsCustomization::GetOptionRange("Speed"));
    EXPECT_FALSE(DebugOptionsCustomization::GetOptionRange("Level"));
    EXPECT_EQ(DebugOptions::Current().PropertyChanged.Count(), 0u);
}

}  // namespace
}  // namespace game_testing
