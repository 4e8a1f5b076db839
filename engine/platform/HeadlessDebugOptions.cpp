/*
 * Keeps debug options in a vector and drives them by name. A setter finds the option, checks its
 * kind, checks or limits the value and then passes it to the option's own callback. No current
 * value is stored here, so the getters ask the option's callbacks each time. Lookups return
 * pointers into the vector, which hold only until an option is registered or removed, and a
 * callback may do either.
 */
#include "engine/platform/HeadlessDebugOptions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Calls a copy: the callback may register, replace or remove options, moving the original.
template <class F, class... Args>
void Call(const F& callback, Args... args) {
    F copy = callback;
    copy(args...);
}

}  // namespace

// Names stay unique. Registering a known name replaces that option in its old position, while a
// new name goes to the end and may move the whole vector to new memory.
void HeadlessDebugOptions::Register(DebugOption option) {
    for (auto& existing : m_Options)
        if (existing.Name == option.Name) {
            existing = std::move(option);
            return;
        }
    m_Options.push_back(std::move(option));
}

// As names are unique, at most one option goes. Those after it move down a place and keep their
// order, so pointers from Find() must not be used afterwards.
bool HeadlessDebugOptions::Remove(std::string_view name) {
    return std::erase_if(m_Options, [&](const DebugOption& o) { return o.Name == name; }) > 0;
}

const DebugOption* HeadlessDebugOptions::Find(std::string_view name) const {
    for (const auto& o : m_Options)
        if (o.Name == name) return &o;
    return nullptr;
}

// Returns the option only if it can be driven as the kind asked for, otherwise null. The setters
// pass log = true so that a misspelt name in a test shows up, while the getters that come here
// pass false and answer with an empty optional.
const DebugOption* HeadlessDebugOptions::FindKind(std::string_view name, DebugOptionKind kind,
                                                  bool log) const {
    const DebugOption* o = Find(name);
    // A whole-number field is driven like an int slider.
    if (o &&
        (o->Kind == kind || (kind == DebugOptionKind::IntSlider && o->Kind == DebugOptionKind::IntField)))
        return o;
    if (log)
        Debug::LogError(
            "DebugOptions: " + std::string(o ? "option is of another kind: " : "no option named ") +
            std::string(name));
    return nullptr;
}

std::optional<DebugRange> HeadlessDebugOptions::EffectiveRange(std::string_view name) const {
    const DebugOption* o = Find(name);
    if (!o || (o->Kind != DebugOptionKind::IntSlider && o->Kind != DebugOptionKind::FloatSlider &&
               o->Kind != DebugOptionKind::IntField))
        return std::nullopt;
    // The provider is asked on every call, so a range may change between two sets without
    // registering the option again. An empty answer falls through to the declared range.
    if (m_RangeProvider)
        if (auto custom = m_RangeProvider(o->Name)) return custom;
    return o->Range;
}

bool HeadlessDebugOptions::SetInt(std::string_view name, int value) {
    const DebugOption* o = FindKind(name, DebugOptionKind::IntSlider, true);
    if (!o) return false;
    // FindKind let through only int sliders and int fields, and EffectiveRange answers both with a
    // range, so the optional is not empty here.
    const DebugRange range = *EffectiveRange(name);
    // Bounded to int as well, so a provider's range past it cannot overflow the cast.
    const double low = std::max(std::ceil(range.Min), double(std::numeric_limits<int>::min()));
    // Rounding the bounds inwards keeps the result inside the range. For 0.5 to 3.7, low is 1 and
    // high is 3, so a value of 9 becomes 3 and not 4.
    const double high = std::min(std::floor(range.Max), double(std::numeric_limits<int>::max()));
    // A range of 1.2 to 1.8 gives low 2 and high 1, so nothing fits. Writing the test as a negated
    // <= also catches NaN bounds, and it upholds clamp's precondition that low is not above high.
    if (!(low <= high)) {
        Debug::LogError("DebugOptions: option " + o->Name + " has no whole number in its range");
        return false;
    }
    Call(o->SetInt, static_cast<int>(std::clamp(double(value), low, high)));
    return true;
}

bool HeadlessDebugOptions::SetFloat(std::string_view name, float value) {
    const DebugOption* o = FindKind(name, DebugOptionKind::FloatSlider, true);
    if (!o) return false;
    // Comparisons with NaN are false, so the clamp below would hand it to the callback unchanged.
    if (std::isnan(value)) {
        Debug::LogError("DebugOptions: option " + o->Name + " was given a value that is not a number");
        return false;
    }
    const DebugRange range = *EffectiveRange(name);
    Call(o->SetFloat, static_cast<float>(std::clamp(double(value), range.Min, range.Max)));
    return true;
}

bool HeadlessDebugOptions::SetToggle(std::string_view name, bool value) {
    const DebugOption* o = FindKind(name, DebugOptionKind::Toggle, true);
    if (!o) return false;
    Call(o->SetBool, value);
    return true;
}

bool HeadlessDebugOptions::Press(std::string_view name) {
    const DebugOption* o = FindKind(name, DebugOptionKind::Action, true);
    if (!o) return false;
    Call(o->Action);
    return true;
}

bool HeadlessDebugOptions::Choose(std::string_view name, int index) {
    const DebugOption* o = FindKind(name, DebugOptionKind::Choice, true);
    if (!o) return false;
    // An index is refused rather than clamped, because the nearest choice would be an unrelated
    // one. With three choices, 0 to 2 pass and 3 fails.
    if (index < 0 || index >= static_cast<int>(o->Choices.size())) {
        Debug::LogError("DebugOptions: option " + o->Name + " has no choice " + std::to_string(index));
        return false;
    }
    Call(o->SetInt, index);
    return true;
}

bool HeadlessDebugOptions::Choose(std::string_view name, std::string_view choice) {
    const DebugOption* o = FindKind(name, DebugOptionKind::Choice, true);
    if (!o) return false;
    auto it = std::find(o->Choices.begin(), o->Choices.end(), choice);
    if (it == o->Choices.end()) {
        Debug::LogError("DebugOptions: option " + o->Name + " has no choice " + std::string(choice));
        return false;
    }
    // Passing the position on to the index overload leaves one place that runs the callback. If a
    // text occurs twice, the first one is chosen.
    return Choose(name, static_cast<int>(it - o->Choices.begin()));
}

// Uses Find() because three kinds are accepted here, more than FindKind() can match in one call.
std::optional<int> HeadlessDebugOptions::GetInt(std::string_view name) const {
    const DebugOption* o = Find(name);
    if (!o || (o->Kind != DebugOptionKind::IntSlider && o->Kind != DebugOptionKind::IntField &&
               o->Kind != DebugOptionKind::Choice))
        return std::nullopt;
    return o->GetInt();
}

std::optional<float> HeadlessDebugOptions::GetFloat(std::string_view name) const {
    const DebugOption* o = FindKind(name, DebugOptionKind::FloatSlider, false);
    return o ? std::optional<float>(o->GetFloat()) : std::nullopt;
}

std::optional<bool> HeadlessDebugOptions::GetToggle(std::string_view name) const {
    const DebugOption* o = FindKind(name, DebugOptionKind::Toggle, false);
    return o ? std::optional<bool>(o->GetBool()) : std::nullopt;
}

}  // namespace engine
