#pragma once
// Trigger detection for every enabled TriggerVolume: after each physics step, the pairs that
// began to overlap get OnTriggerEnter on both objects. Owned by the Engine. A volume whose object
// or an ancestor waits for its end-of-frame destruction meets nothing.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SweepAndPrune.h"

namespace engine {

class TriggerVolume;

class TriggerWorld {
public:
    TriggerWorld();

    void Add(TriggerVolume& volume);
    void Remove(TriggerVolume& volume);
    // The volume's centre, size or kind changed: placed again at the next step.
    void ShapeChanged(TriggerVolume& volume);
    // `transform`, which places volumes, changed (or an ancestor did): they are placed again at
    // the next step. Volumes whose transforms did not change cost a step nothing.
    // Inline: transforms call it on every change that reaches a volume.
    void QueueMoved(Transform& transform) {
        if (transform.m_VolumesQueued) return;
        transform.m_VolumesQueued = true;
        m_Moved.push_back(&transform);
    }
    void Step();
    size_t VolumeCount() const { return m_Count; }

private:
    struct Slot {
        // A volume always leaves (OnDisable) before it is destroyed, so the pointers are never stale.
        TriggerVolume* volume = nullptr;
        Transform* transform = nullptr;
        uint32_t nextOnTransform = UINT32_MAX;  // the next volume placed by the same transform
        SweepAndPrune::ProxyId proxy = SweepAndPrune::kNullProxy;
        uint64_t transformStamp = 0;  // skip the refresh while neither changed
        // The volume's shape in its object's space, read again only when it says it changed.
        glm::vec3 localCenter{0.0f};
        glm::vec3 localHalfExtents{0.5f};
        float localRadius = 0.5f;
        bool sphere = false;
        // The world box is exactly unrotated, with the scaled half extents below: pairs of two take
        // the interval test. Set only by that placement, so it also means a box at a known, finite
        // scale.
        bool unturned = false;
        bool shapeChanged = false;
        // An unturned box's scaled offset and half extents, kept while the lossy scale is the same
        // to the bit; `scaledFinite` says whether they placed it.
        bool scaleKnown = false;
        bool scaledFinite = false;
        bool unitScale = false;  // the known scale is 1 on every axis
        glm::vec3 knownScale{1.0f};
        glm::vec3 scaledOffset{0.0f};
        glm::vec3 scaledHalfExtents{0.0f};
        // The shape in the world: the box or the sphere, as `sphere` says.
        Box box;
        Sphere ball;
        Aabb bounds;
    };
    void ReadShape(Slot& slot);
    // The world shape and bounds from the transform's current pose. Both run once per moved
    // volume and are inlined into the step (defined in the source file, used only there).
    inline void Place(Slot& slot, Aabb& bounds);
    inline void Refresh(Slot& slot);
    static bool PairTest(void* world, uint32_t slotA, uint32_t slotB);
    static bool Overlap(const Slot& a, const Slot& b);
    static bool TakesPart(const TriggerVolume& volume);
    void Deliver(TriggerVolume& receiver, TriggerVolume& other);

    SweepAndPrune m_Broadphase;
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_FreeSlots;
    // Freed during a step: reused only from the next one, so a pair found this step never
    // reaches a volume that took over the slot meanwhile.
    std::vector<uint32_t> m_PendingFree;
    std::vector<SweepAndPrune::Pair> m_Began;
    std::vector<Transform*> m_Moved;
    std::vector<Transform*> m_MovedBatch;
    size_t m_Count = 0;
};

}  // namespace engine
