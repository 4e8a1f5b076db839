#pragma once
// The rating prompt: five stars, submit and later. A component on its panel object under the game
// canvas, living with the scene; shown over the current panel and hidden by its own controls.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/deferred/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class RateusPanel : public engine::Component {
public:
    // Set in the scene. Stars lowest rating first; the submit button's first child holds its label.
    std::string PressedSprite;
    std::string UnpressedSprite;
    std::vector<engine::Ref<engine::Button>> StarButtons;
    engine::Ref<engine::Button> SubmitButton;
    engine::Ref<engine::Text> ThankyouText;
    engine::Ref<engine::Text> EnjoyingText;
    engine::Ref<engine::Text> RateText;
    // Who receives the rating (1 to 5); cleared on every open and close.
    std::function<void(int32_t)> OnRatingGiven;

    void Open();
    void Close();
    void OnStarPressed(engine::Button* button);
    // The first tap submits after kSubmitDelay; a second tap meanwhile submits at once, and the
    // delayed submission is then dropped, so a rating is passed on once.
    void OnSubmitButtonPressed();
    void OnCancelButtonPressed();
    void SubmitAction();
    void ActiveSubmitButton(bool active);
    void ActivateSubmitTexts(bool active);

    int32_t PressedIndex() const { return m_PressedIndex; }
    bool ActionSubmitted() const { return m_ActionSubmitted; }
    bool IsSubmitPending() const { return engine::Timers::IsPending(m_SubmitTimer); }

    static constexpr float kSubmitDelay = 1.0f;

private:
    void DropPendingSubmit();

    int32_t m_PressedIndex = 0;
    bool m_ActionSubmitted = false;
    engine::TimerId m_SubmitTimer = 0;
};

}  // namespace game
