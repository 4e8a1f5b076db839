// The per-frame hooks reach exactly the components whose types override them, in creation order
// whatever other types lie between, also through a base class or a private override; and a
// component switched off before its first frame waits in the Start queue without losing its place.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using testing_support::Journal;

class Named : public Component {
public:
    Named(Journal& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}

protected:
    void Note(const char* hook) { m_Journal.Add(m_Name + "." + hook); }
    void Start() override { Note("Start"); }

private:
    Journal& m_Journal;
    std::string m_Name;
};

class Plain : public Named {
public:
    using Named::Named;
};

class Updates : public Named {
public:
    using Named::Named;

protected:
    void Update() override { Note("Update"); }
};

class LateUpdates : public Named {
public:
    using Named::Named;

protected:
    void LateUpdate() override { Note("LateUpdate"); }
};

class FixedUpdates : public Named {
public:
    using Named::Named;

protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
};

// Update from its base, LateUpdate of its own.
class Derived : public Updates {
public:
    using Updates::Updates;

protected:
    void LateUpdate() override { Note("LateUpdate"); }
};

// All three, the last one private in a final class.
class Everything final : public Derived {
public:
    using Derived::Derived;

private:
    void FixedUpdate() override { Note("FixedUpdate"); }
};

// Removes another component at once from inside its Update.
class Remover : public Updates {
public:
    using Updates::Updates;
    Component* victim = nullptr;

protected:
    void Update() override {
        Updates::Update();
        if (victim) engine::DestroyImmediate(victim);
        victim = nullptr;
    }
};

class FrameHooksTest : public testing_support::EngineTest {
protected:
    template <class T>
    T* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<T>(journal, name);
    }
};

TEST_F(FrameHooksTest, EachHookReachesItsOverridersInCreationOrder) {
    Make<Updates>("a");
    Make<Plain>("b");
    Make<LateUpdates>("c");
    Make<Derived>("d");
    Make<FixedUpdates>("e");
    Make<Everything>("f");
    Make<Updates>("g");
    Frames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "d.Start", "e.Start", "f.Start",
                                        "g.Start", "a.Update", "d.Update", "f.Update", "g.Update",
                                        "c.LateUpdate", "d.LateUpdate", "f.LateUpdate"}));

    journal.lines.clear();
    Frames(1, 0.02f);  // exactly one physics step
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"e.FixedUpdate", "f.FixedUpdate", "a.Update", "d.Update", "f.Update",
                                        "g.Update", "c.LateUpdate", "d.LateUpdate", "f.LateUpdate"}));
}

TEST_F(FrameHooksTest, HooksSkipWhatIsGoneOrOffAndKeepTheOrderOfWhatIsLeft) {
    auto* remover = Make<Remover>("a");
    Make<Updates>("b");
    auto* c = Make<Updates>("c");
    Make<Updates>("d");
    auto* e = Make<Updates>("e");
    Frames(1);
    journal.lines.clear();

    remover->victim = c;  // gone at once, mid-loop
    e->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Update", "b.Update", "d.Update"}));

    // Created after the others: last, and from its second frame (its first runs Start).
    Make<Updates>("late");
    e->GetGameObject().SetActive(true);
    journal.lines.clear();
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"late.Start", "a.Update", "b.Update", "d.Update",
                                                       "e.Update", "late.Update", "a.Update", "b.Update",
                                                       "d.Update", "e.Update", "late.Update"}));
}

TEST_F(FrameHooksTest, ComponentsSwitchedOffBeforeTheirFirstFrameStartOnceOnInTheOrderTheyCame) {
    auto* r = Make<Updates>("r");
    auto* s = Make<Updates>("s");
    r->SetEnabled(false);
    s->SetEnabled(false);
    Make<Updates>("t");
    Frames(3);  // r and s wait; many frames pass with nothing able to start
    EXPECT_EQ(journal.Count("t.Start"), 1);
    EXPECT_FALSE(journal.Has("r.Start"));
    EXPECT_FALSE(journal.Has("s.Start"));

    journal.lines.clear();
    s->SetEnabled(true);
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"r.Start", "s.Start", "r.Update", "s.Update", "t.Update"}));

    // Off again after starting: no second Start when back on.
    r->SetEnabled(false);
    Frames(1);
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal.Count("r.Start"), 1);
}

// Components that wait in the Start queue switched off keep their place in it, whatever starts,
// is queued or is destroyed around them: once on, they start in the order they were queued.
enum class Op { Make, MakeOff, On, Off, Kill, Frame };
struct Step {
    Op op;
    const char* name = "";
    const char* during = nullptr;  // the Start of this component does it, rather than the test
};
struct QueueCase {
    const char* label;
    std::vector<Step> steps;
    std::vector<std::string> starts;  // "|" ends a frame
};

class Starter : public Component {
public:
    Starter(std::vector<std::string>& starts, std::string name) : m_Starts(starts), m_Name(std::move(name)) {}
    std::vector<std::function<void()>> duringStart;

protected:
    void Start() override {
        m_Starts.push_back(m_Name);
        for (auto& f : duringStart) f();
    }

private:
    std::vector<std::string>& m_Starts;
    std::string m_Name;
};

TEST_F(FrameHooksTest, SwitchedOffComponentsKeepTheirPlaceInTheStartQueue) {
    const std::vector<QueueCase> cases = {
        {"on in another order than queued",
         {{Op::Make, "a"},
          {Op::MakeOff, "b"},
          {Op::MakeOff, "c"},
          {Op::Frame},
          {Op::Make, "d"},
          {Op::Frame},
          {Op::On, "c"},
          {Op::On, "b"},
          {Op::Frame}},
         {"a", "|", "d", "|", "b", "c", "|"}},
        {"queued by a Start lands between the waiting ones",
         {{Op::Make, "z"},
          {Op::MakeOff, "p"},
          {Op::Frame},
          {Op::Make, "s"},
          {Op::MakeOff, "q", "s"},
          {Op::MakeOff, "r"},
          {Op::Frame},
          {Op::On, "r"},
          {Op::On, "q"},
          {Op::On, "p"},
          {Op::Frame}},
         {"z", "|", "s", "|", "p", "q", "r", "|"}},
        {"switched on by a Start while waiting ahead of it",
         {{Op::Make, "z"},
          {Op::MakeOff, "p"},
          {Op::MakeOff, "q"},
          {Op::Frame},
          {Op::Make, "s"},
          {Op::On, "q", "s"},
          {Op::Frame},
          {Op::Frame},
          {Op::On, "p"},
          {Op::Frame}},
         {"z", "|", "s", "|", "q", "|", "p", "|"}},
        {"destroyed while waiting",
         {{Op::Make, "z"},
          {Op::MakeOff, "p"},
          {Op::MakeOff, "q"},
          {Op::Frame},
          {Op::Kill, "p"},
          {Op::Make, "s"},
          {Op::Frame},
          {Op::On, "q"},
          {Op::Frame},
          {Op::Frame}},
         {"z", "|", "s", "|", "q", "|", "|"}},
        {"on and off again before its frame",
         {{Op::Make, "z"},
          {Op::MakeOff, "p"},
          {Op::Frame},
          {Op::On, "p"},
          {Op::Off, "p"},
          {Op::Make, "s"},
          {Op::Frame},
          {Op::MakeOff, "t"},
          {Op::Make, "u"},
          {Op::Frame},
          {Op::On, "t"},
          {Op::On, "p"},
          {Op::Frame}},
         {"z", "|", "s", "|", "u", "|", "p", "t", "|"}},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> starts;
        std::map<std::string, engine::Ref<Starter>> made;
        std::vector<engine::Ref<GameObject>> objects;
        auto run = [&](const Step& step) {
            Starter* target = made.count(step.name) ? made[step.name].Get() : nullptr;
            switch (step.op) {
                case Op::Make:
                case Op::MakeOff: {
                    GameObject* go = GameObject::Create(step.name);
                    objects.emplace_back(go);
                    auto* starter = go->AddComponent<Starter>(starts, step.name);
                    if (step.op == Op::MakeOff) starter->SetEnabled(false);
                    made[step.name] = starter;
                    break;
                }
                case Op::On:
                    ASSERT_NE(target, nullptr);
                    target->SetEnabled(true);
                    break;
                case Op::Off:
                    ASSERT_NE(target, nullptr);
                    target->SetEnabled(false);
                    break;
                case Op::Kill:
                    ASSERT_NE(target, nullptr);
                    engine::Destroy(&target->GetGameObject());
                    break;
                case Op::Frame:
                    Frames(1);
                    starts.push_back("|");
                    break;
            }
        };
        for (const Step& step : c.steps) {
            if (!step.during) {
                run(step);
                continue;
            }
            Starter* owner = made[step.during].Get();
            ASSERT_NE(owner, nullptr);
            owner->duringStart.push_back([&run, step] { run(step); });
        }
        EXPECT_EQ(starts, c.starts);
        // Clear the stage; what waits switched off is gone before the next case.
        for (auto& o : objects)
            if (GameObject* go = o.Get()) engine::Destroy(go);
        Frames(1);
    }
}

}  // namespace
