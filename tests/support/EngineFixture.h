#pragma once
// A fresh headless engine per test: every static reset, log kept in memory, frames at 60 fps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace testing_support {

// Records hook calls of every Probe into one shared journal, in order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    bool Has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
    int IndexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return int(i);
        return -1;
    }
};

class Probe : public engine::Component {
public:
    Probe(Journal& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
    int updates = 0;

protected:
    void Awake() override { m_Journal.Add(m_Name + ".Awake"); }
    void OnEnable() override { m_Journal.Add(m_Name + ".OnEnable"); }
    void Start() override { m_Journal.Add(m_Name + ".Start"); }
    void Update() override {
        ++updates;
        m_Journal.Add(m_Name + ".Update");
    }
    void LateUpdate() override { m_Journal.Add(m_Name + ".LateUpdate"); }
    void OnDisable() override { m_Journal.Add(m_Name + ".OnDisable"); }
    void OnDestroy() override { m_Journal.Add(m_Name + ".OnDestroy"); }

private:
    Journal& m_Journal;
    std::string m_Name;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine::Debug::SetSink(nullptr); }
    ~EngineTest() override { engine::Debug::UseStderr(); }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    Journal journal;  // declared first: it outlives the engine's teardown hooks
    engine::Engine engine;
};

// Roots of that name still alive (not waiting for their end-of-frame destruction).
inline int CountRootsNamed(engine::Engine& e, const std::string& name) {
    int count = 0;
    for (const auto& root : e.GetWorld().Roots())
        count += root->GetName() == name && !root->IsDestroyRequested();
    return count;
}

}  // namespace testing_support
