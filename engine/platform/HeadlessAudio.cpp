/*
 * Records plays and stops instead of making sound, and limits volumes to 0 to 1 before they are
 * stored.
 */
#include "engine/platform/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void HeadlessAudio::PlayOneShot(std::string_view clipName, float volume) {
    if (clipName.empty()) {
        Debug::LogError("Audio: PlayOneShot without a clip name");
        return;
    }
    // NaN needs its own check because clamp would pass it through. Infinities are left to the
    // clamp, which turns them into 0 or 1.
    if (std::isnan(volume)) {
        Debug::LogError("Audio: PlayOneShot volume is not a number; not played");
        return;
    }
    m_Plays.push_back({std::string(clipName), std::clamp(volume, 0.0f, 1.0f), m_MasterVolume, m_Muted});
}

void HeadlessAudio::Stop(std::string_view clipName) {
    m_Stops.emplace_back(clipName);
}

void HeadlessAudio::SetMasterVolume(float volume) {
    if (std::isnan(volume)) {
        Debug::LogError("Audio: master volume is not a number; kept");
        return;
    }
    m_MasterVolume = std::clamp(volume, 0.0f, 1.0f);
}

// Master volume and mute are settings, not records, so they survive.
void HeadlessAudio::Clear() {
    m_Plays.clear();
    m_Stops.clear();
}

}  // namespace engine
