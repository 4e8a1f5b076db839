/*
 * Checks how level JSON becomes a template, and what is logged when it is refused. Most tests use
 * a temporary data root: they either hand text straight to the loader or write files there and go
 * through the resource system, which also insists on the end pieces. Errors are read back from the
 * engine's log, so tests clear it before each step whose lines they count. The last test boots the
 * default data instead and builds its whole food set.
 */
#include "content/levels/LevelLoader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/Boot.h"
#include "content/levels/LevelSets.h"
#include "content/templates/BasicTemplates.h"
#include "content/templates/CustomerTemplates.h"
#include "content/templates/EndAreaTemplates.h"
#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateValues.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/config/LevelCatalogue.h"
#include "game/core/Level.h"
#include "support/EngineFixture.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Compares each component within 0.0001, since transforms go through float arithmetic; `what` and
// the index tell which component was off.
void ExpectVec3(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << "[" << i << "]";
}

// Picks the error lines out of the engine log in the order they were written. Warnings and other
// levels are left out, and lines from before the last ClearLines are gone.
std::vector<std::string> ErrorTexts() {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : engine::Debug::Lines())
        if (line.level == engine::LogLevel::Error) texts.push_back(line.text);
    return texts;
}

class LevelLoaderTest : public testing_support::EngineTest {
protected:
    // Points the resource system at an empty folder of its own, then registers the loader and the
    // basic templates. The customer and end area templates are left out here; the test that needs
    // them registers them itself.
    LevelLoaderTest() {
        std::string pattern = (fs::temp_directory_path() / "kr_levels_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Root = pattern;
        fs::create_directories(m_Root / "FoodLevels");
        engine::Resources::SetDataRoot(m_Root.string());
        LevelLoader::Register();
        RegisterBasicTemplates();
    }
    ~LevelLoaderTest() override {
        // The error code form does not throw, which matters inside a destructor.
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }
    // Takes a resource path without extension, as the loader's callers do, and adds ".json". The
    // temporary stream closes at the end of the statement, so the file is complete before a test
    // loads it.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(m_Root / (path + ".json"), std::ios::binary) << text;
    }

    fs::path m_Root;
};

TEST_F(LevelLoaderTest, AGoodFileBuildsTheLevelTreeWithItsPlacementsAndValues) {
    // The three entries cover different ground: a renamed object with number values, one with a
    // rotation and vector values, and one with a scale, a "comment" key that is accepted, and no
    // values at all.
    const auto tmpl = LevelLoader::Load("FoodLevels/Level001", R"({
        "type": "Donut",
        "objects": [
            {"template": "Track", "name": "Start", "position": [0, 0, 5], "values": {"length": 20, "width": 4}},
            {"template": "EmptyArea", "position": [-4, -1, 10], "rotation": [0, 90, 0],
             "values": {"size": [3, 2, 20], "center": [0, 0.5, 0]}},
            {"template": "Obstacle", "scale": [2, 1, 1], "comment": "default size"}
        ]})");
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(ErrorTexts().empty());

    engine::GameObject* root = engine::Instantiate(*tmpl);
    EXPECT_EQ(root->GetName(), "FoodLevels/Level001");
    EXPECT_EQ(tmpl->GetName(), "FoodLevels/Level001");
    const auto* level = root->GetComponent<game::Level>();
    ASSERT_NE(level, nullptr);
    // "Donut" is stored as food type 1.
    EXPECT_EQ(level->Type, 1);
    ASSERT_EQ(root->GetChildCount(), 3u);

    engine::GameObject* track = root->GetChild(0);
    // The entry's "name" replaces the template name; the next entry has none and so keeps
    // "EmptyArea".
    EXPECT_EQ(track->GetName(), "Start");
    ExpectVec3(track->GetTransform().GetLocalPosition(), {0, 0, 5}, "track position");
    engine::Transform* mesh = track->GetTransform().Find("Mesh");
    ASSERT_NE(mesh, nullptr);
    const auto* renderer = mesh->GetGameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMeshName(), "TrackPiece");
    EXPECT_TRUE(renderer->IsActiveAndEnabled());
    // The piece runs forward from its position by its length.
    ExpectVec3(mesh->GetLocalScale(), {4, 1, 20}, "mesh scale");
    // The track sits at z 5 and is 20 long, so it covers 5 to 25 and its centre lies at 5 + 20 / 2
    // = 15.
    ExpectVec3(mesh->GetPosition(), {0, 0, 15}, "mesh centre");

    engine::GameObject* area = root->GetChild(1);
    EXPECT_EQ(area->GetName(), "EmptyArea");
    EXPECT_EQ(area->GetTag(), "EmptyArea");
    ExpectVec3(area->GetTransform().GetLocalPosition(), {-4, -1, 10}, "area position");
    ExpectVec3(area->GetTransform().GetLocalEulerAngles(), {0, 90, 0}, "area rotation");
    const auto* areaVolume = area->GetComponent<engine::TriggerVolume>();
    ASSERT_NE(areaVolume, nullptr);
    ExpectVec3(areaVolume->GetSize(), {3, 2, 20}, "area size");
    ExpectVec3(areaVolume->GetCenter(), {0, 0.5f, 0}, "area centre");

    engine::GameObject* obstacle = root->GetChild(2);
    EXPECT_EQ(obstacle->GetTag(), "Obstacle");
    ExpectVec3(obstacle->GetTransform().GetLocalScale(), {2, 1, 1}, "obstacle scale");
    // The entry's scale goes to the transform alone: the volume keeps the template's default size
    // because the entry gives no values.
    ExpectVec3(obstacle->GetComponent<engine::TriggerVolume>()->GetSize(),
               BasicTemplates::DefaultObstacleSize, "obstacle size");
    EXPECT_TRUE(obstacle->GetComponent<engine::TriggerVolume>()->IsActiveAndEnabled());

    // The template is a value: a second level object is the same tree.
    engine::GameObject* again = engine::Instantiate(*tmpl);
    EXPECT_EQ(again->GetChildCount(), 3u);
    EXPECT_EQ(again->GetChild(0)->GetName(), "Start");
}

TEST_F(LevelLoaderTest, EachKindOfBadFileIsRefusedWithOneLineNamingPathAndEntry) {
    // A template without registered values, needed for the last case, where giving it any value
    // must be refused.
    ObjectTemplates::Register("Marker", engine::Template("Marker", [](engine::GameObject&) {}));
    const std::string track = R"({"template": "Track"})";
    struct Case {
        std::string text;
        std::string line;
    };
    // Every expected line starts with the path given to the loader; the cases add only what
    // follows it.
    const std::string p = "Level FoodLevels/Level003: ";
    // Each text breaks one rule, and misspellings such as "positon" and "lenght" are deliberate.
    // Entry numbers count from 0, so "Sawx" after four tracks is entry 4. The scale 1e39 is a
    // valid JSON number but exceeds the largest float, about 3.4e38, and is refused like a
    // non-number.
    const Case cases[] = {
        {R"({"type": "Pizza", "objects": [)", p + "not valid JSON"},
        {R"([{"type": "Pizza"}])", p + "must hold a JSON object"},
        {R"({"objects": []})", p + R"("type" must be a food type name)"},
        {R"({"type": 0, "objects": []})", p + R"("type" must be a food type name)"},
        {R"({"type": "Pasta", "objects": []})", p + R"(unknown type "Pasta")"},
        {R"({"type": "Pizza"})", p + R"("objects" must be an array)"},
        {R"({"type": "Pizza", "objects": [], "colour": 1})", p + R"(unknown key "colour")"},
        {R"({"type": "Pizza", "objects": [)" + track + ", 7]}", p + "entry 1: must be an object"},
        {R"({"type": "Pizza", "objects": [{"name": "x"}]})",
         p + R"(entry 0: "template" must be a template name)"},
        {R"({"type": "Pizza", "objects": [)" + track + "," + track + "," + track + "," + track +
             R"(, {"template": "Sawx"}]})",
         p + R"(entry 4 ("Sawx"): unknown template)"},
        {R"({"type": "Pizza", "objects": [{"template": "FoodLevels/Level001"}]})",
         p + R"(entry 0 ("FoodLevels/Level001"): unknown template)"},
        {R"({"type": "Pizza", "objects": [{"template": "Track", "positon": [0, 0, 0]}]})",
         p + R"(entry 0 ("Track"): unknown key "positon")"},
        {R"({"type": "Pizza", "objects": [{"template": "Track", "name": 3}]})",
         p + R"(entry 0 ("Track"): "name" must be a text)"},
        {R"({"type": "Pizza", "objects": [{"template": "Track", "position": [0, 1]}]})",
         p + R"(entry 0 ("Track"): "position" must be an array of three numbers)"},
        {R"({"type": "Pizza", "objects": [{"template": "Track", "rotation": [0, "90", 0]}]})",
         p + R"(entry 0 ("Track"): "rotation" must be an array of three numbers)"},
        {R"({"type": "Pizza", "objects": [{"template": "Track", "scale": [1, 1e39, 1]}]})",
         p + R"(entry 0 ("Track"): "scale" must be an array of three numbers)"},
        {R"({"type": "Pizza", "objects": [{"template": "Track", "values": [20]}]})",
         p + R"(entry 0 ("Track"): "values" must be an object)"},
        {R"({"type": "Pizza", "objects": [{"template": "Track", "values": {"lenght": 20}}]})",
         p + R"(entry 0 ("Track"): unknown value "lenght")"},
        {R"({"type": "Pizza", "objects": [{"template": "Track", "values": {"length": -2}}]})",
         p + R"(entry 0 ("Track"): value "length" must be a positive number)"},
        {R"({"type": "Pizza", "objects": [{"template": "Obstacle", "values": {"size": [1, 0, 1]}}]})",
         p + R"(entry 0 ("Obstacle"): value "size" must be three positive numbers)"},
        {R"({"type": "Pizza", "objects": [{"template": "Marker", "values": {"x": 1}}]})",
         p + R"(entry 0 ("Marker"): takes no values, got "x")"},
    };
    // Taken before any load, so that an object left behind in the world by a refused file would
    // show as an extra root.
    const size_t roots = engine.GetWorld().Roots().size();
    for (const Case& c : cases) {
        engine::Debug::ClearLines();
        EXPECT_EQ(LevelLoader::Load("FoodLevels/Level003", c.text), nullptr) << c.text;
        // Counts lines of every level, not only errors: one bad file must give exactly one line,
        // with no follow-up messages.
        ASSERT_EQ(engine::Debug::Lines().size(), 1u) << c.text;
        EXPECT_EQ(engine::Debug::Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(engine::Debug::Lines()[0].text, c.line);
    }
    // Values were tried on scratch objects that are gone again.
    EXPECT_EQ(engine.GetWorld().Roots().size(), roots);
}

// Values are applied twice over a level's life: once on a trial object while loading, to find bad
// values early, and again on each object built from the template. The trial must not wake
// components, and an exception from the applier must become an ordinary refusal.
TEST_F(LevelLoaderTest, ValuesAreTriedWithoutRunningHooksAndAThrowingApplierIsARefusal) {
    ObjectTemplates::Register("Probe", engine::Template("Probe", [this](engine::GameObject& root) {
                                  root.AddComponent<testing_support::Probe>(journal, "probe");
                              }));
    // Counts the applier's runs; it is captured by reference and so must outlive the registered
    // function's use in this test.
    int applied = 0;
    TemplateValues::RegisterValues("Probe",
                                   [&applied](engine::GameObject& object, const nlohmann::json& values) {
                                       ++applied;
                                       // `at` throws when the key is missing and `get<int>` throws
                                       // for a text. The second load below relies on the latter
                                       // with "layer": "x".
                                       object.SetLayer(values.at("layer").get<int>());
                                       // An empty optional means the values were accepted.
                                       return std::optional<std::string>{};
                                   });
    const size_t roots = engine.GetWorld().Roots().size();

    const auto tmpl = LevelLoader::Load(
        "FoodLevels/Level001",
        R"({"type": "Hamburger", "objects": [{"template": "Probe", "values": {"layer": 8}}]})");
    ASSERT_TRUE(tmpl);
    // The one run so far is the trial during loading; nothing has been instantiated yet.
    EXPECT_EQ(applied, 1);
    // The trial object carried a Probe, so an empty journal shows that its hooks did not run.
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(engine.GetWorld().Roots().size(), roots);

    engine::GameObject* root = engine::Instantiate(*tmpl);
    // Instantiating applied the values again, this time to the real object: 1 + 1 = 2.
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(root->GetChild(0)->GetLayer(), 8);
    EXPECT_EQ(root->GetComponent<game::Level>()->Type, 3);
    EXPECT_TRUE(journal.Has("probe.Awake"));

    engine::Debug::ClearLines();
    EXPECT_EQ(LevelLoader::Load(
                  "FoodLevels/Level002",
                  R"({"type": "Pizza", "objects": [{"template": "Probe", "values": {"layer": "x"}}]})"),
              nullptr);
    ASSERT_EQ(ErrorTexts().size(), 1u);
    // Only the start is compared, leaving room for further detail after the fixed words.
    EXPECT_TRUE(ErrorTexts()[0].starts_with(
        R"(Level FoodLevels/Level002: entry 0 ("Probe"): values could not be applied)"))
        << ErrorTexts()[0];
    EXPECT_EQ(engine.GetWorld().Roots().size(), roots + 1);  // only the level made above
}

// Goes through the resource system rather than the loader's own Load. That path reads files from
// the data root, hands out the same template on a repeated request and refuses levels that lack an
// end piece.
TEST_F(LevelLoaderTest, ResourcesLoadLevelFilesOnceAndRefuseBadOnesAndOnesThatNeverEnd) {
    RegisterCustomerTemplates();
    RegisterEndAreaTemplates();
    // The three end pieces, shared by both files, so that the second one fails for its unknown
    // template and not for a missing piece.
    const std::string ends =
        R"({"template": "FinishLine"}, {"template": "EndPlatform"}, {"template": "EndArea"})";
    Write("FoodLevels/Level001", R"({"type": "Pizza", "objects": [{"template": "Track"}, )" + ends + "]}");
    Write("FoodLevels/Level002", R"({"type": "Pizza", "objects": [{"template": "Sawx"}, )" + ends + "]}");

    const engine::TemplatePtr first = engine::Resources::Load("FoodLevels/Level001");
    ASSERT_TRUE(first);
    // Compares pointers: the second request must return the very same template, not an equal one
    // built anew.
    EXPECT_EQ(engine::Resources::Load("FoodLevels/Level001"), first);

    engine::Debug::ClearLines();
    EXPECT_EQ(engine::Resources::Load("FoodLevels/Level002"), nullptr);
    // Counts only lines that carry the level's prefix, since a failed resource load may log other
    // errors as well. Each match adds true, that is 1.
    int levelLines = 0;
    for (const std::string& text : ErrorTexts())
        levelLines += text.starts_with("Level FoodLevels/Level002: ");
    EXPECT_EQ(levelLines, 1);
    EXPECT_TRUE(engine::Debug::Contains(R"(entry 0 ("Sawx"): unknown template)"));

    // Without any one of its end pieces a level could never be finished: the game refuses it,
    // while the plain load (templates tried out alone) still builds it.
    const char* pieces[] = {"FinishLine", "EndPlatform", "EndArea"};
    // Leaves out one piece per round. With `missing` 0 the level holds Track, EndPlatform and
    // EndArea and is written as Level003; the next rounds use Level004 and Level005, so no round
    // reuses a path.
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(pieces[missing]);
        std::string objects = R"({"template": "Track"})";
        for (int i = 0; i < 3; ++i)
            if (i != missing) objects += std::string(R"(, {"template": ")") + pieces[i] + "\"}";
        const std::string text = R"({"type": "Pizza", "objects": [)" + objects + "]}";
        const std::string path = "FoodLevels/Level00" + std::to_string(3 + missing);
        Write(path, text);
        engine::Debug::ClearLines();
        EXPECT_EQ(engine::Resources::Load(path), nullptr);
        ASSERT_FALSE(ErrorTexts().empty());
        EXPECT_EQ(ErrorTexts()[0], "Level " + path + ": missing end piece \"" + pieces[missing] + "\"");
        // The same text passes the loader's plain Load, which shows that the end piece rule
        // belongs to the resource path alone.
        EXPECT_TRUE(LevelLoader::Load(path, text));
    }
}

TEST_F(LevelLoaderTest, TheSetCountsLevelFilesFromOneUpToTheFirstGap) {
    // Levels 1 and 2 are in sequence, 3 is missing and 4 lies beyond the gap. The other names do
    // not have the level form and must not count, so the message speaks of one later file. The
    // contents are bare "{}", not playable levels: counting goes by file name.
    for (const char* name : {"Level001", "Level002", "Level004", "Level0003", "Level1x3", "notes"})
        Write(std::string("FoodLevels/") + name, "{}");
    EXPECT_EQ(LevelSets::Count("FoodLevels"), 2);
    EXPECT_TRUE(
        engine::Debug::Contains("FoodLevels/Level003 is missing; 1 later level files are not played"));

    engine::Debug::ClearLines();
    // A set without a folder counts as empty and is reported with one error, not with an
    // exception.
    EXPECT_EQ(LevelSets::Count("NoSuchSet"), 0);
    EXPECT_EQ(ErrorTexts().size(), 1u);
}

// Kept apart from the fixture above because it needs the default data root, not a temporary one.
class FixtureLevelsTest : public testing_support::EngineTest {};

TEST_F(FixtureLevelsTest, EveryLevelOfTheDefaultSetLoadsAndBuilds) {
    // Every template a level may name, without the scenes.
    BootOptions options;
    options.LoadIntro = false;
    ASSERT_TRUE(Boot(options));
    const int32_t count = LevelSets::Count("FoodLevels");
    ASSERT_EQ(count, 40);
    // Level numbers start at 1, hence the (n - 1) / 10 below: levels 1 to 10 give type 0, level 11
    // gives 1 and level 40 gives 3.
    for (int32_t n = 1; n <= count; ++n) {
        const std::string path = game::LevelCatalogue::LevelPath("FoodLevels", n);
        const engine::TemplatePtr tmpl = engine::Resources::Load(path);
        ASSERT_TRUE(tmpl) << path;
        engine::GameObject* root = engine::Instantiate(*tmpl);
        const auto* level = root->GetComponent<game::Level>();
        ASSERT_NE(level, nullptr) << path;
        EXPECT_GT(root->GetChildCount(), 0u) << path;
        // Ten levels of each food: pizza, donut, hot dog (from the default food start 21), hamburger.
        EXPECT_EQ(level->Type, (n - 1) / 10) << path;
        // Removes each level at once, so that the forty levels do not pile up in the world.
        engine::DestroyImmediate(root);
    }
    // The message after << is evaluated only when the check fails, so [0] is not read from an
    // empty list.
    EXPECT_TRUE(ErrorTexts().empty()) << ErrorTexts()[0];
}

}  // namespace
}  // namespace content
