#pragma once
// Identifies a delayed call "by name": the bytes of the member function pointer it calls.
#include <cstring>
#include <type_traits>

namespace engine {

class Component;

struct InvokeKey {
    alignas(8) unsigned char bytes[16] = {};

    template <class M>
    static InvokeKey Of(M method) {
        static_assert(std::is_member_function_pointer_v<M> && sizeof(M) <= sizeof(bytes));
        InvokeKey key;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }
    friend bool operator==(const InvokeKey& a, const InvokeKey& b) {
        return std::memcmp(a.bytes, b.bytes, sizeof(bytes)) == 0;
    }
};

using InvokeThunk = void (*)(Component*, const InvokeKey&);

}  // namespace engine
