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

// What a scene object is, known without a cast: teardown asks it of every object.
enum class ObjectKind : uint8_t { Other, GameObject, Component };

class Object {
public:
    Object() : Object(ObjectKind::Other) {}
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return m_Handle; }
    // Stable for the object's life, unique within the process run (slot and generation packed).
    uint64_t GetInstanceId() const { return (uint64_t(m_Handle.generation) << 32) | m_Handle.slot; }

    // Set when Destroy() was asked for; the object lives until the end of the frame.
    bool IsDestroyRequested() const { return m_DestroyRequested; }
    ObjectKind GetKind() const { return m_Kind; }

protected:
    friend class World;
    explicit Object(ObjectKind kind);
    bool m_DestroyRequested = false;

private:
    const ObjectKind m_Kind;
    Handle m_Handle;
};

// Slot table behind every Ref. Process-wide; emptied by World teardown.
class ObjectTable {
public:
    // Inline: every Ref dereference comes through here, many times a frame.
    static Object* Resolve(Handle handle) {
        if (handle.slot >= s_Size) return nullptr;
        const Slot& s = s_Slots[handle.slot];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;  // while free: the slot freed before it (0: none)
    };

private:
    friend class Object;
    static Handle Add(Object* object);
    static Handle AddAtEnd(Object* object);
    static void Remove(Handle handle);
    // A view of the table's storage, constant-initialised so a Ref resolves safely at any time;
    // the table keeps it current whenever its storage grows. Slot 0 never holds an object.
    static inline const Slot* s_Slots = nullptr;
    static inline uint32_t s_Size = 0;
};

}  // namespace engine
