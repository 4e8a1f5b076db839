#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Statics.h"

namespace engine {
namespace {

using Slot = ObjectTable::Slot;

// Free slots form a stack threaded through the slots themselves: the last one freed is reused
// first, and freeing never allocates.
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    uint32_t freeTop = 0;             // 0: no free slot
    size_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object(ObjectKind kind) : m_Kind(kind), m_Handle(ObjectTable::Add(this)) {}

Object::~Object() {
    ObjectTable::Remove(m_Handle);
}

size_t ObjectTable::LiveCount() {
    return GetTable().live;
}

Handle ObjectTable::Add(Object* object) {
    auto& t = GetTable();
    uint32_t slot;
    if (t.freeTop != 0) {
        slot = t.freeTop;
        t.freeTop = t.slots[slot].nextFree;
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        s_Slots = t.slots.data();
        s_Size = static_cast<uint32_t>(t.slots.size());
    }
    t.slots[slot].object = object;
    ++t.live;
    return Handle{slot, t.slots[slot].generation};
}

void ObjectTable::Remove(Handle handle) {
    auto& t = GetTable();
    if (handle.slot == 0 || handle.slot >= t.slots.size()) return;
    Slot& s = t.slots[handle.slot];
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // Generation 0 is never issued, so a default Handle{} can never match a slot.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = t.freeTop;
    t.freeTop = handle.slot;
    --t.live;
}

}  // namespace engine
