#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Statics.h"

namespace engine {
namespace {

using Slot = ObjectTable::Slot;

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() : m_Handle(ObjectTable::Add(this)) {}

Object::~Object() {
    ObjectTable::Remove(m_Handle);
}

size_t ObjectTable::LiveCount() {
    return GetTable().live;
}

Handle ObjectTable::Add(Object* object) {
    auto& t = GetTable();
    uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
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
    t.freeSlots.push_back(handle.slot);
    --t.live;
}

}  // namespace engine
