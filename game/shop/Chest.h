#pragma once
// A gift chest: the component at the root of each chest template. The chest-opening view creates
// it and destroys it; the reward it holds under RewardParent is moved out before that.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace game {

class Chest : public engine::Component {
public:
    // The model's animator rests in this state whenever no timeline plays.
    static constexpr std::string_view RestState = "Idle";

    // One timeline of the chest: a state of an animator in its model, played from its start.
    // Stopping it puts the model back to rest. Empty (no animator) when the chest has none.
    struct TimelinePlayer {
        engine::Ref<engine::Animator> Director;
        std::string State;

        bool IsSet() const { return Director && !State.empty(); }
        void Play() const;
        // Does nothing unless this timeline is the one playing.
        void Stop() const;
        bool IsPlaying() const;
    };

    TimelinePlayer ShakeAnimation;
    TimelinePlayer ProgressAnimation;
    TimelinePlayer OpenAnimation;
    // Holds the reward inside the chest.
    engine::Ref<engine::GameObject> RewardParent;
};

}  // namespace game
