#pragma once
// The in-level panel: a component on its panel object under the game canvas, living with the scene.
// It holds its caption and serve button as Refs; they belong to the panel's object tree.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"
#include "game/core/Events.h"

namespace game {

class PlayPanel : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Text> LevelText;
    // The serve button's root.
    engine::Ref<engine::GameObject> m_ServePanel;

    // Entering Playing: the level caption.
    virtual void UpdatePanel();
    // Serving is offered: the serve button shows a second later.
    void OnServeButtonReady(const CustomerRefs& customers);
    void OpenServePanel();
    // Button handler.
    void Serve();

    static constexpr float kServeButtonDelay = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection m_ServeReadyConnection;
};

}  // namespace game
