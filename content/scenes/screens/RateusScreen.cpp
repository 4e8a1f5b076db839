/*
 * Builds the rating prompt and hands its parts to the panel component. Build registers the panel,
 * gives it the two star sprite names, then adds the text lines, the row of stars and the two
 * closing buttons to a box over a dimmed backdrop. The stars get no click handler here, while
 * submit and later are connected to the panel at once.
 */
#include "content/scenes/screens/RateusScreen.h"

#include <string>

#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/screens/GuiManager.h"
#include "game/screens/RateusPanel.h"

namespace content {

using namespace ui;
using Gui = game::GuiManager;
using RateusPanelType = game::RateusPanel;

// A box over a dimmed screen: the question (or the thanks), five stars, submit and later.
void RateusScreen::Build(engine::GameObject& canvas, Gui& gui) {
    // Inside this struct the name RateusPanel means the object-name string, which is why the
    // component class goes by the alias RateusPanelType.
    auto* owner = AddPanel<RateusPanelType>(RateusPanel, canvas);
    gui.RateusPanel = owner;
    owner->PressedSprite = std::string(PressedSprite);
    owner->UnpressedSprite = std::string(UnpressedSprite);
    engine::GameObject& panel = owner->GetGameObject();
    AddImage(*panel.GetComponent<engine::RectTransform>(), "", kDim);

    engine::RectTransform* box = Element("Box", panel, Centered({0.5f, 0.5f}, {920.0f, 940.0f}));
    AddImage(*box, "Panel");
    engine::GameObject& inside = box->GetGameObject();
    // Adds one centred text line to the box; y is measured from the middle of the box.
    const auto line = [&inside](std::string_view name, const char* text, float y, float size) {
        engine::RectTransform* rect =
            Element(name, inside, At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {840.0f, 110.0f}));
        return AddText(*rect, text, size);
    };
    owner->EnjoyingText = line(EnjoyingText, "ENJOYING THE GAME?", 330.0f, 70.0f);
    owner->RateText = line(RateText, "TAP A STAR TO RATE US", 220.0f, 50.0f);
    owner->ThankyouText = line(ThankyouText, "THANK YOU!", 280.0f, 80.0f);
    // The thanks sit at 280, between the question at 330 and the hint at 220, and would overlap
    // both, so they start hidden.
    owner->ThankyouText->GetGameObject().SetActive(false);

    // Their click listeners are set each time the prompt opens.
    constexpr float kStarStep = 160.0f;
    for (size_t i = 0; i < Stars.size(); ++i) {
        // Subtracting 2 centres five stars: they stand at -320, -160, 0, 160 and 320. Another star
        // count needs another offset.
        const float x = (float(i) - 2.0f) * kStarStep;
        engine::RectTransform* star =
            Element(Stars[i], inside, At({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 40.0f}, {140.0f, 140.0f}));
        AddImage(*star, std::string(UnpressedSprite));
        // Buttons are appended in the order of Stars, lowest rating first, so index 0 is one star
        // and index 4 is five.
        owner->StarButtons.emplace_back(AddButton(*star));
    }

    engine::RectTransform* submit =
        Element(SubmitButton, inside, At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -190.0f}, {460.0f, 130.0f}));
    // The Ref is checked at the click, so a submit after the panel is gone has no effect.
    owner->SubmitButton =
        AddLabelledButton(*submit, "Button", "SUBMIT", 60.0f, [ref = engine::Ref<RateusPanelType>(owner)] {
            if (RateusPanelType* live = ref.Get()) live->OnSubmitButtonPressed();
        });

    engine::RectTransform* later =
        Element(LaterButton, inside, At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {420.0f, 100.0f}));
    AddImage(*later, "", kClear);
    AddButton(*later, *owner, &RateusPanelType::OnCancelButtonPressed);
    AddText(*Element("Label", later->GetGameObject(), Stretch()), "NOT NOW", 48.0f);
}

}  // namespace content
