/*
 * Plays and stops one named clip through the platform's audio service, doing nothing when no clip
 * is set.
 */
#include "game/services/SoundSource.h"

#include "engine/platform/Services.h"

namespace game {

void SoundSource::Play() const {
    if (!IsSet()) return;
    auto& audio = engine::Services::Audio();
    audio.Stop(Clip);
    audio.PlayOneShot(Clip, Volume);
}

void SoundSource::Stop() const {
    if (!IsSet()) return;
    engine::Services::Audio().Stop(Clip);
}

}  // namespace game
