#pragma once
// dynamic_cast for lookups by type, remembering for each dynamic type met where T lies in it (or
// that it does not): a type's shape never changes, so the walk through its bases is done once per
// type and call type. The memo holds facts of the program, not of a game: nothing to reset.
//
// The memo is a small hash table keyed by the type's identity, two places per key: a lookup costs
// a multiply and one or two compares however many types a scan of the world meets.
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
inline constexpr unsigned kSlotBits = 7;
inline constexpr unsigned kSlots = 1u << kSlotBits;

inline unsigned SlotOf(const std::type_info* type) {
    // Fibonacci hashing: type records sit close together, the top bits of the product spread them.
    return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                                 (64 - kSlotBits));
}

// The first sighting of a type: asks dynamic_cast and keeps the answer in the key's first free
// place, else in its second one (the first stays with the type met earlier).
template <class T, class From>
[[gnu::noinline]] T* CastAndRemember(From* from, const std::type_info* type, Entry* memo, unsigned slot) {
    T* cast = dynamic_cast<T*>(from);
    Entry& first = memo[slot];
    Entry& e = first.type == nullptr ? first : memo[(slot + 1) % kSlots];
    e.type = type;
    e.offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from) : kNotA;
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
    if (m->type != type) {
        m = &memo[(slot + 1) % cached_cast::kSlots];
        if (m->type != type) return cached_cast::CastAndRemember<T>(from, type, memo, slot);
    }
    if (m->offset == cached_cast::kNotA) return nullptr;
    const char* at = reinterpret_cast<const char*>(from) + m->offset;
    return reinterpret_cast<T*>(const_cast<char*>(at));
}

}  // namespace engine
