/*
 * Pins down when the engine calls each component hook, and in what order, as objects are created,
 * switched, moved and destroyed. Most tests attach probes that write "name.Hook" lines into a
 * shared journal, step the engine by whole frames and compare the lines. Small components defined
 * here act from inside their own hooks, to cover changes made while a frame or a teardown is under
 * way. Since the journal keeps growing within a test, several tests clear it just before the
 * action they examine. Handles of type Ref show whether an object is still alive without touching
 * the object itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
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
        // The handle doubles as the "already done" flag: it is empty before the first Update and
        // holds the new object afterwards, so later frames spawn nothing more while that object
        // lives.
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
    // The deferred Destroy is what lets a component ask for this from its own Update: the object
    // stays alive until the frame ends, so the call returns into a living component.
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

    // Each phase runs over all components before the next one begins: both Starts, then both
    // Updates, then both LateUpdates, with the parent's component ahead of the child's.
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
    // The new probe is awake at once but sits out the rest of this frame, Update and LateUpdate
    // alike, because it has not started yet.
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
    // Drops the lines of the creation and of the first frame, so the exact comparison below covers
    // the second frame alone.
    journal.lines.clear();
    engine.Step(1.0f / 60);
    // Destroy requested between frames: the next frame still updates it, then tears it down.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(ref);
    // The handle to the component empties together with the one to its object, although only the
    // object was passed to Destroy.
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);

    Destroy(ref.Get());  // null: harmless
    engine.Step(1.0f / 60);
}

TEST_F(LifecycleTest, DestroyingTwiceRunsTeardownOnce) {
    GameObject* go = GameObject::Create("victim");
    go->AddComponent<Probe>(journal, "v");
    Destroy(go);
    // The object is still alive here, since the first request waits for the end of the frame, so
    // the second request meets an object already marked.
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
    // The probe never asked to be destroyed; it goes because its object does.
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
    // The frame may log other hooks before the teardown, so just the last four lines are compared:
    // two probes with two teardown hooks each.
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
    // Switched off by its own flag, so b is already disabled when the parent goes off and has no
    // OnDisable left to log.
    b->SetActive(false);
    engine.Step(1.0f / 60);
    journal.lines.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_FALSE(a->IsActiveInHierarchy());
    // Deactivating the parent leaves the child's own flag alone. That flag is what brings a back
    // when the parent returns, and what keeps b off.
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
        // The probe is added before the object is switched off, so the empty journal after
        // Instantiate also shows that Awake waits until the builder has returned.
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
    // The object is live and active, so adding the probe has already enabled it. That is the first
    // of the two OnEnable calls counted at the end; the second comes from SetEnabled(true).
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
    // The second argument keeps the world pose, so the local one must be recomputed: with a at x =
    // 1 and scale 2, b at world x = 5 gets local x = (5 - 1) / 2 = 2.
    b->SetParent(a, true);
    EXPECT_NEAR(b->GetTransform().GetPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(b->GetTransform().GetLocalPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(a->GetChildCount(), 1u);

    a->SetActive(false);
    EXPECT_TRUE(journal.Has("b.OnDisable"));
    b->SetParent(nullptr, true);
    EXPECT_TRUE(b->IsActiveInHierarchy());
    // The first OnEnable came when the probe was added, the second from leaving the inactive
    // parent: b's own flag was on all along.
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
    // By default the search passes over components on inactive objects; passing true includes
    // them. FindObjectOfType follows the same rule below.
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
    // Must come before AddComponent: on an active object the listener would awaken as soon as it
    // was added.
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
    // Read after the quit request, so any frame that RunFrames still stepped would show as a
    // difference.
    const uint64_t frame = Time::FrameCount();
    engine.RunFrames(5);  // a quitting engine steps no more frames
    EXPECT_EQ(Time::FrameCount(), frame);
}

}  // namespace

namespace {

// Changes other components from inside its own Update, once, before they are reached.
class Switcher : public Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // The exchange empties the member before the function runs, so each assignment to action
        // is carried out in one Update and not again in the next.
        if (action) std::exchange(action, nullptr)();
    }
};

// A hook reaches a component exactly when, at its turn, it has started and is running; what an
// earlier Update switches counts in the same frame.
TEST_F(LifecycleTest, SwitchesMadeByAnEarlierUpdateCountAtTheLaterComponentsTurn) {
    // The target's state when the action runs. Disabled and ObjectOff are set after its first
    // frame, so it has already started; NeverStarted is set before that frame, so Start is still
    // to come.
    enum class Before { Running, Disabled, ObjectOff, NeverStarted };
    struct Case {
        const char* what;
        Before before;
        std::function<void(Probe&)> action;
        bool updates;
    };
    const Case cases[] = {
        {"disabled", Before::Running, [](Probe& p) { p.SetEnabled(false); }, false},
        {"object off", Before::Running, [](Probe& p) { p.GetGameObject().SetActive(false); }, false},
        {"parent off", Before::Running, [](Probe& p) { p.GetGameObject().GetParent()->SetActive(false); },
         false},
        {"destroyed at once", Before::Running, [](Probe& p) { DestroyImmediate(&p); }, false},
        {"destroy deferred", Before::Running, [](Probe& p) { Destroy(&p.GetGameObject()); }, true},
        {"enabled again", Before::Disabled, [](Probe& p) { p.SetEnabled(true); }, true},
        {"object on again", Before::ObjectOff, [](Probe& p) { p.GetGameObject().SetActive(true); }, true},
        {"first enabled now", Before::NeverStarted, [](Probe& p) { p.SetEnabled(true); }, false},
        {"off and on", Before::Running,
         [](Probe& p) {
             p.SetEnabled(false);
             p.SetEnabled(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.lines.clear();
        // The switcher is created first and "after" last, which puts the target's turn between
        // them: the action runs before the target is reached, and "after" shows that the frame
        // carries on past it.
        auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent);
        auto* target = child->AddComponent<Probe>(journal, "t");
        auto* after = GameObject::Create("after")->AddComponent<Probe>(journal, "after");
        // This has to precede the first frame, which would otherwise start the probe and turn the
        // case into Disabled.
        if (c.before == Before::NeverStarted) target->SetEnabled(false);
        Frames(1);
        if (c.before == Before::Disabled) target->SetEnabled(false);
        if (c.before == Before::ObjectOff) child->SetActive(false);
        Frames(1);

        Ref<Probe> ref(target);
        // Captures by reference are enough here, because the action runs within the next
        // Frames(1), while the case and the target still exist.
        switcher->action = [&] { c.action(*target); };
        journal.lines.clear();
        Frames(1);
        EXPECT_EQ(journal.Has("t.Update"), c.updates);
        EXPECT_EQ(journal.Has("t.LateUpdate"), c.updates);
        EXPECT_EQ(journal.Count("after.Update"), 1);  // the ones behind are still reached
        // Empty in both destroy cases by now: at once in one, at the end of the frame in the
        // other. For the survivors, having received Update must agree with being started and
        // running.
        if (ref) {
            EXPECT_EQ(c.updates, ref->HasStarted() && ref->IsActiveAndEnabled());
        }
        Frames(1);  // a component first enabled in an Update starts in the next frame
        if (c.before == Before::NeverStarted) {
            EXPECT_EQ(journal.Count("t.Start"), 1);
        }
        // Clears away this case's objects, so that the next case has no leftover "after" or "t"
        // probe writing to the shared journal.
        Destroy(&switcher->GetGameObject());
        Destroy(parent);
        Destroy(&after->GetGameObject());
        Frames(1);
    }
}

// Tears another tree down from inside its own teardown.
class Chained : public Component {
public:
    Chained(Journal& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
    Ref<GameObject> next;

protected:
    void OnDisable() override { m_Journal.Add(m_Name + ".OnDisable"); }
    void OnDestroy() override {
        m_Journal.Add(m_Name + ".OnDestroy");
        // Runs in the middle of this tree's own teardown. A handle that was never set, as in the
        // last tree, gives null and ends the chain.
        if (GameObject* o = next.Get()) DestroyImmediate(o);
    }

private:
    Journal& m_Journal;
    std::string m_Name;
};

TEST_F(LifecycleTest, ATeardownInsideATeardownFinishesBothTreesWhole) {
    // Trees of one to three objects; each tree's first component tears the next tree down.
    GameObject* first = nullptr;
    Chained* previous = nullptr;
    std::vector<Ref<GameObject>> all;
    for (int t = 0; t < 3; ++t) {
        GameObject* root = GameObject::Create("root" + std::to_string(t));
        auto* head = root->AddComponent<Chained>(journal, std::to_string(t) + "a");
        GameObject* o = root;
        // Tree t gets t kids, each nested under the one before. Tree 2 thus has 2a and 2z on its
        // root, 2b on the kid and 2c on the kid's kid.
        for (int k = 0; k < t; ++k) {
            o = GameObject::Create("kid", o);
            // The cast makes the sum a character again, since 'b' + k is an int and cannot be
            // appended to a string this way: k = 0 gives 'b' and k = 1 gives 'c'.
            o->AddComponent<Chained>(journal, std::to_string(t) + char('b' + k));
            all.emplace_back(o);
        }
        root->AddComponent<Chained>(journal, std::to_string(t) + "z");
        all.emplace_back(root);
        // Links the head component of the previous tree, so the jump to this tree happens at that
        // tree's first OnDestroy, with the rest of its components still waiting.
        if (previous) previous->next = root;
        previous = head;
        if (!first) first = root;
    }
    Frames(1);
    journal.lines.clear();
    Destroy(first);
    Frames(1);
    // Reads like nested calls: 0a.OnDestroy tears down tree 1 whole before 0z has its turn, and
    // 1a.OnDestroy does the same with tree 2. Inside each tree, all OnDisable calls still come
    // before its first OnDestroy.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"0a.OnDisable", "0z.OnDisable", "0a.OnDestroy",                  //
                                        "1a.OnDisable", "1z.OnDisable", "1b.OnDisable", "1a.OnDestroy",  //
                                        "2a.OnDisable", "2z.OnDisable", "2b.OnDisable", "2c.OnDisable",
                                        "2a.OnDestroy",                                  //
                                        "2z.OnDestroy", "2b.OnDestroy", "2c.OnDestroy",  //
                                        "1z.OnDestroy", "1b.OnDestroy",                  //
                                        "0z.OnDestroy"}));
    for (auto& ref : all) EXPECT_FALSE(ref);
    EXPECT_EQ(engine.GetWorld().ComponentCount(), 0u);
}

// Built under a parent at once, or built as a root and then moved under it: the same tree.
TEST_F(LifecycleTest, InstantiatingUnderAParentMatchesMovingAFreshRootUnderIt) {
    struct Case {
        const char* what;
        bool parentActive;
        bool parentLive;  // false: instantiated while the parent's own template is being built
        glm::vec3 parentPosition;
        glm::vec3 parentScale;
    };
    const Case cases[] = {
        {"plain", true, true, {0, 0, 0}, {1, 1, 1}},
        {"moved and scaled", true, true, {3, -2, 7}, {2, 0.5f, 4}},
        {"inactive parent", false, true, {1, 1, 1}, {1, 1, 1}},
        {"parent still building", true, false, {0, 5, 0}, {1, 3, 1}},
    };
    struct Seen {
        std::vector<std::string> lines;
        std::vector<std::string> children;
        glm::vec3 position, local, scale;
        bool live, active;
    };
    // Builds the same item under the same parent, either by instantiating it there (direct) or by
    // creating a root, moving it and filling it by hand, and returns what can be observed of the
    // result.
    auto build = [&](const Case& c, bool direct) {
        journal.lines.clear();
        Template item("Item", [&](GameObject& root) {
            // An offset with three different parts shows up a wrong axis or scale. In the "moved
            // and scaled" case the world position is (3 + 2 * 1, -2 + 0.5 * 2, 7 + 4 * 3) = (5,
            // -1, 19).
            root.GetTransform().SetLocalPosition({1, 2, 3});
            root.AddComponent<Probe>(journal, "item");
            GameObject::Create("inner", &root)->AddComponent<Probe>(journal, "inner");
        });
        Seen seen;
        GameObject* made = nullptr;
        Template holder("Holder", [&](GameObject& root) {
            root.GetTransform().SetLocalPosition(c.parentPosition);
            root.GetTransform().SetLocalScale(c.parentScale);
            root.SetActive(c.parentActive);
            GameObject::Create("sibling", &root);
            // With a live parent the item is added later, once Instantiate(holder) has returned;
            // otherwise it is made right here, inside the parent's builder.
            if (c.parentLive) return;
            if (direct) {
                made = Instantiate(item, &root);
            } else {
                made = engine.GetWorld().CreateRoot(item.GetName(), false);
                made->SetParent(&root, false);
                // No GoLive follows here, unlike in the live branch below: the holder is still
                // being built, and the item goes live along with it.
                item.Build(*made);
            }
        });
        GameObject* parent = Instantiate(holder);
        if (c.parentLive) {
            if (direct) {
                made = Instantiate(item, parent);
            } else {
                made = engine.GetWorld().CreateRoot(item.GetName(), false);
                // Passing false keeps the local pose instead of the world pose. The move comes
                // before Build, so the builder fills an object that already hangs under its
                // parent.
                made->SetParent(parent, false);
                item.Build(*made);
                engine.GetWorld().GoLive(*made);
            }
        }
        // Matters for the inactive parent: its probes awaken now, so their hooks are part of the
        // lines compared. In the other cases the parent is already active.
        parent->SetActive(true);
        seen.lines = journal.lines;
        for (size_t i = 0; i < parent->GetChildCount(); ++i)
            seen.children.push_back(parent->GetChild(i)->GetName());
        seen.position = made->GetTransform().GetPosition();
        seen.local = made->GetTransform().GetLocalPosition();
        seen.scale = made->GetTransform().GetLossyScale();
        seen.live = made->IsLive();
        seen.active = made->IsActiveInHierarchy();
        EXPECT_EQ(made->GetParent(), parent);
        // Takes the item down as well, so everything about it has to be read into `seen` first.
        // Being immediate, it also leaves the world empty of this build before the next one and
        // before the roots are counted.
        DestroyImmediate(parent);
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t roots = engine.GetWorld().Roots().size();
        const Seen direct = build(c, true);
        const Seen moved = build(c, false);
        EXPECT_EQ(direct.lines, moved.lines);
        EXPECT_EQ(direct.children, moved.children);
        // The holder's builder adds the sibling first, so the item must be appended behind it,
        // even when it is made inside that same builder.
        EXPECT_EQ(direct.children, (std::vector<std::string>{"sibling", "Item"}));
        EXPECT_EQ(direct.position, moved.position);  // exact: the same arithmetic
        EXPECT_EQ(direct.local, moved.local);
        EXPECT_EQ(direct.scale, moved.scale);
        EXPECT_EQ(direct.live, moved.live);
        EXPECT_TRUE(direct.live);
        EXPECT_EQ(direct.active, moved.active);
        EXPECT_EQ(engine.GetWorld().Roots().size(), roots);  // nothing left behind at the top
    }
}

}  // namespace
