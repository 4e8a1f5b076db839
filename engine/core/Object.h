#pragma once
// Base of everything the engine can hand out a Ref to (game objects and components). Each live
// object holds one slot of the object table; destroying the object bumps the slot's generation,
// so every Ref to it turns false at once.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Handle {
    uint32_t slot = 0;  // 0 = no object
    uint32_t generation = 0;

    friend bool operator==(Handle, Handle) = default;
    explicit operator bool() const { return slot != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return m_Handle; }
    // Stable for the object's life, unique within the process run (slot and generation packed).
    uint64_t GetInstanceId() const { return (uint64_t(m_Handle.generation) << 32) | m_Handle.slot; }

    // Set when Destroy() was asked for; the object lives until the end of the frame.
    bool IsDestroyRequested() const { return m_DestroyRequested; }

protected:
    friend class World;
    bool m_DestroyRequested = false;

private:
    Handle m_Handle;
};

// Slot table behind every Ref. Process-wide; emptied by World teardown.
class ObjectTable {
public:
    static Object* Resolve(Handle handle);
    static size_t LiveCount();

private:
    friend class Object;
    static Handle Add(Object* object);
    static void Remove(Handle handle);
};

}  // namespace engine
