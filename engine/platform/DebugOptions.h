#pragma once
// The debug-options panel the game registers its options with. Owned by Services; an option's
// callbacks must stay valid while it is registered (remove it, or reach state through handles).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

// IntField: a whole-number field with no range of its own (any int); a range provider may bound it.
enum class DebugOptionKind { IntSlider, FloatSlider, Toggle, Action, Choice, IntField };

struct DebugRange {
    double Min = 0.0;
    double Max = 0.0;
};

struct DebugOption {
    std::string Category;
    std::string Name;  // shown name, unique within the panel
    DebugOptionKind Kind = DebugOptionKind::Action;
    DebugRange Range;                  // numeric options: the declared range
    std::vector<std::string> Choices;  // choice list: the shown names, by index
    std::function<int()> GetInt;       // int slider or field, and the choice index
    std::function<void(int)> SetInt;
    std::function<float()> GetFloat;
    std::function<void(float)> SetFloat;
    std::function<bool()> GetBool;
    std::function<void(bool)> SetBool;
    std::function<void()> Action;
};

class DebugOptionsPanel {
public:
    virtual ~DebugOptionsPanel() = default;

    // Each returns false (and logs) for an option without its callbacks or with an empty range;
    // registering a name again replaces the earlier option in place.
    bool AddIntSlider(std::string_view category, std::string_view name, int min, int max,
                      std::function<int()> get, std::function<void(int)> set);
    bool AddIntField(std::string_view category, std::string_view name, std::function<int()> get,
                     std::function<void(int)> set);
    bool AddFloatSlider(std::string_view category, std::string_view name, float min, float max,
                        std::function<float()> get, std::function<void(float)> set);
    bool AddToggle(std::string_view category, std::string_view name, std::function<bool()> get,
                   std::function<void(bool)> set);
    bool AddAction(std::string_view category, std::string_view name, std::function<void()> action);
    bool AddChoice(std::string_view category, std::string_view name, std::vector<std::string> choices,
                   std::function<int()> get, std::function<void(int)> set);

    virtual bool Remove(std::string_view name) = 0;
    // Asked with a numeric option's shown name each time it is bound or set; a range it returns
    // replaces the declared one (the game bounds its level option by the catalogue this way).
    virtual void SetRangeProvider(
        std::function<std::optional<DebugRange>(std::string_view name)> provider) = 0;
    virtual void Pump() {}

    // Raised by whoever owns an option's value when it changed outside the panel, with the
    // option's shown name, so a drawn value can refresh.
    Signal<std::string_view> OptionChanged;

protected:
    virtual void Register(DebugOption option) = 0;

private:
    bool Checked(DebugOption option, bool callbacksPresent);
};

}  // namespace engine
