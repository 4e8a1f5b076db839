/*
 * Plays the game's named effects through SDL_mixer. Create opens the device, synthesises each clip
 * once and converts it to the device's format, so that playing one later is a lookup, a search for
 * a free channel and a start. Two flags record how far opening got: m_Open guards the mixer calls
 * made after start-up, and m_SubsystemStarted tells the destructor whether SDL's audio has to be
 * shut down. Master volume and mute are kept even without a device, so the getters still answer
 * with what was set.
 */
#include "frontend/platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/audio/SoundClips.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "frontend/audio/EffectSynth.h"

namespace frontend {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// Enough for the busiest moment of a level: a run of bakes, sells and collects at once.
constexpr int kChannels = 24;

// Lets PlayOneShot tell a misspelt name from a real one when there is no device, since m_Clips is
// then empty.
bool IsGameClip(std::string_view clipName) {
    const auto& all = content::SoundClips::All;
    return std::find(all.begin(), all.end(), clipName) != all.end();
}

}  // namespace

// A failed Open still returns the object, with no clips and m_Open false; a clip that could not be
// made is logged and does not hold back the others already in the map.
std::unique_ptr<SdlAudio> SdlAudio::Create() {
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (!audio->Open()) return audio;
    if (!audio->MakeClips())
        engine::Debug::LogError("Audio: some sound effects could not be made; those stay silent");
    audio->ApplyMasterVolume();
    return audio;
}

bool SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() +
                                  "); the game runs muted");
        return false;
    }
    // Recorded apart from m_Open because the next step can still fail; the destructor must then
    // quit the subsystem without closing a mixer that never opened.
    m_SubsystemStarted = true;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        engine::Debug::LogWarning(std::string("Audio: no audio device could be opened (") + Mix_GetError() +
                                  "); the game runs muted");
        return false;
    }
    m_Open = true;
    Mix_AllocateChannels(kChannels);
    // SDL's dummy and disk drivers open successfully without a sound device. This case only logs:
    // m_Open stays true, so clips are made, channels run and HasDevice returns true.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0))
        engine::Debug::LogWarning(std::string("Audio: SDL's ") + driver +
                                  " audio driver is in use, no sound device; the game runs muted");
    return true;
}

bool SdlAudio::MakeClips() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        engine::Debug::LogError(std::string("Audio: the device's format is unknown: ") + Mix_GetError());
        return false;
    }
    // Made at the device's rate when it can be, so only the sample format and channels change.
    const int rate = std::clamp(frequency, EffectSynth::MinSampleRate, EffectSynth::MaxSampleRate);
    bool all = true;
    for (std::string_view name : content::SoundClips::All) {
        std::optional<PcmBuffer> pcm = EffectSynth::Make(name, rate);
        if (!pcm) {
            all = false;
            continue;
        }
        SDL_AudioCVT cvt;
        // The source is 16-bit mono at the synthesis rate. A failure here would be the same for
        // the other clips, as the formats do not change in the loop, so it returns instead of
        // going on to the next name.
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, Uint8(channels), frequency) < 0) {
            engine::Debug::LogError(std::string("Audio: no conversion to the device's format: ") +
                                    SDL_GetError());
            return false;
        }
        const size_t bytes = pcm->Samples.size() * sizeof(int16_t);
        Clip& clip = m_Clips[std::string(name)];  // in place: the chunk will point into Data
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input. For example, 441 mono samples are 882 bytes and become 1764 as
        // 16-bit stereo at the same rate.
        clip.Data.assign(bytes * size_t(std::max(1, cvt.len_mult)), 0);
        std::memcpy(clip.Data.data(), pcm->Samples.data(), bytes);
        if (cvt.needed) {
            cvt.buf = clip.Data.data();
            cvt.len = int(bytes);
            if (SDL_ConvertAudio(&cvt) != 0) {
                engine::Debug::LogError("Audio: the effect " + std::string(name) +
                                        " could not be converted: " + SDL_GetError());
                m_Clips.erase(std::string(name));
                all = false;
                continue;
            }
            // Cuts the spare room off before the chunk is made; otherwise its length would include
            // bytes that are not sound.
            clip.Data.resize(size_t(cvt.len_cvt));
        } else {
            clip.Data.resize(bytes);
        }
        // The chunk refers to these bytes without copying them, so Data must not be resized or
        // moved while the chunk exists. Map nodes stay put when further clips are inserted.
        clip.Chunk = Mix_QuickLoad_RAW(clip.Data.data(), Uint32(clip.Data.size()));
        if (!clip.Chunk) {
            engine::Debug::LogError("Audio: the effect " + std::string(name) +
                                    " could not be loaded: " + Mix_GetError());
            m_Clips.erase(std::string(name));
            all = false;
        }
    }
    return all;
}

SdlAudio::~SdlAudio() {
    if (m_Open) {
        // The order matters: channels stop before their chunks are freed, the chunks go before the
        // sample buffers they point into, and the mixer closes before SDL's audio subsystem.
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : m_Clips) Mix_FreeChunk(clip.Chunk);
        m_Clips.clear();
        Mix_CloseAudio();
    }
    if (m_SubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlayOneShot(std::string_view clipName, float volume) {
    if (clipName.empty()) {
        engine::Debug::LogError("Audio: PlayOneShot without a clip name");
        return;
    }
    if (std::isnan(volume)) {
        engine::Debug::LogError("Audio: PlayOneShot volume is not a number; not played");
        return;
    }
    if (!m_Open) {
        if (!IsGameClip(clipName))
            engine::Debug::LogError("Audio: no sound for the clip " + std::string(clipName));
        return;
    }
    const auto it = m_Clips.find(clipName);
    if (it == m_Clips.end()) {
        engine::Debug::LogError("Audio: no sound for the clip " + std::string(clipName));
        return;
    }
    // A free channel is picked here so its volume is set before the first sample plays.
    const int count = Mix_AllocateChannels(-1);
    int channel = 0;
    while (channel < count && Mix_Playing(channel)) ++channel;
    if (channel == count) {
        if (!m_ReportedNoChannel)
            engine::Debug::LogWarning("Audio: every channel is busy; sounds are dropped until one is free");
        // Set once and not cleared, so a crowded run logs a single warning while further sounds
        // are still dropped.
        m_ReportedNoChannel = true;
        return;
    }
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64. Values outside 0 to 1 are clamped; NaN
    // was refused above because clamp would let it through.
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, it->second.Chunk, 0) < 0)
        engine::Debug::LogError("Audio: the clip " + std::string(clipName) +
                                " could not play: " + Mix_GetError());
}

void SdlAudio::Stop(std::string_view clipName) {
    if (!m_Open) return;
    const auto it = m_Clips.find(clipName);
    if (it == m_Clips.end()) return;
    const int count = Mix_AllocateChannels(-1);
    // A channel can still name its last chunk after it has finished, so Mix_Playing is asked as
    // well. Several channels may hold the same clip, hence no early exit.
    for (int channel = 0; channel < count; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.Chunk) Mix_HaltChannel(channel);
}

int SdlAudio::PlayingCount(std::string_view clipName) const {
    if (!m_Open) return 0;
    const auto it = m_Clips.find(clipName);
    if (it == m_Clips.end()) return 0;
    int playing = 0;
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel)
        playing += Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.Chunk;
    return playing;
}

void SdlAudio::SetMasterVolume(float volume) {
    if (std::isnan(volume)) {
        engine::Debug::LogError("Audio: master volume is not a number; kept");
        return;
    }
    m_MasterVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMasterVolume();
}

void SdlAudio::SetMuted(bool muted) {
    // m_MasterVolume is left alone, so unmuting brings back the earlier level, including one set
    // while muted.
    m_Muted = muted;
    ApplyMasterVolume();
}

// The master volume scales every channel, sounds already playing included.
void SdlAudio::ApplyMasterVolume() const {
    if (m_Open) Mix_MasterVolume(m_Muted ? 0 : int(std::lround(m_MasterVolume * MIX_MAX_VOLUME)));
}

bool InstallSdlAudio() {
    std::unique_ptr<SdlAudio> audio = SdlAudio::Create();
    // The player's sound switch may have been applied to the service this one replaces.
    const engine::AudioService& previous = engine::Services::Audio();
    // Both settings are copied before SetAudio below, because the replaced service may not outlive
    // that call.
    audio->SetMasterVolume(previous.MasterVolume());
    audio->SetMuted(previous.IsMuted());
    // Read before the move, which leaves the local pointer empty.
    const bool heard = audio->HasDevice();
    engine::Services::SetAudio(std::move(audio));
    return heard;
}

}  // namespace frontend
