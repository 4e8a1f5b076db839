#pragma once
// A weak handle to a game object or component: true while the object lives, false once it is
// destroyed. Game code keeps Refs across frames, never raw pointers.
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Handle(object ? static_cast<const Object*>(object)->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* o = ObjectTable::Resolve(m_Handle);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return ObjectTable::Resolve(m_Handle) != nullptr; }
    bool IsAlive() const { return static_cast<bool>(*this); }

    Handle GetHandle() const { return m_Handle; }
    void Reset() { m_Handle = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_Handle == b.m_Handle; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    Handle m_Handle;
};

// A Ref of a more derived type, or an empty Ref when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}

}  // namespace engine
