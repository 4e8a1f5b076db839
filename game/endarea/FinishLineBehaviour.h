#pragma once
// The finish line of a level: a component of the level object, created and destroyed with it.
// It holds its customers as Refs; the level owns them too, so any of them may already be gone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Events.h"

namespace engine {
class TriggerVolume;
}

namespace game {

class FinishLineBehaviour : public engine::Component {
public:
    // Set in the editor: the level's customers in table order.
    CustomerRefs m_Customers;

    const CustomerRefs& CustomerBehaviours() const { return m_Customers; }
    bool Ended() const { return m_Ended; }
    bool StoreIsOpen() const { return m_StoreIsOpen; }

protected:
    void Start() override;
    void OnTriggerEnter(engine::TriggerVolume& other) override;

private:
    void SetupCustomers();

    bool m_Ended = false;
    bool m_StoreIsOpen = false;
};

}  // namespace game
