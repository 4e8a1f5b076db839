/*
 * Plays, stops and queries a chest timeline as a named animator state; a missing animator or empty
 * name counts as not playing.
 */
#include "game/shop/Chest.h"

namespace game {

void Chest::TimelinePlayer::Play() const {
    if (engine::Animator* animator = Director.Get(); animator && !State.empty()) animator->Play(State);
}

void Chest::TimelinePlayer::Stop() const {
    // IsPlaying also establishes that Director is present, so it can be dereferenced here.
    if (IsPlaying()) Director->Play(RestState);
}

bool Chest::TimelinePlayer::IsPlaying() const {
    const engine::Animator* animator = Director.Get();
    return animator && !State.empty() && animator->IsInState(State);
}

}  // namespace game
