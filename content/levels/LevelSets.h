#pragma once
// What the data folder holds for a level set: how many level files it numbers from 1 on.
// Stateless; reads the folder below engine::Resources' data root each time it is asked.
#include <cstdint>
#include <string_view>

namespace content {

class LevelSets {
public:
    // The number n of files <set>/Level001.json ... <set>/Level<n>.json present without a gap
    // (the level paths a catalogue may name). Files after a gap are reported and not counted; a
    // missing folder counts 0, with a log line.
    static int32_t Count(std::string_view levelSet);
};

}  // namespace content
