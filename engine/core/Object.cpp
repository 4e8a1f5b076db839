#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Statics.h"

namespace engine {
namespace {

using Slot = ObjectTable::Slot;

// Free slots form a stack threaded through the slots themselves: the last one freed is reused
// first, and freeing never allocates. Constant-initialised, so no object ever finds it unmade.
struct Table {
    std::vector<Slot> slots;  // slot 0, the null handle, comes in with the first object
    uint32_t freeTop = 0;     // 0: no free slot
    size_t live = 0;
};

constinit Table s_ObjectTable;

}  // namespace

Object::Object(ObjectKind kind) : m_Kind(kind), m_Handle(ObjectTable::Add(this)) {}

Object::~Object() {
    ObjectTable::Remove(m_Handle);
}

size_t ObjectTable::LiveCount() {
    return s_ObjectTable.live;
}

Handle ObjectTable::Add(Object* object) {
    Table& t = s_ObjectTable;
    if (t.freeTop == 0) return AddAtEnd(object);
    const uint32_t slot = t.freeTop;
    Slot& s = t.slots[slot];
    t.freeTop = s.nextFree;
    s.object = object;
    ++t.live;
    return Handle{slot, s.generation};
}

// Out of line: once a game has run a while, nearly every object takes a freed slot.
[[gnu::noinline]] Handle ObjectTable::AddAtEnd(Object* object) {
    Table& t = s_ObjectTable;
    if (t.slots.empty()) t.slots.push_back(Slot{});
    const auto slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    s_Slots = t.slots.data();
    s_Size = static_cast<uint32_t>(t.slots.size());
    t.slots[slot].object = object;
    ++t.live;
    return Handle{slot, t.slots[slot].generation};
}

void ObjectTable::Remove(Handle handle) {
    Table& t = s_ObjectTable;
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
