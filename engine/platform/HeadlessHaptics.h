#pragma once
// Haptics for tests: records every preset played. Owned by Services or a test.
#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

class HeadlessHaptics final : public HapticsService {
public:
    void Play(HapticPreset preset) override;
    bool IsSupported() const override { return m_Supported; }

    // An unsupported device plays (and records) nothing.
    void SetSupported(bool supported) { m_Supported = supported; }
    const std::vector<HapticPreset>& Played() const { return m_Played; }
    void Clear() { m_Played.clear(); }

private:
    std::vector<HapticPreset> m_Played;
    bool m_Supported = true;
};

}  // namespace engine
