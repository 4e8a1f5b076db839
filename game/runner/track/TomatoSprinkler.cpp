/*
 * Starts the shared sway on a mobile sauce machine; a fixed one is left alone.
 */
#include "game/runner/track/TomatoSprinkler.h"

#include "engine/core/GameObject.h"
#include "game/runner/track/SprinklerBehaviour.h"

namespace game {

void TomatoSprinkler::Start() {
    if (m_IsMobile) SprinklerBehaviour::StartSway(GetTransform());
}

}  // namespace game
