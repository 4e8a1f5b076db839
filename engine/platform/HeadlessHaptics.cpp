/*
 * Records presets for a test while haptics count as supported.
 */
#include "engine/platform/HeadlessHaptics.h"

namespace engine {

void HeadlessHaptics::Play(HapticPreset preset) {
    if (m_Supported) m_Played.push_back(preset);
}

}  // namespace engine
