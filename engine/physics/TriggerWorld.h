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
        Ref<TriggerVolume> volume;
        Shape worldShape;
        Aabb bounds;
        SweepAndPrune::ProxyId proxy = SweepAndPrune::kNullProxy;
        bool used = false;
    };
    void Refresh(Slot& slot, TriggerVolume& volume, bool fresh);
    void Deliver(TriggerVolume& receiver, TriggerVolume& other);

    SweepAndPrune m_Broadphase;
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_FreeSlots;
    std::vector<SweepAndPrune::Pair> m_Began;
    size_t m_Count = 0;
};

}  // namespace engine
