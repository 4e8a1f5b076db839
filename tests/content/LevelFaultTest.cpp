// A level file the game cannot play, met while the game runs: the file is reported with its path
// and, for a bad entry, the entry; the current level stays and the game plays on with it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/runner/PlayerBehaviour.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// One faulty level file: `what` names the case and becomes part of the test name, `text` is
// written out as Level002, and `report` is the piece of log text that loading it must produce.
struct Fault {
    const char* what;
    const char* text;
    const char* report;
};

// Entries are counted from 0, so "Sawx", second in its list, is reported as entry 1. The last case
// keeps the other two end pieces, so the finish line is the only thing missing.
const Fault kFaults[] = {
    {"bad JSON", R"({"type": "Pizza", "objects": [{"template": "Track")",
     "Level FoodLevels/Level002: not valid JSON"},
    {"an unknown template",
     R"({"type": "Pizza", "objects": [{"template": "Track"}, {"template": "Sawx"}, {"template": "FinishLine"},
        {"template": "EndPlatform"}, {"template": "EndArea"}]})",
     R"(Level FoodLevels/Level002: entry 1 ("Sawx"): unknown template)"},
    {"a missing finish line",
     R"({"type": "Pizza", "objects": [{"template": "Track"}, {"template": "EndPlatform"}, {"template": "EndArea"}]})",
     R"(Level FoodLevels/Level002: missing end piece "FinishLine")"},
};

class LevelFaultTest : public testing_support::EngineTest, public testing::WithParamInterface<Fault> {
protected:
    // Builds a data root of two levels before the test body boots from it: a copy of the real
    // Level001 to play on and the faulty text as Level002. mkdtemp writes the final folder name
    // into the pattern, so the string must be mutable.
    LevelFaultTest() {
        std::string pattern = (fs::temp_directory_path() / "kr_fault_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Root = pattern;
        fs::create_directories(m_Root / "FoodLevels");
        fs::copy_file(fs::path(BootOptions::DefaultDataRoot()) / "FoodLevels" / "Level001.json",
                      m_Root / "FoodLevels" / "Level001.json");
        std::ofstream(m_Root / "FoodLevels" / "Level002.json", std::ios::binary) << GetParam().text;
    }
    ~LevelFaultTest() override {
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }
    fs::path m_Root;
};

TEST_P(LevelFaultTest, TheFileIsReportedAndTheCurrentLevelStaysInPlay) {
    BootOptions options;
    options.DataRoot = m_Root.string();
    game::GameManager* manager = testing_support::BootToFirstLevel(engine, options);
    ASSERT_TRUE(manager);
    // The faulty file is listed as a level too, so its fault is met only when GoTo loads it.
    ASSERT_EQ(manager->ActiveLevels().size(), 2u);
    // Kept as a raw pointer to compare identity: a freshly built copy of level 1 would not pass as
    // the level that stayed.
    const game::Level* first = manager->CurrentLevel.Get();

    engine::Debug::ClearLines();
    manager->GoTo(2, -1);
    EXPECT_TRUE(engine::Debug::Contains(GetParam().report));
    EXPECT_TRUE(engine::Debug::Contains("FoodLevels/Level002; the current level stays"));
    EXPECT_EQ(manager->CurrentLevel.Get(), first);
    // GoTo asked for level 2, yet the level number must still read 1 after the refusal.
    EXPECT_EQ(game::Registry::CurrentLevelNo(), 1);

    // The run goes on on the level that stayed.
    Frames(2);
    manager->ProgressGame();
    engine::Input::PressTouch(0, {540.0f, 700.0f});
    Frames(120);
    EXPECT_EQ(manager->GameState(), game::GameState::Playing);
    EXPECT_EQ(manager->CurrentLevel.Get(), first);
    // The state and level checks would also hold for a player standing still; the position shows
    // that the run moves on.
    EXPECT_GT(manager->PlayerBehaviour->GetTransform().GetPosition().z, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Faults, LevelFaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the rest is dropped: "bad JSON" becomes "badJSON". The
                             // results must stay distinct between cases.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace content
