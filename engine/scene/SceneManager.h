#pragma once
// Scenes by name: each is a function that builds the scene's root objects. Loading replaces every
// root that is not marked to survive scene changes. Loads are carried out at the end of a frame
// (asynchronous ones one frame later), never in the middle of the game's own calls.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    bool IsDone() const { return m_State->done; }
    float Progress() const { return m_State->done ? 1.0f : m_State->progress; }
    // Runs when the scene has been built (at once if it already has).
    void OnCompleted(std::function<void()> callback);
    bool IsValid() const { return m_State != nullptr; }

    struct State {
        bool done = false;
        float progress = 0.0f;
        std::vector<std::function<void()>> completed;
    };
    explicit AsyncOperation(std::shared_ptr<State> state = nullptr) : m_State(std::move(state)) {}

private:
    std::shared_ptr<State> m_State;
};

class SceneManager {
public:
    using SceneBuilder = std::function<void()>;

    void Register(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Builds the scene now (start-up, tools). False, with a log line, for an unknown scene.
    bool LoadSceneNow(const std::string& name);
    // Replaces the scene at the end of this frame.
    bool LoadScene(const std::string& name);
    // Replaces the scene at the end of the next frame; an invalid operation for an unknown scene.
    AsyncOperation LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return m_Active; }

    // Engine side: called after deferred destruction each frame.
    void ProcessPendingLoads();
    void Clear();

    // Facade through the engine instance.
    static SceneManager& Get();

private:
    struct Pending {
        std::string name;
        int framesToWait;
        std::shared_ptr<AsyncOperation::State> state;
    };
    std::map<std::string, SceneBuilder> m_Scenes;
    std::vector<Pending> m_Pending;
    std::string m_Active;
};

}  // namespace engine
