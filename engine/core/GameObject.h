#pragma once
// A node of the scene: name, tag, layer, active flag, transform, components and children.
// Roots are owned by the engine's world, children by their parent, components by their object.
// Game code refers to objects across frames with Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    // Most objects hold a few components and children: those stay inside the object.
    using ComponentList = InlineVector<std::unique_ptr<Component>, 4>;
    using ChildList = InlineVector<std::unique_ptr<GameObject>, 4>;

    ~GameObject() override;

    // A new empty object, live at once, under `parent` (or a root of the active scene).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    void SetActive(bool active);
    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }

    GameObject* GetParent() const { return m_Parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t GetChildCount() const { return m_Children.size(); }
    GameObject* GetChild(size_t index) const {
        return index < m_Children.size() ? m_Children[index].get() : nullptr;
    }
    GameObject* GetRoot();
    // This object or the first descendant (depth first) of that name, active in the hierarchy.
    GameObject* FindActiveInChildren(std::string_view name);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = CachedCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components)
            if (auto* t = CachedCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    }
    // Depth-first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents<T>(out);
        for (const auto& child : m_Children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const ComponentList& GetComponentList() const { return m_Components; }
    bool IsLive() const { return m_Live; }

private:
    friend class World;
    friend class Component;
    explicit GameObject(std::string&& name);  // the world hands its own over

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Live = false;        // false while a template is still being built
    bool m_Persistent = false;  // survives scene changes (roots only)
    GameObject* m_Parent = nullptr;
    Transform m_Transform{*this};
    ComponentList m_Components;
    ChildList m_Children;
};

}  // namespace engine
