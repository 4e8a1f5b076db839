#pragma once
// dynamic_cast for lookups by type, remembering for each dynamic type met where T lies in it (or
// that it does not): a type's shape never changes, so the walk through its bases is done once per
// type and call type. The memo holds facts of the program, not of a game: nothing to reset.
#include <cstddef>
#include <typeinfo>

namespace engine {

template <class T, class From>
T* CachedCast(From* from) {
    struct Memo {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    constexpr unsigned kSize = 16;
    static Memo memo[kSize];
    static unsigned next = 0;
    if (!from) return nullptr;
    const std::type_info* type = &typeid(*from);
    const char* at = reinterpret_cast<const char*>(from);
    for (const Memo& m : memo)
        if (m.type == type) return m.is ? reinterpret_cast<T*>(const_cast<char*>(at + m.offset)) : nullptr;
    T* cast = dynamic_cast<T*>(from);
    Memo& m = memo[next++ % kSize];
    m.type = type;
    m.is = cast != nullptr;
    m.offset = cast ? reinterpret_cast<const char*>(cast) - at : 0;
    return cast;
}

}  // namespace engine
