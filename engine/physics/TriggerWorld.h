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
    void QueueMoved(Transform& transform);
    void Step();
    size_t VolumeCount() const { return m_Count; }

private:
    struct Slot {
        // A volume always leaves (OnDisable) before it is destroyed, so the pointers are never stale.
        TriggerVolume* volume = nullptr;
        Transform* transform = nullptr;
        uint32_t nextOnTransform = UINT32_MAX;  // the next volume placed by the same transform
        // The shape in the world: the box or the sphere, as `sphere` says.
        Box box;
        Sphere ball;
        bool sphere = false;
        Aabb bounds;
        // The world pose the shape was placed by: a transform set to where it already was costs
        // no new placement.
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        SweepAndPrune::ProxyId proxy = SweepAndPrune::kNullProxy;
        uint64_t transformStamp = 0;  // skip the refresh while neither changed
        bool shapeChanged = false;
        bool used = false;
    };
    void Refresh(Slot& slot, bool fresh);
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
