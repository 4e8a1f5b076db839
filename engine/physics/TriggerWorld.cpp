#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"

namespace engine {

TriggerWorld::TriggerWorld() {
    // The broadphase's user data is the slot index.
    m_Broadphase.SetPairTest(&TriggerWorld::PairTest, this);
}

bool TriggerWorld::PairTest(void* world, uint32_t slotA, uint32_t slotB) {
    const std::vector<Slot>& slots = static_cast<TriggerWorld*>(world)->m_Slots;
    return Overlap(slots[slotA], slots[slotB]);
}

bool TriggerWorld::Overlap(const Slot& a, const Slot& b) {
    if (a.unturned && b.unturned) return OverlapsUnturned(a.box, b.box);
    if (a.sphere) return b.sphere ? Overlaps(a.ball, b.ball) : Overlaps(a.ball, b.box);
    return b.sphere ? Overlaps(a.box, b.ball) : Overlaps(a.box, b.box);
}

void TriggerWorld::ReadShape(Slot& slot) {
    const TriggerVolume& volume = *slot.volume;
    slot.sphere = volume.m_Shape == TriggerShape::Sphere;
    slot.localCenter = volume.m_Center;
    slot.localHalfExtents = volume.m_Size * 0.5f;
    slot.localRadius = volume.m_Radius;
    slot.shapeChanged = false;
    slot.scaleKnown = false;
    slot.unturned = false;  // placed in full next
}

[[gnu::always_inline]] inline void TriggerWorld::Place(Slot& slot, Aabb& bounds) {
    const Transform& t = *slot.transform;
    const glm::vec3& position = t.m_WorldPosition;
    const glm::quat& rotation = t.m_WorldRotation;
    const glm::vec3& scale = t.m_LossyScale;
    // The usual step: still unturned at the same scale, the box keeps its half extents and rotation
    // and only the centre moves. Per axis, what MoveUnturned computes. A transform that only moves
    // says so at a glance (unturned, at scale 1); else the pose is compared as bits, and a rotation
    // with a negative zero takes the full path below, which places it alike.
    static constexpr glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
    if (slot.unturned &&
        ((t.m_MovesOnly && slot.unitScale) || (std::memcmp(&rotation, &kIdentity, sizeof rotation) == 0 &&
                                               std::memcmp(&scale, &slot.knownScale, sizeof scale) == 0))) {
        const glm::vec3& offset = slot.scaledOffset;
        const glm::vec3& half = slot.scaledHalfExtents;
        const float x = position.x + offset.x;
        const float y = position.y + offset.y;
        const float z = position.z + offset.z;
        slot.box.center = glm::vec3(x, y, z);
        bounds.min = glm::vec3(x - half.x, y - half.y, z - half.z);
        bounds.max = glm::vec3(x + half.x, y + half.y, z + half.z);
        return;
    }
    if (slot.sphere) {
        slot.unturned = false;
        slot.ball = ToWorld(Sphere{slot.localCenter, slot.localRadius}, position, rotation, scale);
        bounds = WorldAabb(slot.ball);
        return;
    }
    if (IsUnturned(rotation)) {
        if (!slot.scaleKnown || std::memcmp(&scale, &slot.knownScale, sizeof scale) != 0) {
            slot.scaledFinite = ScaleUnturned(slot.localCenter, slot.localHalfExtents, scale,
                                              slot.scaledOffset, slot.scaledHalfExtents);
            slot.knownScale = scale;
            slot.unitScale = scale == glm::vec3(1.0f);
            slot.scaleKnown = true;
            slot.unturned = false;  // the box's half extents are written again below
        }
        if (slot.scaledFinite) {
            MoveUnturned(slot.scaledOffset, slot.scaledHalfExtents, position, slot.box, bounds);
            slot.unturned = true;
            return;
        }
    }
    slot.unturned = false;
    const Box local{slot.localCenter, slot.localHalfExtents, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    // A turning obstacle, every step: ToWorld's turning case, inline.
    if (!IsUnturned(rotation)) {
        slot.box = TurnedToWorld(local, position, rotation, scale);
        bounds = WorldAabb(slot.box);
        return;
    }
    slot.box = ToWorld(local, position, rotation, scale);
    bounds = WorldAabb(slot.box);
}

// A pose set again to where it was gives the same shape and bounds, so no Move, as if skipped.
[[gnu::always_inline]] inline void TriggerWorld::Refresh(Slot& slot) {
    const Transform& t = *slot.transform;
    t.RefreshPose();
    const uint64_t stamp = t.m_WorldStamp;
    if (stamp == slot.transformStamp && !slot.shapeChanged) return;
    slot.transformStamp = stamp;
    if (slot.shapeChanged) ReadShape(slot);
    Aabb bounds;
    Place(slot, bounds);
    if (bounds.min != slot.bounds.min || bounds.max != slot.bounds.max) {
        slot.bounds = bounds;
        // A slot on a transform's chain holds a live proxy of ours, and no broadphase step runs.
        m_Broadphase.MoveOwned(slot.proxy, bounds);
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
    slot.transform = &volume.GetTransform();
    // Placing it reads the world pose, so the transform is fresh and its next change is heard.
    const Transform& t = *slot.transform;
    t.RefreshPose();
    slot.transformStamp = t.m_WorldStamp;
    ReadShape(slot);
    Place(slot, slot.bounds);
    slot.proxy = m_Broadphase.Add(slot.bounds, index, false);
    if (slot.proxy == SweepAndPrune::kNullProxy) {
        slot = Slot{};
        m_FreeSlots.push_back(index);
        return;
    }
    slot.nextOnTransform = slot.transform->m_FirstVolume;
    slot.transform->m_FirstVolume = index;
    volume.m_Proxy = index;
    ++m_Count;
}

void TriggerWorld::Remove(TriggerVolume& volume) {
    const uint32_t index = volume.m_Proxy;
    if (index == UINT32_MAX || index >= m_Slots.size()) return;
    Slot& slot = m_Slots[index];
    Transform& t = *slot.transform;
    for (uint32_t* link = &t.m_FirstVolume; *link != UINT32_MAX; link = &m_Slots[*link].nextOnTransform) {
        if (*link == index) {
            *link = slot.nextOnTransform;
            break;
        }
    }
    // The transform may go away once it places no volume: forget it.
    if (t.m_FirstVolume == UINT32_MAX && t.m_VolumesQueued) {
        t.m_VolumesQueued = false;
        if (auto it = std::find(m_Moved.begin(), m_Moved.end(), &t); it != m_Moved.end()) m_Moved.erase(it);
    }
    m_Broadphase.Remove(slot.proxy);
    slot = Slot{};
    m_PendingFree.push_back(index);
    volume.m_Proxy = UINT32_MAX;
    --m_Count;
}

void TriggerWorld::ShapeChanged(TriggerVolume& volume) {
    const uint32_t index = volume.m_Proxy;
    if (index >= m_Slots.size() || m_Slots[index].volume != &volume) return;
    m_Slots[index].shapeChanged = true;
    QueueMoved(*m_Slots[index].transform);
}

// Pieces of a level being replaced between frames stay where they were until the frame ends;
// nothing may meet them meanwhile.
bool TriggerWorld::TakesPart(const TriggerVolume& volume) {
    if (!volume.IsActiveAndEnabled() || volume.IsDestroyRequested()) return false;
    // Running means active in the hierarchy; a destruction is marked on its root only.
    for (const GameObject* o = &volume.GetGameObject(); o; o = o->GetParent())
        if (o->IsDestroyRequested()) return false;
    return true;
}

void TriggerWorld::Step() {
    m_FreeSlots.insert(m_FreeSlots.end(), m_PendingFree.begin(), m_PendingFree.end());
    m_PendingFree.clear();
    // Refreshing reads the pose, which never marks anything stale: the batch cannot grow meanwhile.
    m_MovedBatch.swap(m_Moved);
    for (Transform* t : m_MovedBatch) {
        t->m_VolumesQueued = false;
        for (uint32_t index = t->m_FirstVolume; index != UINT32_MAX; index = m_Slots[index].nextOnTransform)
            Refresh(m_Slots[index]);
    }
    m_MovedBatch.clear();
    m_Began.clear();
    m_Broadphase.Step(m_Began);
    for (const auto& pair : m_Began) {
        // Handlers may destroy or switch off either volume; each side is checked before it hears.
        Ref<TriggerVolume> a(m_Slots[pair.userDataA].volume);
        Ref<TriggerVolume> b(m_Slots[pair.userDataB].volume);
        if (a && b && TakesPart(*a) && TakesPart(*b)) Deliver(*a, *b);
        if (a && b && TakesPart(*a) && TakesPart(*b)) Deliver(*b, *a);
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
