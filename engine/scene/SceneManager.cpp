/*
 * Maps scene names to builder functions and queues requests to switch scenes. LoadScene and
 * LoadSceneAsync only check the name and append to the queue; ProcessPendingLoads later drains it
 * through LoadSceneNow, which destroys the old roots, then runs the builder. An async request
 * shares its State with the caller's AsyncOperation, which is how completion reaches the
 * callbacks.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!m_State || !callback) return;
    if (m_State->done) {
        callback();
    } else {
        m_State->completed.push_back(std::move(callback));
    }
}

SceneManager& SceneManager::Get() {
    return Engine::Get().GetScenes();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    m_Scenes[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return m_Scenes.count(name) != 0;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto it = m_Scenes.find(name);
    if (it == m_Scenes.end()) {
        Debug::LogError("Scene not found: " + name);
        return false;
    }
    Engine::Get().GetWorld().DestroySceneRoots();
    // The name is set before the builder runs, so code in the builder already sees the new scene
    // as active.
    m_Active = name;
    SceneBuilder builder = it->second;  // the builder may register scenes
    builder();
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene not found: " + name);
        return false;
    }
    m_Pending.push_back({name, 0, nullptr});
    return true;
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene not found: " + name);
        return AsyncOperation{};
    }
    auto state = std::make_shared<AsyncOperation::State>();
    m_Pending.push_back({name, 1, state});
    return AsyncOperation{state};
}

void SceneManager::ProcessPendingLoads() {
    if (m_Pending.empty()) return;
    std::vector<Pending> pending;
    // Taking the queue away first lets builders and callbacks request loads while the loop runs;
    // those wait for the next call.
    pending.swap(m_Pending);
    for (auto& p : pending) {
        if (p.framesToWait > 0) {
            // An async load starts at 1: this call lowers it to 0 and requeues it, and the next
            // call builds the scene.
            --p.framesToWait;
            if (p.state) p.state->progress = 0.9f;
            m_Pending.push_back(std::move(p));
            continue;
        }
        LoadSceneNow(p.name);
        if (p.state) {
            // Set before the callbacks run, so one that registers another callback gets it called
            // at once instead of added to a list already taken.
            p.state->done = true;
            auto callbacks = std::move(p.state->completed);
            for (auto& cb : callbacks) cb();
        }
    }
}

void SceneManager::Clear() {
    m_Scenes.clear();
    m_Pending.clear();
    m_Active.clear();
}

}  // namespace engine
