/*
 * Checks that scenes are swapped at the right moment and that templates are found by path, whether
 * registered in code or read from files. Scene builders create objects that write to a shared
 * journal, which shows afterwards which of them were destroyed. The resource tests write small
 * files to a temporary directory, point the data root there and register a loader that counts its
 * calls. Comparing those counts and the returned pointers tells a cached answer from a fresh load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class SceneAndResourcesTest : public testing_support::EngineTest {};

TEST_F(SceneAndResourcesTest, AsyncLoadReplacesTheSceneButKeepsPersistentObjects) {
    auto& scenes = SceneManager::Get();
    // The builder runs when the scene is loaded, not when it is registered. One object is marked
    // persistent so that the same load leaves both kinds behind.
    scenes.Register("Intro", [&] {
        GameObject::Create("intro-only")->AddComponent<Probe>(journal, "intro");
        GameObject* keeper = GameObject::Create("keeper");
        keeper->AddComponent<Probe>(journal, "keeper");
        DontDestroyOnLoad(keeper);
    });
    scenes.Register("Game", [&] { GameObject::Create("game-only")->AddComponent<Probe>(journal, "game"); });
    ASSERT_TRUE(scenes.LoadSceneNow("Intro"));
    bool completed = false;
    AsyncOperation op = scenes.LoadSceneAsync("Game");
    op.OnCompleted([&] { completed = true; });
    // The first step must leave the old scene whole and the operation unfinished; the swap and the
    // callback come with the second. Code that starts a load can therefore still use the old
    // objects during that frame.
    engine.Step(1.0f / 60);
    EXPECT_FALSE(op.IsDone());
    EXPECT_NE(engine.GetWorld().Find("intro-only"), nullptr);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(scenes.ActiveSceneName(), "Game");
    EXPECT_EQ(engine.GetWorld().Find("intro-only"), nullptr);
    EXPECT_NE(engine.GetWorld().Find("keeper"), nullptr);
    EXPECT_NE(engine.GetWorld().Find("game-only"), nullptr);
    EXPECT_TRUE(journal.Has("intro.OnDestroy"));
    // Find alone could not tell a kept object from one that was destroyed and built again, so the
    // journal must show that it was not destroyed.
    EXPECT_FALSE(journal.Has("keeper.OnDestroy"));
}

TEST_F(SceneAndResourcesTest, UnknownSceneIsReportedAndNothingChanges) {
    EXPECT_FALSE(SceneManager::Get().LoadScene("Nowhere"));
    // An unknown name yields an invalid operation, so callers can test the handle before waiting
    // on it.
    EXPECT_FALSE(SceneManager::Get().LoadSceneAsync("Nowhere").IsValid());
    EXPECT_TRUE(Debug::Contains("Scene not found: Nowhere"));
}

TEST_F(SceneAndResourcesTest, UnknownTemplatePathGivesNoneAndALogLineNamingIt) {
    EXPECT_EQ(Resources::Load("FoodLevels/Level999"), nullptr);
    EXPECT_TRUE(Debug::Contains("FoodLevels/Level999"));
}

TEST_F(SceneAndResourcesTest, DataFilesBecomeTemplatesThroughTheirLoader) {
    // The process id in the name keeps test programs running at the same time from sharing or
    // deleting each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("kr-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Set");
    std::ofstream(dir / "Set" / "Level001.json") << "{\"name\": \"first\"}";
    std::ofstream(dir / "Set" / "Level002.json") << "broken";
    Resources::SetDataRoot(dir.string());
    int loads = 0;
    // A loader is chosen by file extension but receives the path without it, which is why the
    // template ends up named Set/Level001. Returning null is how it reports text it cannot use.
    Resources::RegisterLoader(".json", [&](const std::string& path, const std::string& text) -> TemplatePtr {
        ++loads;
        if (text.front() != '{') return nullptr;
        return std::make_shared<const Template>(path, [](GameObject&) {});
    });
    TemplatePtr t = Resources::Load("Set/Level001");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Instantiate(*t)->GetName(), "Set/Level001");
    // The same pointer and an unchanged count together show that the second call did not go
    // through the loader again.
    EXPECT_EQ(Resources::Load("Set/Level001"), t);  // cached
    EXPECT_EQ(loads, 1);
    // The file exists but the loader refuses it, so the caller gets null and the log names the
    // path.
    EXPECT_EQ(Resources::Load("Set/Level002"), nullptr);
    EXPECT_TRUE(Debug::Contains("Set/Level002"));
    std::filesystem::remove_all(dir);
}

// Find answers from what is registered or already loaded, and never reads or logs.
TEST_F(SceneAndResourcesTest, FindGivesRegisteredAndLoadedTemplatesOnlyAndLogsNothing) {
    const auto dir = std::filesystem::temp_directory_path() / ("kr-find-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Set");
    // A real file has to exist here. Otherwise a null result from Find would not show that it
    // stays away from the disk.
    std::ofstream(dir / "Set" / "Level001.json") << "{}";
    Resources::SetDataRoot(dir.string());
    int loads = 0;
    Resources::RegisterLoader(".json", [&](const std::string& path, const std::string&) -> TemplatePtr {
        ++loads;
        return std::make_shared<const Template>(path, [](GameObject&) {});
    });
    // The key and the template's own name differ on purpose: lookup goes by Props/Crate, while the
    // template is still called Crate.
    Resources::Register("Props/Crate", Template("Crate", [](GameObject&) {}));
    Debug::ClearLines();

    const TemplatePtr crate = Resources::Find("Props/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetName(), "Crate");
    EXPECT_EQ(Resources::Load("Props/Crate"), crate);
    EXPECT_EQ(Resources::Find("Set/Level001"), nullptr);  // on disk, not loaded yet
    EXPECT_EQ(Resources::Find("Props/Barrel"), nullptr);
    EXPECT_EQ(loads, 0);
    // Two lookups have just failed, so an empty log shows that a miss in Find is an ordinary
    // answer, unlike a miss in Load.
    EXPECT_TRUE(Debug::Lines().empty());

    const TemplatePtr level = Resources::Load("Set/Level001");
    ASSERT_NE(level, nullptr);
    // Loading makes the template visible to Find, and the count stays at one because both return
    // the same object.
    EXPECT_EQ(Resources::Find("Set/Level001"), level);
    EXPECT_EQ(loads, 1);
    std::filesystem::remove_all(dir);
}

TEST_F(SceneAndResourcesTest, PathsCannotLeaveTheDataRoot) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Rejected are absolute paths, parent steps, backslashes, empty segments and drive prefixes.
    // In a/../../b the first parent step merely undoes a, but the second one climbs above the
    // root.
    for (Case c : {Case{"FoodLevels/Level001", true}, Case{"../etc/passwd", false},
                   Case{"/etc/passwd", false}, Case{"a/../../b", false}, Case{"a\\b", false}, Case{"", false},
                   Case{"a//b", false}, Case{"C:/x", false}})
        EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
    // Reading text has to apply the same rule itself, since callers can reach it without checking
    // the path first.
    EXPECT_FALSE(Resources::ReadText("../secret").has_value());
}

}  // namespace
