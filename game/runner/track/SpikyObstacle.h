#pragma once
// A row of spikes rising and falling in a wave; a component of the level object, dying with it.
// The spikes are its children (or other objects of the level); each one's tween dies with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SpikyObstacle : public engine::Component {
public:
    // Set on the scene object: the spikes, in wave order.
    std::vector<engine::Ref<engine::GameObject>> m_Spikes;

protected:
    void Awake() override;
};

}  // namespace game
