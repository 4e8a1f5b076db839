#pragma once
// Owns the root objects of the loaded scene and of the persistent set, and runs the lifecycle:
// hooks in frame order, the Start queue and deferred destruction. One per Engine.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class World {
public:
    World();
    ~World();

    // Inline: components reach the world as they are made and destroyed, thousands at a time.
    static World& Get() {
        if (!s_Current) NoWorld();
        return *s_Current;
    }

    GameObject* CreateRoot(std::string name, bool live);
    // A new object that is not live yet, under `parent` (or a root when there is none): what
    // CreateRoot and then moving it under `parent` would give, without the move.
    GameObject* CreateObject(std::string name, GameObject* parent);
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // Tears down every root that is not persistent (a scene change).
    void DestroySceneRoots();
    void DestroyAll();

    // Runs Awake/OnEnable for a freshly built tree, as Instantiate requires.
    void GoLive(GameObject& root);

    void RunFixedUpdate();
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_Roots; }
    size_t ComponentCount() const { return m_Components.size() - m_FreeComponentEntries; }
    // Changes whenever a component is added or removed or an object moves to another parent, and
    // differs between worlds: lets lookups keep what they found.
    uint64_t ComponentSetVersion() const { return m_ComponentSetVersion; }
    void ComponentSetChanged();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : m_Components)
            if (auto* t = CachedCast<T>(c);
                t && !c->IsDestroyRequested() && (includeInactive || c->IsActiveAndEnabled()))
                return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : m_Components)
            if (auto* t = CachedCast<T>(c);
                t && !c->IsDestroyRequested() && (includeInactive || c->IsActiveAndEnabled()))
                out.push_back(t);
    }
    GameObject* Find(std::string_view name) const;  // active objects only, depth first

    // Used by GameObject and Component.
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void Enable(Component& component);   // Awake (once) + OnEnable if it should run
    void Disable(Component& component);  // OnDisable if it ran OnEnable
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void AdoptRoot(std::unique_ptr<GameObject> root);

private:
    [[noreturn]] static void NoWorld();
    static inline World* s_Current = nullptr;

    // What one teardown goes through; hooks may tear down more inside it, so one set per depth.
    struct TeardownScratch {
        std::vector<GameObject*> subtree;
        std::vector<Ref<Component>> components;
    };
    // Per frame hook, the components whose type overrides it, in creation order, and beside each
    // whether it is due to run (started and running): the loop reads the flags, not every
    // component.
    struct HookList {
        std::vector<Component*> components;
        std::vector<uint8_t> ready;
    };

    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void MarkLive(GameObject& object);
    void CompactComponents();
    // The loops skip empty entries: closing the gaps pays only once they are a good part.
    bool CompactionDue() const {
        return m_FreeComponentEntries != 0 && m_FreeComponentEntries * 8 >= m_Components.size();
    }
    template <void (Component::*Hook)()>
    void RunHook(int hook);
    void SetRunning(Component& component, bool running);
    void RefreshHookReady(const Component& component);

    std::vector<std::unique_ptr<GameObject>> m_Roots;
    std::vector<Component*> m_Components;  // creation order; null entries compacted at frame end
    size_t m_FreeComponentEntries = 0;
    uint64_t m_ComponentSetVersion = 0;
    HookList m_Hooks[Component::kHookCount];  // compacted with m_Components
    std::vector<Ref<Component>> m_StartQueue;
    // Queued components that are running and not started: while none is, the queue stays as it is
    // and the Start phase has nothing to do.
    size_t m_StartsReady = 0;
    // The first entries of the queue that cannot start (switched off, or gone) and have not been
    // switched on since: the Start phase passes over them without looking.
    size_t m_StartsIdle = 0;
    std::vector<Ref<Component>> m_StartBatch;
    std::vector<Ref<Object>> m_DestroyQueue;
    std::vector<std::unique_ptr<TeardownScratch>> m_TeardownScratch;
    size_t m_TeardownDepth = 0;
    bool m_InTeardown = false;
};

}  // namespace engine
