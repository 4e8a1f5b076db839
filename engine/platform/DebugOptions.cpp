/*
 * Builds the records for a debug panel's options and admits them through one gate. Each Add method
 * fills in the fields its kind needs, notes whether its callbacks are set, and hands the record to
 * Checked. Checked refuses a bad record with a log line and a false result, or passes it to
 * Register, which the concrete panel implements.
 */
#include "engine/platform/DebugOptions.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

// The name is tested first because the later messages quote it. Callback presence comes in as a
// flag, since which callbacks matter depends on the kind and only the Add method knows that.
bool DebugOptionsPanel::Checked(DebugOption option, bool callbacksPresent) {
    if (option.Name.empty()) {
        Debug::LogError("DebugOptions: an option without a name was refused");
        return false;
    }
    if (!callbacksPresent) {
        Debug::LogError("DebugOptions: option " + option.Name + " lacks its callbacks; refused");
        return false;
    }
    const bool slider =
        option.Kind == DebugOptionKind::IntSlider || option.Kind == DebugOptionKind::FloatSlider;
    // Written as a negated <= so that a NaN bound, which fails every comparison, is refused too. A
    // range of 5 to 5 passes; 10 to 1 does not.
    if (slider && !(option.Range.Min <= option.Range.Max)) {
        Debug::LogError("DebugOptions: option " + option.Name + " has an empty range; refused");
        return false;
    }
    if (option.Kind == DebugOptionKind::Choice && option.Choices.empty()) {
        Debug::LogError("DebugOptions: option " + option.Name + " has no choices; refused");
        return false;
    }
    // The record is moved only here, after the last message that reads its name.
    Register(std::move(option));
    return true;
}

bool DebugOptionsPanel::AddIntSlider(std::string_view category, std::string_view name, int min, int max,
                                     std::function<int()> get, std::function<void(int)> set) {
    DebugOption o;
    o.Category = category;
    o.Name = name;
    o.Kind = DebugOptionKind::IntSlider;
    // Both slider kinds keep their bounds as double, which holds any 32-bit int or float exactly.
    o.Range = {double(min), double(max)};
    // Taken before the moves below: a moved-from std::function is in an unspecified state, so
    // testing it afterwards would prove nothing.
    const bool present = get && set;
    o.GetInt = std::move(get);
    o.SetInt = std::move(set);
    return Checked(std::move(o), present);
}

bool DebugOptionsPanel::AddIntField(std::string_view category, std::string_view name,
                                    std::function<int()> get, std::function<void(int)> set) {
    DebugOption o;
    o.Category = category;
    o.Name = name;
    o.Kind = DebugOptionKind::IntField;
    // The widest int range stands for having no bounds. Checked compares ranges for the slider
    // kinds only.
    o.Range = {double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())};
    const bool present = get && set;
    o.GetInt = std::move(get);
    o.SetInt = std::move(set);
    return Checked(std::move(o), present);
}

bool DebugOptionsPanel::AddFloatSlider(std::string_view category, std::string_view name, float min, float max,
                                       std::function<float()> get, std::function<void(float)> set) {
    DebugOption o;
    o.Category = category;
    o.Name = name;
    o.Kind = DebugOptionKind::FloatSlider;
    o.Range = {double(min), double(max)};
    const bool present = get && set;
    o.GetFloat = std::move(get);
    o.SetFloat = std::move(set);
    return Checked(std::move(o), present);
}

bool DebugOptionsPanel::AddToggle(std::string_view category, std::string_view name, std::function<bool()> get,
                                  std::function<void(bool)> set) {
    // Range stays at its default of 0 to 0, which is never compared for a toggle.
    DebugOption o;
    o.Category = category;
    o.Name = name;
    o.Kind = DebugOptionKind::Toggle;
    const bool present = get && set;
    o.GetBool = std::move(get);
    o.SetBool = std::move(set);
    return Checked(std::move(o), present);
}

bool DebugOptionsPanel::AddAction(std::string_view category, std::string_view name,
                                  std::function<void()> action) {
    DebugOption o;
    o.Category = category;
    o.Name = name;
    o.Kind = DebugOptionKind::Action;
    // The cast is needed because std::function converts to bool only explicitly; the && in the
    // other Add methods does that conversion by itself.
    const bool present = static_cast<bool>(action);
    o.Action = std::move(action);
    return Checked(std::move(o), present);
}

bool DebugOptionsPanel::AddChoice(std::string_view category, std::string_view name,
                                  std::vector<std::string> choices, std::function<int()> get,
                                  std::function<void(int)> set) {
    DebugOption o;
    o.Category = category;
    o.Name = name;
    o.Kind = DebugOptionKind::Choice;
    o.Choices = std::move(choices);
    const bool present = get && set;
    // A choice travels through the int callbacks as an index into Choices, so with three names the
    // valid values are 0 to 2.
    o.GetInt = std::move(get);
    o.SetInt = std::move(set);
    return Checked(std::move(o), present);
}

}  // namespace engine
