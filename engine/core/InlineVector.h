#pragma once
// A vector whose first N elements live inside it: the component and child lists of a game object
// hold a few entries, and keeping them in the object spares an allocation per list. Past N it
// moves its elements to the heap and grows as std::vector does. Elements are destroyed first to
// last; the container itself is neither copied nor moved (it lives inside its owner).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class T, size_t N>
class InlineVector {
    static_assert(N > 0, "an inline vector holds at least one element in place");
    static_assert(std::is_nothrow_move_constructible_v<T>, "elements move without throwing");

public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    ~InlineVector() {
        clear();
        if (!IsInline()) std::allocator<T>().deallocate(m_Data, m_Capacity);
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity; }

    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& front() { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (m_Size == m_Capacity) {
            // Built before the move, so an argument that refers into this vector stays valid.
            T made(std::forward<Args>(args)...);
            Grow(m_Capacity * 2);
            return *::new (static_cast<void*>(m_Data + m_Size++)) T(std::move(made));
        }
        return *::new (static_cast<void*>(m_Data + m_Size++)) T(std::forward<Args>(args)...);
    }

    // Removes one element, keeping the order of the rest.
    T* erase(T* position) {
        T* last = end() - 1;
        for (T* p = position; p != last; ++p) *p = std::move(p[1]);
        last->~T();
        --m_Size;
        return position;
    }

    // As std::vector: the elements are destroyed while the vector still counts them.
    void clear() {
        for (size_t i = 0; i < m_Size; ++i) m_Data[i].~T();
        m_Size = 0;
    }

private:
    bool IsInline() const { return m_Data == reinterpret_cast<const T*>(m_Inline); }

    void Grow(size_t capacity) {
        std::allocator<T> alloc;
        T* grown = alloc.allocate(capacity);
        for (size_t i = 0; i < m_Size; ++i) {
            ::new (static_cast<void*>(grown + i)) T(std::move(m_Data[i]));
            m_Data[i].~T();
        }
        if (!IsInline()) alloc.deallocate(m_Data, m_Capacity);
        m_Data = grown;
        m_Capacity = capacity;
    }

    T* m_Data = reinterpret_cast<T*>(m_Inline);
    size_t m_Size = 0;
    size_t m_Capacity = N;
    alignas(T) unsigned char m_Inline[N * sizeof(T)];
};

}  // namespace engine
