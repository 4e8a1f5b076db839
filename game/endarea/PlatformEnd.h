#pragma once
// The end platform of a level: a row of end boxes that take the items still carried. A component
// of the level object, created and destroyed with it; its boxes belong to the level too.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TriggerVolume;
}

namespace game {

class PizzaBoxBehaviour;

class PlatformEnd : public engine::Component {
public:
    // Set in the editor, in filling order.
    std::vector<engine::Ref<PizzaBoxBehaviour>> m_EndPizzaBoxes;

    // The restaurant's store stands where the platform would be, so the platform moves on.
    static constexpr float kRestaurantShift = 4.0f;

    // The next box to fill; past the last box every item shares the last one.
    int32_t Index() const { return index; }

protected:
    void Start() override;
    void OnTriggerEnter(engine::TriggerVolume& other) override;

private:
    int32_t index = 0;
};

}  // namespace game
