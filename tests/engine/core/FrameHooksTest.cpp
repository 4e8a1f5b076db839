// The per-frame hooks reach exactly the components whose types override them, in creation order
// whatever other types lie between, also through a base class or a private override; and a
// component switched off before its first frame waits in the Start queue without losing its place.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
