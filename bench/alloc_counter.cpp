// Replaces the global operator new/delete for the bench executable so benchmarks can report
// allocations per iteration (read AllocCount() before and after the timed loop).
#include "bench/alloc_counter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Sends the replaced forms of operator new, plain, array, aligned and nothrow, through two helpers
// that add one to this counter and then take memory from malloc or posix_memalign. Every delete
// form ends in free, which accepts blocks from both, so the two sides must change together. Frees
// and direct malloc calls are not counted, so the count never goes down when memory is released.
// Constant initialization makes the counter usable by allocations in static constructors.
std::atomic<uint64_t> g_AllocCount{0};

void* Allocate(std::size_t size) {
    // Relaxed order is enough because no other data is published through the counter. It rises
    // before the attempt, so a failed allocation counts too.
    g_AllocCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so size 0 asks for one byte and null can only mean failure.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_AllocCount.fetch_add(1, std::memory_order_relaxed);
    void* p = nullptr;
    // posix_memalign rejects alignments below the size of a pointer: with 8-byte pointers, 4 is
    // raised to 8 and 64 stays 64.
    const std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) throw std::bad_alloc();
    return p;
}

}  // namespace

uint64_t AllocCount() {
    return g_AllocCount.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the process, so bad_alloc becomes the
    // null that nothrow callers test for.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
