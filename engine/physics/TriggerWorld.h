#pragma once
// Trigger detection for every enabled TriggerVolume: after each physics step, the pairs that
// began to overlap get OnTriggerEnter on both objects. Owned by the Engine.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SweepAndPrune.h"

namespace engine {

class TriggerVolume;

class TriggerWorld {
public:
    TriggerWorld();

    void Add(TriggerVolume& volume);
    void Remove(TriggerVolume& volume);
    void Step();
    size_t VolumeCount() const { return m_Count; }

private:
    struct Slot {
        // A volume always leaves (OnDisable) before it is destroyed, so the pointer is never stale.
        TriggerVolume* volume = nullptr;
        Shape worldShape;
        Aabb bounds;
        SweepAndPrune::ProxyId proxy = SweepAndPrune::kNullProxy;
        uint64_t transformStamp = 0;  // skip the refresh while neither changed
        uint32_t shapeVersion = 0;
        bool used = false;
    };
    void Refresh(Slot& slot, TriggerVolume& volume, bool fresh);
    void Deliver(TriggerVolume& receiver, TriggerVolume& other);

    SweepAndPrune m_Broadphase;
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_FreeSlots;
    // Freed during a step: reused only from the next one, so a pair found this step never
    // reaches a volume that took over the slot meanwhile.
    std::vector<uint32_t> m_PendingFree;
    std::vector<SweepAndPrune::Pair> m_Began;
    size_t m_Count = 0;
};

}  // namespace engine
