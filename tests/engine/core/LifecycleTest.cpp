#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class LifecycleTest : public testing_support::EngineTest {};

// Creates a child with a probe from inside its own Update, once.
class Spawner : public Component {
public:
    Spawner(Journal& j) : m_Journal(j) {}
    Ref<GameObject> spawned;

protected:
    void Update() override {
        if (spawned) return;
        GameObject* go = GameObject::Create("spawned");
        go->AddComponent<Probe>(m_Journal, "late");
        spawned = go;
    }

private:
    Journal& m_Journal;
};

class SelfDestroyer : public Component {
protected:
    void Update() override { Destroy(&GetGameObject()); }
};

TEST_F(LifecycleTest, InstantiateRunsAwakeAndOnEnableBeforeReturningAndStartBeforeFirstUpdate) {
    Template tmpl("Thing", [&](GameObject& root) {
        root.AddComponent<Probe>(journal, "a");
        GameObject* child = GameObject::Create("child", &root);
        child->AddComponent<Probe>(journal, "b");
    });
    GameObject* go = Instantiate(tmpl);
    EXPECT_EQ(go->GetName(), "Thing");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    engine.Step(1.0f / 60);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                        "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>(journal);
    engine.Step(1.0f / 60);  // spawner starts and spawns during Update
    EXPECT_TRUE(journal.Has("late.Awake"));
    EXPECT_FALSE(journal.Has("late.Start"));
    EXPECT_FALSE(journal.Has("late.Update"));
    EXPECT_TRUE(journal.Has("late.LateUpdate") == false);

    engine.Step(1.0f / 60);
    EXPECT_EQ(journal.Count("late.Start"), 1);
    EXPECT_LT(journal.IndexOf("late.Start"), journal.IndexOf("late.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameThenDisableThenDestroy) {
    GameObject* go = GameObject::Create("victim");
    auto* probe = go->AddComponent<Probe>(journal, "v");
    Ref<GameObject> ref(go);
    Ref<Probe> probeRef(probe);
    engine.Step(1.0f / 60);

    Destroy(go);
    EXPECT_TRUE(ref);  // still alive within the frame
    EXPECT_TRUE(go->IsDestroyRequested());
    journal.lines.clear();
    engine.Step(1.0f / 60);
    // Destroy requested between frames: the next frame still updates it, then tears it down.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);

    Destroy(ref.Get());  // null: harmless
    engine.Step(1.0f / 60);
}

TEST_F(LifecycleTest, DestroyingTwiceRunsTeardownOnce) {
    GameObject* go = GameObject::Create("victim");
    go->AddComponent<Probe>(journal, "v");
    Destroy(go);
    Destroy(go);
    engine.Step(1.0f / 60);
    EXPECT_EQ(journal.Count("v.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ObjectDestroyedInsideItsOwnUpdateIsGoneAtFrameEnd) {
    GameObject* go = GameObject::Create("self");
    go->AddComponent<SelfDestroyer>();
    go->AddComponent<Probe>(journal, "p");
    Ref<GameObject> ref(go);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.Count("p.OnDestroy"), 1);
}

TEST_F(LifecycleTest, SubtreeTeardownDisablesAllBeforeDestroyingAnyParentsFirst) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>(journal, "p");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>(journal, "c");
    Ref<GameObject> childRef(child);
    journal.lines.clear();
    Destroy(parent);
    engine.Step(1.0f / 60);
    const auto& l = journal.lines;
    std::vector<std::string> teardown(l.end() - 4, l.end());
    EXPECT_EQ(teardown,
              (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesActiveChildrenOnly) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b", parent);
    a->AddComponent<Probe>(journal, "a");
    auto* pb = b->AddComponent<Probe>(journal, "b");
    b->SetActive(false);
    engine.Step(1.0f / 60);
    journal.lines.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_FALSE(a->IsActiveInHierarchy());
    EXPECT_TRUE(a->IsActiveSelf());

    engine.Step(1.0f / 60);
    EXPECT_FALSE(journal.Has("a.Update"));

    journal.lines.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.OnEnable"}));
    EXPECT_FALSE(pb->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakensWhenFirstActivated) {
    Template tmpl("Sleeper", [&](GameObject& root) {
        root.AddComponent<Probe>(journal, "s");
        root.SetActive(false);
    });
    GameObject* go = Instantiate(tmpl);
    EXPECT_TRUE(journal.lines.empty());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(journal.lines.empty());
    go->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    engine.Step(1.0f / 60);
    EXPECT_TRUE(journal.Has("s.Start"));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    GameObject* go = GameObject::Create("go");
    auto* p = go->AddComponent<Probe>(journal, "p");
    p->SetEnabled(false);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(journal.Has("p.Start"));
    p->SetEnabled(true);
    engine.Step(1.0f / 60);
    EXPECT_EQ(journal.Count("p.Start"), 1);
    EXPECT_EQ(journal.Count("p.OnEnable"), 2);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("go");
    auto* p = go->AddComponent<Probe>(journal, "p");
    Destroy(p);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);  // already hidden from lookups
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_EQ(journal.Count("p.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseAndFollowsNewParentActivity) {
    GameObject* a = GameObject::Create("a");
    a->GetTransform().SetPosition({1, 2, 3});
    a->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->GetTransform().SetPosition({5, 0, 0});
    b->AddComponent<Probe>(journal, "b");
    b->SetParent(a, true);
    EXPECT_NEAR(b->GetTransform().GetPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(b->GetTransform().GetLocalPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(a->GetChildCount(), 1u);

    a->SetActive(false);
    EXPECT_TRUE(journal.Has("b.OnDisable"));
    b->SetParent(nullptr, true);
    EXPECT_TRUE(b->IsActiveInHierarchy());
    EXPECT_EQ(journal.Count("b.OnEnable"), 2);
}

TEST_F(LifecycleTest, LookupsFindComponentsOnSelfChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    auto* p = mid->AddComponent<Probe>(journal, "mid");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), p);
    EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
    EXPECT_EQ(engine.GetWorld().FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(engine.GetWorld().FindObjectOfType<Probe>(true), p);
}

}  // namespace

namespace {

class AppListener : public Component {
public:
    std::vector<std::string> heard;

protected:
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST_F(LifecycleTest, PauseResumeAndQuitReachEveryAwakeComponentOnce) {
    auto* a = GameObject::Create("a")->AddComponent<AppListener>();
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    auto* never = inactive->AddComponent<AppListener>();  // never awoken: hears nothing
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);  // no change, no second call
    engine.SetApplicationPaused(false);
    engine.RequestQuit();
    engine.RequestQuit();
    EXPECT_EQ(a->heard, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(never->heard.empty());
    EXPECT_TRUE(engine.IsQuitRequested());
    const uint64_t frame = Time::FrameCount();
    engine.RunFrames(5);  // a quitting engine steps no more frames
    EXPECT_EQ(Time::FrameCount(), frame);
}

}  // namespace
