#pragma once
// Heap allocations counted across the whole bench executable: alloc_counter.cpp replaces the
// global operator new. The counter lives for the process and is only ever read as a difference.
#include <cstdint>

// Calls of any operator new since the process started.
uint64_t AllocCount();
