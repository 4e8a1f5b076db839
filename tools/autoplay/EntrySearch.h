#pragma once
// Finding a place among the stack's entries by their offsets along the track.
#include <cstddef>

namespace autoplay {

// The first of entries [from, count), in order of their offsets along the track (`dz`, never
// decreasing), whose offset is not below `dz`; count when there is none. Entries mostly lie
// `spacing` (above 0) apart, so a guess from that lands on or next to it; the walk from there finds
// the very one a walk from `from` would.
template <class Entry>
size_t FirstNotBelow(const Entry* entries, size_t from, size_t count, float dz, float spacing) {
    if (from >= count || !(entries[from].dz < dz)) return from;
    const std::ptrdiff_t rest = std::ptrdiff_t(count - from);
    const float spans = (dz - entries[from].dz) * (1.0f / spacing);
    size_t n = from + (spans < float(rest) ? size_t(spans) : size_t(rest));
    while (n > from && !(entries[n - 1].dz < dz)) --n;
    while (n < count && entries[n].dz < dz) ++n;
    return n;
}

}  // namespace autoplay
