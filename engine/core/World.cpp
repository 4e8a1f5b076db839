#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Process-wide and only ever increasing, so a version seen in one world never comes back in
// another.
uint64_t g_ComponentSetVersions = 0;
}  // namespace

World::World() : m_ComponentSetVersion(++g_ComponentSetVersions) {
    s_Current = this;
}

World::~World() {
    DestroyAll();
    if (s_Current == this) s_Current = nullptr;
}

void World::NoWorld() {
    std::fprintf(stderr, "engine: no World exists (create an engine::Engine first)\n");
    std::abort();
}

GameObject* World::CreateRoot(std::string name, bool live) {
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    m_Roots.push_back(std::move(obj));
    if (live) GoLive(*raw);
    return raw;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    if (!parent) return CreateRoot(std::move(name), false);
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    raw->m_Parent = parent;
    raw->m_Transform.Touch();
    ComponentSetChanged();
    parent->m_Children.push_back(std::move(obj));
    return raw;
}

void World::GoLive(GameObject& root) {
    // No hook runs until the whole tree is marked.
    MarkLive(root);
    GameObject* parent = root.GetParent();
    root.RefreshActive(parent ? parent->IsActiveInHierarchy() : true);
}

void World::MarkLive(GameObject& object) {
    object.m_Live = true;
    for (auto& child : object.m_Children) MarkLive(*child);
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto& child : object.m_Children) CollectSubtree(*child, out);
}

void World::ComponentSetChanged() {
    m_ComponentSetVersion = ++g_ComponentSetVersions;
}

void World::Register(Component& component) {
    ComponentSetChanged();
    component.m_WorldIndex = m_Components.size();
    m_Components.push_back(&component);
    const uint8_t hooks = component.OverriddenHooks();
    component.m_Hooks = hooks;
    if (hooks == 0) return;  // most components run no per-frame hook
    for (int h = 0; h < Component::kHookCount; ++h) {
        if ((hooks & (1u << h)) == 0) continue;
        HookList& list = m_Hooks[h];
        component.m_HookIndex[h] = static_cast<uint32_t>(list.components.size());
        list.components.push_back(&component);
        list.ready.push_back(component.m_Started && component.m_Running);
    }
}

void World::Unregister(Component& component) {
    ComponentSetChanged();
    if (component.m_WorldIndex < m_Components.size() && m_Components[component.m_WorldIndex] == &component) {
        m_Components[component.m_WorldIndex] = nullptr;
        ++m_FreeComponentEntries;
    }
    component.m_WorldIndex = SIZE_MAX;
    if (component.m_Hooks == 0) return;  // in no hook list: every index is unset already
    for (int h = 0; h < Component::kHookCount; ++h) {
        uint32_t& index = component.m_HookIndex[h];
        HookList& list = m_Hooks[h];
        if (index < list.components.size() && list.components[index] == &component) {
            list.components[index] = nullptr;
            list.ready[index] = 0;
        }
        index = UINT32_MAX;
    }
}

void World::RefreshHookReady(const Component& c) {
    const uint8_t ready = c.m_Started && c.m_Running;
    for (int h = 0; h < Component::kHookCount; ++h) {
        const uint32_t index = c.m_HookIndex[h];
        HookList& list = m_Hooks[h];
        if (index < list.components.size() && list.components[index] == &c) list.ready[index] = ready;
    }
}

void World::QueueStart(Component& component) {
    if (component.m_Started || component.m_StartQueued) return;
    component.m_StartQueued = true;
    if (component.m_Running) ++m_StartsReady;
    m_StartQueue.emplace_back(&component);
}

void World::SetRunning(Component& c, bool running) {
    c.m_Running = running;
    if (c.m_Started) RefreshHookReady(c);  // not started: not ready either way
    if (c.m_StartQueued && !c.m_Started) {
        if (running) {
            ++m_StartsReady;
            m_StartsIdle = 0;  // it may sit among the idle ones
        } else {
            --m_StartsReady;
        }
    }
}

void World::Enable(Component& c) {
    GameObject& go = *c.m_GameObject;
    if (!go.m_Live || !go.m_ActiveInHierarchy || c.IsDestroyRequested()) return;
    if (!c.m_Awoken) {
        c.m_Awoken = true;
        c.Awake();
        // Awake may have deactivated the object or disabled the component.
        if (!go.m_ActiveInHierarchy) return;
    }
    if (c.m_Enabled && !c.m_Running) {
        SetRunning(c, true);
        c.OnEnable();
        QueueStart(c);
    }
}

void World::Disable(Component& c) {
    if (!c.m_Running) return;
    SetRunning(c, false);
    c.OnDisable();
}

void World::RunStarts() {
    // Nothing can start: going through the queue would only keep it as it is.
    if (m_StartsReady == 0) return;
    // The idle entries at the front would only be put back where they are, before any Start
    // runs: they stay, and the pass begins after them. Components queued while Starts run wait
    // for the next frame.
    const size_t idle = m_StartsIdle;
    m_StartBatch.assign(m_StartQueue.begin() + static_cast<std::ptrdiff_t>(idle), m_StartQueue.end());
    m_StartQueue.resize(idle);
    for (auto& ref : m_StartBatch) {
        Component* c = ref.Get();
        if (!c || c->m_Started) continue;
        if (!c->m_Running) {
            m_StartQueue.push_back(ref);  // disabled: starts when enabled again
            continue;
        }
        c->m_Started = true;
        c->m_StartQueued = false;
        --m_StartsReady;
        RefreshHookReady(*c);
        c->Start();
    }
    m_StartBatch.clear();
    // Whatever was reset meanwhile, the entries up to m_StartsIdle are still idle; extend the run.
    size_t i = m_StartsIdle;
    for (; i < m_StartQueue.size(); ++i) {
        const Component* c = m_StartQueue[i].Get();
        if (c && (c->m_Started || c->m_Running)) break;
    }
    m_StartsIdle = i;
}

// Components added by a hook wait for the next frame; ones destroyed at once leave a null entry.
template <void (Component::*Hook)()>
void World::RunHook(int hook) {
    // By index: a hook may register components, which can move both vectors.
    const HookList& list = m_Hooks[hook];
    const size_t n = list.components.size();
    for (size_t i = 0; i < n; ++i)
        if (list.ready[i]) (list.components[i]->*Hook)();
}

void World::RunFixedUpdate() {
    RunHook<&Component::FixedUpdate>(Component::kFixedUpdate);
}

void World::RunUpdate() {
    RunHook<&Component::Update>(Component::kUpdate);
}

void World::RunLateUpdate() {
    RunHook<&Component::LateUpdate>(Component::kLateUpdate);
}

void World::BroadcastPause(bool paused) {
    const size_t n = m_Components.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = m_Components[i]; c && c->m_Awoken) c->OnApplicationPause(paused);
}

void World::BroadcastQuit() {
    const size_t n = m_Components.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = m_Components[i]; c && c->m_Awoken) c->OnApplicationQuit();
}

void World::Destroy(Object* object) {
    if (!object || object->m_DestroyRequested) return;
    object->m_DestroyRequested = true;
    // Lookups by type already pass over a component waiting for its destruction.
    if (object->GetKind() == ObjectKind::Component) ComponentSetChanged();
    m_DestroyQueue.emplace_back(object);
}

void World::FlushDestroyed() {
    // Most frames destroy nothing and leave the gaps too few to close.
    if (m_DestroyQueue.empty() && !CompactionDue()) return;
    // Destruction hooks may destroy more; keep going until nothing is left.
    for (size_t i = 0; i < m_DestroyQueue.size(); ++i) {
        Object* o = m_DestroyQueue[i].Get();
        if (!o) continue;
        if (o->GetKind() == ObjectKind::GameObject) {
            TearDown(*static_cast<GameObject*>(o));
        } else if (o->GetKind() == ObjectKind::Component) {
            TearDownComponent(*static_cast<Component*>(o));
        }
    }
    m_DestroyQueue.clear();
    CompactComponents();
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    object->m_DestroyRequested = true;
    if (object->GetKind() == ObjectKind::GameObject) {
        TearDown(*static_cast<GameObject*>(object));
    } else if (object->GetKind() == ObjectKind::Component) {
        TearDownComponent(*static_cast<Component*>(object));
    }
}

// Teardown order, for the whole subtree, parents before children: OnDisable of every running
// component, then the deferred work bound to them is cancelled, then OnDestroy, then the memory.
void World::TearDown(GameObject& object) {
    if (m_TeardownDepth == m_TeardownScratch.size())
        m_TeardownScratch.push_back(std::make_unique<TeardownScratch>());
    TeardownScratch& scratch = *m_TeardownScratch[m_TeardownDepth];
    struct Depth {
        World& world;
        TeardownScratch& scratch;
        explicit Depth(World& w, TeardownScratch& s) : world(w), scratch(s) { ++world.m_TeardownDepth; }
        ~Depth() {
            scratch.subtree.clear();
            scratch.components.clear();
            --world.m_TeardownDepth;
        }
    } depth(*this, scratch);
    std::vector<GameObject*>& subtree = scratch.subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<Component>>& comps = scratch.components;
    for (GameObject* o : subtree) {
        o->m_DestroyRequested = true;
        for (auto& c : o->m_Components) comps.emplace_back(c.get());
    }
    for (auto& ref : comps)
        if (Component* c = ref.Get()) Disable(*c);
    Engine::Get().CancelDeferredWork(comps, subtree);
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && c->m_Awoken) c->OnDestroy();
    Ref<GameObject> self(&object);
    if (!self) return;
    if (GameObject* parent = object.m_Parent) {
        auto& kids = parent->m_Children;
        auto it = std::find_if(kids.begin(), kids.end(), [&](auto& p) { return p.get() == &object; });
        if (it != kids.end()) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            kids.erase(it);
        }
    } else {
        auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [&](auto& p) { return p.get() == &object; });
        if (it != m_Roots.end()) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            m_Roots.erase(it);
        }
    }
}

void World::TearDownComponent(Component& c) {
    c.m_DestroyRequested = true;
    Ref<Component> ref(&c);
    Disable(c);
    if (!ref) return;
    Engine::Get().CancelDeferredWork(c);
    if (c.m_Awoken) c.OnDestroy();
    if (!ref) return;
    auto& list = c.m_GameObject->m_Components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void World::CompactComponents() {
    if (!CompactionDue()) return;
    size_t out = 0;
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i];
        if (!c) continue;
        c->m_WorldIndex = out;
        m_Components[out++] = c;
    }
    m_Components.resize(out);
    m_FreeComponentEntries = 0;
    for (int h = 0; h < Component::kHookCount; ++h) {
        HookList& list = m_Hooks[h];
        size_t kept = 0;
        for (size_t i = 0; i < list.components.size(); ++i) {
            Component* c = list.components[i];
            if (!c) continue;
            c->m_HookIndex[h] = static_cast<uint32_t>(kept);
            list.ready[kept] = list.ready[i];
            list.components[kept++] = c;
        }
        list.components.resize(kept);
        list.ready.resize(kept);
    }
}

void World::DestroySceneRoots() {
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : m_Roots)
        if (!r->m_Persistent) doomed.emplace_back(r.get());
    for (auto& ref : doomed)
        if (GameObject* o = ref.Get()) TearDown(*o);
    CompactComponents();
}

void World::DestroyAll() {
    m_InTeardown = true;
    while (!m_Roots.empty()) {
        GameObject* last = m_Roots.back().get();
        TearDown(*last);
        // A root whose teardown failed to remove it (should not happen) must not loop forever.
        if (!m_Roots.empty() && m_Roots.back().get() == last) m_Roots.pop_back();
    }
    m_DestroyQueue.clear();
    m_StartQueue.clear();
    m_StartsReady = 0;
    m_StartsIdle = 0;
    CompactComponents();
    m_InTeardown = false;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->GetRoot()->m_Persistent = true;
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject& root) {
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [&](auto& p) { return p.get() == &root; });
    if (it == m_Roots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    m_Roots.erase(it);
    return out;
}

void World::AdoptRoot(std::unique_ptr<GameObject> root) {
    m_Roots.push_back(std::move(root));
}

GameObject* World::Find(std::string_view name) const {
    struct Walker {
        static GameObject* Walk(GameObject* o, std::string_view n) {
            if (!o->IsActiveInHierarchy()) return nullptr;
            if (o->GetName() == n) return o;
            for (size_t i = 0; i < o->GetChildCount(); ++i)
                if (GameObject* f = Walk(o->GetChild(i), n)) return f;
            return nullptr;
        }
    };
    for (auto& r : m_Roots)
        if (GameObject* f = Walker::Walk(r.get(), name)) return f;
    return nullptr;
}

}  // namespace engine
