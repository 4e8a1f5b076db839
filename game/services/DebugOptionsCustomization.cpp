/*
 * Keeps a map from an option's shown name to its numeric range. AddOptionRange fills it,
 * GetOptionRange answers the debug panel's lookups, and the static reset empties it.
 */
#include "game/services/DebugOptionsCustomization.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/text/Format.h"

namespace game {
namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, DebugOptionRange, std::less<>>& Ranges() {
    static std::map<std::string, DebugOptionRange, std::less<>> ranges;
    return ranges;
}

const engine::StaticReset s_debugOptionsCustomizationReset{"game.DebugOptionsCustomization", [] { Ranges().clear(); }};

}  // namespace

void DebugOptionsCustomization::AddOptionRange(std::string_view name, double min, double max) {
    // Tested first because every ordered comparison with NaN is false, so the check of min against
    // max would let it through.
    if (std::isnan(min) || std::isnan(max)) {
        engine::Debug::LogError("DebugOptionsCustomization: the range of " + std::string(name) +
                                " is not a number; the earlier one stays");
        return;
    }
    if (min > max)
        engine::Debug::LogError(engine::Format(
            "DebugOptionsCustomization: the range {0} to {1} of {2} holds no value", min, max, name));
    // Reached by a reversed range too: 10 to 5 is logged above and then stored.
    Ranges().insert_or_assign(std::string(name), DebugOptionRange{min, max});
}

std::optional<DebugOptionRange> DebugOptionsCustomization::GetOptionRange(std::string_view name) {
    const auto it = Ranges().find(name);
    if (it == Ranges().end()) return std::nullopt;
    return it->second;
}

}  // namespace game
