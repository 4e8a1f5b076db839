#pragma once
// Finding a place among the stack's entries by their offsets along the track, and making places
// among the items lying on it.
#include <cstddef>
#include <vector>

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

// Merges `count` new items, made in order by `make(0)` .. `make(count - 1)` and in order along the
// track (`z`, never decreasing), into `items`, in order too. Each new item goes after the items
// level with it, as a merge from the front puts it, but in place from the back: only the items past
// the first new one move, each once. Returns where the first new one went.
template <class Item, class Make>
size_t MergeInOrder(std::vector<Item>& items, size_t count, Make make) {
    size_t old = items.size();
    size_t at = old + count;
    items.resize(at);
    for (size_t k = count; k-- > 0;) {
        const Item item = make(k);
        while (old > 0 && item.z < items[old - 1].z) items[--at] = items[--old];
        items[--at] = item;
    }
    return at;
}

}  // namespace autoplay
