/*
 * Shows the level caption and brings the serve button in and out. While the panel is enabled, a
 * ready event starts a delayed call that shows the button; pressing it raises the pressed event
 * and then hides the button.
 */
#include "game/screens/PlayPanel.h"

#include "engine/text/Format.h"
#include "game/core/EventManager.h"
#include "game/core/Registry.h"

namespace game {

void PlayPanel::OnEnable() {
    // The handler captures this, so the connection has to be dropped in OnDisable and must not
    // outlive the panel.
    m_ServeReadyConnection = EventManager::ServeButtonReadyEvent().Connect(
        [this](const CustomerRefs& customers) { OnServeButtonReady(customers); });
}

void PlayPanel::OnDisable() {
    m_ServeReadyConnection.Disconnect();
    // A level left before its serve button came must not bring it into the next one.
    CancelInvoke(&PlayPanel::OpenServePanel);
}

void PlayPanel::UpdatePanel() {
    if (engine::Text* text = LevelText.Get())
        text->SetText(engine::Format("关卡{0}", Registry::CurrentLevelNo()));
}

void PlayPanel::OnServeButtonReady(const CustomerRefs& /*customers*/) {
    Invoke(&PlayPanel::OpenServePanel, kServeButtonDelay);
}

void PlayPanel::OpenServePanel() {
    if (engine::GameObject* serve = m_ServePanel.Get()) serve->SetActive(true);
}

void PlayPanel::Serve() {
    EventManager::ServeButtonPressedEvent().Raise();
    if (engine::GameObject* serve = m_ServePanel.Get()) serve->SetActive(false);
}

}  // namespace game
