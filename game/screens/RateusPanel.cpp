/*
 * Runs the rating prompt from opening to submission. Open resets the controls and wires the stars;
 * a star press records the choice and enables submit; submitting thanks the player and passes the
 * rating on after a delay, or at once on a second tap. One timer id tracks the delayed submission,
 * and opening, closing and cancelling all drop it.
 */
#include "game/screens/RateusPanel.h"

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/screens/Shown.h"
#include "game/services/Analytics.h"

namespace game {
namespace {

constexpr glm::vec4 kActiveLabel{0.0f, 122.0f / 255.0f, 251.0f / 255.0f, 1.0f};
constexpr glm::vec4 kInactiveLabel{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};

void SetSprite(const engine::Ref<engine::Button>& star, const std::string& sprite) {
    if (engine::Button* button = star.Get())
        if (auto* image = button->GetGameObject().GetComponent<engine::Image>()) image->SetSprite(sprite);
}

}  // namespace

void RateusPanel::Open() {
    DropPendingSubmit();
    for (const engine::Ref<engine::Button>& star : StarButtons) {
        SetSprite(star, UnpressedSprite);
        if (engine::Button* button = star.Get()) {
            // Open runs for each prompt, so without this a star would gather one more listener
            // every time.
            button->OnClick.RemoveAllListeners();
            button->OnClick.AddListener([self = engine::Ref<RateusPanel>(this), star] {
                if (RateusPanel* panel = self.Get()) panel->OnStarPressed(star.Get());
            });
        }
    }
    // The pressed index keeps its value from an earlier prompt; submit stays disabled until a star
    // press replaces it.
    ActiveSubmitButton(false);
    ActivateSubmitTexts(false);
    GetGameObject().SetActive(true);
    // A caller has to set its receiver after Open returns, since one set earlier is lost here.
    OnRatingGiven = nullptr;
    m_ActionSubmitted = false;
}

void RateusPanel::Close() {
    DropPendingSubmit();
    OnRatingGiven = nullptr;
    GetGameObject().SetActive(false);
}

void RateusPanel::OnStarPressed(engine::Button* button) {
    int32_t pressed = -1;
    for (size_t i = 0; i < StarButtons.size(); ++i)
        if (button && StarButtons[i].Get() == button) pressed = int32_t(i);
    if (pressed < 0) {
        engine::Debug::LogError("RateusPanel: the pressed button is none of the stars");
        return;
    }
    // Lights the pressed star and all those before it: index 2 lights stars 0, 1 and 2, and is
    // later submitted as a rating of 3.
    for (size_t i = 0; i < StarButtons.size(); ++i)
        SetSprite(StarButtons[i], int32_t(i) <= pressed ? PressedSprite : UnpressedSprite);
    ActiveSubmitButton(true);
    m_PressedIndex = pressed;
}

void RateusPanel::ActiveSubmitButton(bool active) {
    engine::Button* submit = SubmitButton.Get();
    if (!submit) {
        engine::Debug::LogError("RateusPanel: no submit button");
        return;
    }
    submit->SetInteractable(active);
    engine::GameObject* label = submit->GetGameObject().GetChild(0);
    if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->SetColor(active ? kActiveLabel : kInactiveLabel);
}

void RateusPanel::ActivateSubmitTexts(bool active) {
    SetShown(ThankyouText, active);
    SetShown(EnjoyingText, !active);
    SetShown(RateText, !active);
}

void RateusPanel::OnSubmitButtonPressed() {
    ActivateSubmitTexts(true);
    // The second tap cancels the timer before submitting, otherwise the delayed call would pass
    // the rating on again.
    if (m_ActionSubmitted) {
        DropPendingSubmit();
        SubmitAction();
        return;
    }
    m_ActionSubmitted = true;
    m_SubmitTimer = engine::Timers::Once(
        kSubmitDelay,
        [self = engine::Ref<RateusPanel>(this)] {
            if (RateusPanel* panel = self.Get()) panel->SubmitAction();
        },
        this);
}

void RateusPanel::SubmitAction() {
    // The timer has fired or was cancelled by now, so its id is forgotten and a later drop will
    // not cancel it.
    m_SubmitTimer = 0;
    // Hidden before the receiver runs, so a prompt the receiver opens again stays visible.
    GetGameObject().SetActive(false);
    const int32_t rating = m_PressedIndex + 1;
    // A copy: the receiver may open the prompt again, which clears the slot.
    if (const std::function<void(int32_t)> receiver = OnRatingGiven) receiver(rating);
    Analytics::Instance()->SendRateSubmit(rating);
}

void RateusPanel::OnCancelButtonPressed() {
    DropPendingSubmit();
    // Cancelling passes no rating on, so the receiver is dropped uncalled.
    OnRatingGiven = nullptr;
    GetGameObject().SetActive(false);
    Analytics::Instance()->SendRateCancel();
}

// A prompt put away or opened afresh no longer submits what an earlier tap started.
void RateusPanel::DropPendingSubmit() {
    if (m_SubmitTimer) engine::Timers::Cancel(m_SubmitTimer);
    m_SubmitTimer = 0;
}

}  // namespace game
