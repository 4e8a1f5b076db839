#pragma once
// The offline-earnings panel; a component on its panel object under the game canvas, living with the scene.
// Issue 7 completes it (earnings offer and claim); the screen manager only holds it.
#include "engine/core/Component.h"

namespace game {

class OfflineEarningPanel : public engine::Component {};

}  // namespace game
