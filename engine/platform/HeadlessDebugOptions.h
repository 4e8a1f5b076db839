#pragma once
// The registry of debug options, driven by name: tests set options and press actions through
// it, and the desktop overlay draws from Options(). Owned by Services or a test.
#include <vector>

#include "engine/platform/DebugOptions.h"

namespace engine {

class HeadlessDebugOptions final : public DebugOptionsPanel {
public:
    bool Remove(std::string_view name) override;
    void SetRangeProvider(std::function<std::optional<DebugRange>(std::string_view name)> provider) override {
        m_RangeProvider = std::move(provider);
    }

    // In registration order.
    const std::vector<DebugOption>& Options() const { return m_Options; }
    const DebugOption* Find(std::string_view name) const;
    // The declared range, replaced by the provider's when it has one; none for options that
    // are not numeric.
    std::optional<DebugRange> EffectiveRange(std::string_view name) const;

    // Driving by name. Each returns false (and logs) for an unknown name or a different kind of
    // option; numeric values are clamped to the effective range, as the slider would. SetInt
    // drives int sliders and int fields.
    bool SetInt(std::string_view name, int value);
    bool SetFloat(std::string_view name, float value);
    bool SetToggle(std::string_view name, bool value);
    bool Press(std::string_view name);
    bool Choose(std::string_view name, int index);
    bool Choose(std::string_view name, std::string_view choice);

    std::optional<int> GetInt(std::string_view name) const;  // int slider, field or choice index
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<bool> GetToggle(std::string_view name) const;

protected:
    void Register(DebugOption option) override;

private:
    const DebugOption* FindKind(std::string_view name, DebugOptionKind kind, bool log) const;

    std::vector<DebugOption> m_Options;
    std::function<std::optional<DebugRange>(std::string_view)> m_RangeProvider;
};

}  // namespace engine
