/*
 * Builds scene nodes and keeps ownership, live state and active state consistent across the tree.
 * A parent owns its children, and the world takes an object over when it has no parent. Creation
 * and attachment hand objects and components to the world, while changes of active flag or parent
 * end in RefreshActive, which walks down the live part of the tree enabling or disabling
 * components.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string&& name) : Object(ObjectKind::GameObject), m_Name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then own components, so a child never outlives its parent's memory.
    m_Children.clear();
    m_Components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World& world = World::Get();
    GameObject* obj = world.CreateObject(std::move(name), parent);
    // Under a parent that is not live, the new object stays not live as well.
    if (!parent || parent->m_Live) world.GoLive(*obj);
    return obj;
}

GameObject* GameObject::FindActiveInChildren(std::string_view name) {
    // An inactive object ends the search of its whole subtree, since nothing below it can be
    // active.
    if (!m_ActiveInHierarchy) return nullptr;
    if (m_Name == name) return this;
    for (const auto& child : m_Children)
        if (GameObject* found = child->FindActiveInChildren(name)) return found;
    return nullptr;
}

GameObject* GameObject::GetRoot() {
    GameObject* o = this;
    while (o->m_Parent) o = o->m_Parent;
    return o;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_GameObject = this;
    c.m_Transform = &m_Transform;
    m_Components.push_back(std::move(component));
    World& world = World::Get();
    world.Register(c);
    if (m_Live) world.Enable(c);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    // Before the object is live only the flag is stored; RefreshActive reads it later.
    if (!m_Live) return;
    RefreshActive(m_Parent ? m_Parent->m_ActiveInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && m_ActiveSelf;
    if (!m_Live) return;
    World& world = World::Get();
    Ref<GameObject> self(this);
    if (now != m_ActiveInHierarchy) {
        m_ActiveInHierarchy = now;
        // Index loops: a hook may add components or children to this very object.
        for (size_t i = 0; i < m_Components.size() && self; ++i) {
            Component& c = *m_Components[i];
            if (now) {
                world.Enable(c);
            } else if (c.m_Running) {
                world.Disable(c);
                c.StopAllCoroutines();
            }
        }
    } else if (!now) {
        return;  // still inactive: nothing below can change
    } else {
        // Already active (a tree going live): make sure every component has run Awake/OnEnable.
        for (size_t i = 0; i < m_Components.size() && self; ++i) world.Enable(*m_Components[i]);
    }
    // The handle is tested before m_Children is read, in case a hook destroyed this object.
    // Children get the member, not `now`, because a hook may have changed it since.
    for (size_t i = 0; self && i < m_Children.size(); ++i) m_Children[i]->RefreshActive(m_ActiveInHierarchy);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    for (GameObject* p = parent; p; p = p->m_Parent)
        if (p == this) return;  // would make a cycle
    const glm::vec3 pos = m_Transform.GetPosition();
    const glm::quat rot = m_Transform.GetRotation();
    const glm::vec3 scale = m_Transform.GetLossyScale();

    World& world = World::Get();
    std::unique_ptr<GameObject> self;
    if (m_Parent) {
        auto& kids = m_Parent->m_Children;
        auto it = std::find_if(kids.begin(), kids.end(), [&](auto& p) { return p.get() == this; });
        // Ownership moves into the local first; erasing the entry while it still owned the object
        // would destroy it.
        self = std::move(*it);
        kids.erase(it);
    } else {
        self = world.TakeRoot(*this);
    }
    m_Parent = parent;
    m_Transform.Touch();
    world.ComponentSetChanged();
    if (parent) {
        parent->m_Children.push_back(std::move(self));
        m_Persistent = false;
    } else {
        world.AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        m_Transform.SetPosition(pos);
        m_Transform.SetRotation(rot);
        // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. On
        // an axis where the parent's scale is 0, the world value is used undivided.
        const glm::vec3 parentScale = parent ? parent->m_Transform.GetLossyScale() : glm::vec3(1.0f);
        m_Transform.SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                            parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                            parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    if (m_Live && (!parent || parent->m_Live)) RefreshActive(parent ? parent->m_ActiveInHierarchy : true);
}

}  // namespace engine
