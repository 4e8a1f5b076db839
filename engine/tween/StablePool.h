#pragma once
// Grow-only storage in fixed chunks: an element never moves, so references stay valid while
// callbacks create more elements. Owned by its user; elements are reused, never released.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <class T, uint32_t kChunk = 256>
class StablePool {
public:
    T& operator[](uint32_t i) { return m_Chunks[i / kChunk][i % kChunk]; }
    const T& operator[](uint32_t i) const { return m_Chunks[i / kChunk][i % kChunk]; }
    uint32_t Size() const { return m_Size; }

    // Index of a new default-constructed element.
    uint32_t Grow() {
        if (m_Size == m_Chunks.size() * kChunk) m_Chunks.push_back(std::make_unique<T[]>(kChunk));
        return m_Size++;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_Chunks;
    uint32_t m_Size = 0;
};

}  // namespace engine
