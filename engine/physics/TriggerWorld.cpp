#include "engine/physics/TriggerWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"

namespace engine {

TriggerWorld::TriggerWorld() {
    m_Broadphase.SetPairFilter([this](SweepAndPrune::ProxyId a, SweepAndPrune::ProxyId b) -> bool {
        // The broadphase's user data is the slot index.
        return Overlaps(m_Slots[m_Broadphase.GetUserData(a)].worldShape,
                        m_Slots[m_Broadphase.GetUserData(b)].worldShape);
    });
}

void TriggerWorld::Refresh(Slot& slot, TriggerVolume& volume, bool fresh) {
    const Transform& t = volume.GetTransform();
    const uint64_t stamp = t.GetWorldChangeStamp();
    if (!fresh && stamp == slot.transformStamp && volume.m_ShapeVersion == slot.shapeVersion) return;
    slot.transformStamp = stamp;
    slot.shapeVersion = volume.m_ShapeVersion;
    Shape local = volume.m_Shape == TriggerShape::Box ? Shape{Box{volume.m_Center, volume.m_Size * 0.5f}}
                                                      : Shape{Sphere{volume.m_Center, volume.m_Radius}};
    Shape world = ToWorld(local, t.GetPosition(), t.GetRotation(), t.GetLossyScale());
    Aabb bounds = WorldAabb(world);
    slot.worldShape = world;
    if (fresh) {
        slot.bounds = bounds;
        return;
    }
    if (bounds.min != slot.bounds.min || bounds.max != slot.bounds.max) {
        slot.bounds = bounds;
        m_Broadphase.Move(slot.proxy, bounds);
    }
}

void TriggerWorld::Add(TriggerVolume& volume) {
    if (volume.m_Proxy != UINT32_MAX) return;
    uint32_t index;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.volume = &volume;
    slot.used = true;
    Refresh(slot, volume, true);
    slot.proxy = m_Broadphase.Add(slot.bounds, index, false);
    if (slot.proxy == SweepAndPrune::kNullProxy) {
        slot = Slot{};
        m_FreeSlots.push_back(index);
        return;
    }
    volume.m_Proxy = index;
    ++m_Count;
}

void TriggerWorld::Remove(TriggerVolume& volume) {
    const uint32_t index = volume.m_Proxy;
    if (index == UINT32_MAX || index >= m_Slots.size()) return;
    m_Broadphase.Remove(m_Slots[index].proxy);
    m_Slots[index] = Slot{};
    m_PendingFree.push_back(index);
    volume.m_Proxy = UINT32_MAX;
    --m_Count;
}

void TriggerWorld::Step() {
    m_FreeSlots.insert(m_FreeSlots.end(), m_PendingFree.begin(), m_PendingFree.end());
    m_PendingFree.clear();
    for (Slot& slot : m_Slots) {
        if (!slot.used) continue;
        if (slot.volume) Refresh(slot, *slot.volume, false);
    }
    m_Began.clear();
    m_Broadphase.Step(m_Began);
    for (const auto& pair : m_Began) {
        // Handlers may destroy or switch off either volume; each side is checked before it hears.
        Ref<TriggerVolume> a(m_Slots[pair.userDataA].volume);
        Ref<TriggerVolume> b(m_Slots[pair.userDataB].volume);
        if (a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled()) Deliver(*a, *b);
        if (a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled()) Deliver(*b, *a);
    }
}

void TriggerWorld::Deliver(TriggerVolume& receiver, TriggerVolume& other) {
    GameObject& object = receiver.GetGameObject();
    Ref<TriggerVolume> otherRef(&other);
    const auto& comps = object.GetComponentList();
    for (size_t i = 0; i < comps.size() && otherRef; ++i) {
        Component* c = comps[i].get();
        if (c->IsActiveAndEnabled()) c->OnTriggerEnter(other);
    }
}

}  // namespace engine
