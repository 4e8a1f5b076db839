#pragma once
// Hands each frame's touches to the screen interface's event system from inside the frame, first
// among the updates, so a tap on a button and the runner's reading of the same touch happen in the
// same frame. Lives on the app's own persistent object; the event system belongs to the app, which
// outlives the engine run.
#include "engine/core/Component.h"

namespace engine {
class EventSystem;
}

namespace frontend {

class UiInputRouter : public engine::Component {
public:
    engine::EventSystem* Events = nullptr;

protected:
    void Update() override;
};

}  // namespace frontend
