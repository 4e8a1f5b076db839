#pragma once
// Run-time ranges for numeric debug options, by shown name; they replace the declared range when
// the panel binds the option. Static: empty at start and after every static reset.
#include <optional>
#include <string_view>

#include "engine/platform/DebugOptions.h"

namespace game {

using DebugOptionRange = engine::DebugRange;

class DebugOptionsCustomization {
public:
    // Replaces any earlier range under the name. A bound that is not a number is refused with a
    // log line; a range with min above max is kept (the option then accepts no value) and reported.
    static void AddOptionRange(std::string_view name, double min, double max);
    static std::optional<DebugOptionRange> GetOptionRange(std::string_view name);
};

}  // namespace game
