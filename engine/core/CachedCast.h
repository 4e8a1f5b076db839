#pragma once
// dynamic_cast for lookups by type, remembering for each dynamic type met where T lies in it (or
// that it does not): a type's shape never changes, so the walk through its bases is done once per
// type and call type. The memo holds facts of the program, not of a game: nothing to reset.
//
// The memo is a small hash table keyed by the type's identity, open addressed over a few places
// from the key's own: a lookup costs a multiply and, nearly always, one compare however many types
// a scan of the world meets. Types that share a key's place take the next free ones, so frequent
// types do not evict each other (a cast falling back to dynamic_cast on every call).
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

namespace cached_cast {

struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // kNotA when the type does not hold a T
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr unsigned kSlotBits = 8;
inline constexpr unsigned kSlots = 1u << kSlotBits;
inline constexpr unsigned kProbes = 4;  // places tried from a key's own

inline unsigned SlotOf(const std::type_info* type) {
    // Fibonacci hashing: type records sit close together, the top bits of the product spread them.
    return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                                 (64 - kSlotBits));
}

// Past the key's own place: looks at the next ones until the type or a free place. At the first
// sighting of a type, asks dynamic_cast and keeps the answer in that free place, or, with all
// taken, in the key's own (no place is ever freed, so a later lookup never stops short of a type).
template <class T, class From>
[[gnu::noinline]] T* FindOrCast(From* from, const std::type_info* type, Entry* memo, unsigned slot) {
    Entry* e = &memo[slot];
    for (unsigned i = 1; e->type != nullptr && i < kProbes; ++i) {
        Entry* next = &memo[(slot + i) % kSlots];
        if (next->type == type) {
            if (next->offset == kNotA) return nullptr;
            const char* at = reinterpret_cast<const char*>(from) + next->offset;
            return reinterpret_cast<T*>(const_cast<char*>(at));
        }
        if (next->type == nullptr) e = next;
    }
    T* cast = dynamic_cast<T*>(from);
    e->type = type;
    e->offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from) : kNotA;
    return cast;
}

}  // namespace cached_cast

template <class T, class From>
T* CachedCast(From* from) {
    static cached_cast::Entry memo[cached_cast::kSlots];
    if (!from) return nullptr;
    const std::type_info* type = &typeid(*from);
    const unsigned slot = cached_cast::SlotOf(type);
    const cached_cast::Entry* m = &memo[slot];
    if (m->type != type) [[unlikely]]
        return cached_cast::FindOrCast<T>(from, type, memo, slot);
    if (m->offset == cached_cast::kNotA) return nullptr;
    const char* at = reinterpret_cast<const char*>(from) + m->offset;
    return reinterpret_cast<T*>(const_cast<char*>(at));
}

}  // namespace engine
