/*
 * Builds the offline-earnings pop-up and connects it to its panel component. Build registers the
 * panel with the GuiManager, lays a dimmed backdrop, then fills a centred box with the texts, the
 * amount and two ways to collect it. The amount text, the claim button and its cover are stored on
 * the panel so that it can change them later. Both click handlers end in the panel itself.
 */
#include "content/scenes/screens/OfflineEarningScreen.h"

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/screens/GuiManager.h"
#include "game/screens/OfflineEarningPanel.h"

namespace content {

using namespace ui;
using Gui = game::GuiManager;
using OfflineEarningPanelType = game::OfflineEarningPanel;

// A box over a dimmed screen: the amount, watch-for-double, and a plain take below it.
void OfflineEarningScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<OfflineEarningPanelType>(GameScreens::OfflineEarningPanel, canvas);
    gui.OfflineEarningPanel = owner;
    engine::GameObject& panel = owner->GetGameObject();
    // The backdrop sits on the panel's own object, so it lies beneath the box and its buttons.
    AddImage(*panel.GetComponent<engine::RectTransform>(), "", kDim);

    engine::RectTransform* box = Element("Box", panel, Centered({0.5f, 0.5f}, {900.0f, 1000.0f}));
    AddImage(*box, "Panel");
    engine::GameObject& inside = box->GetGameObject();
    AddText(*Element("Title", inside, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {820.0f, 120.0f})),
            "WELCOME BACK!", 76.0f);
    AddText(*Element("Subtitle", inside, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -180.0f}, {820.0f, 90.0f})),
            "YOUR KITCHEN EARNED WHILE YOU WERE AWAY", 40.0f);

    AddImage(*Element("CoinIcon", inside, At({0.5f, 0.5f}, {0.5f, 0.5f}, {-190.0f, 80.0f}, {130.0f, 130.0f})),
             "Coin", kWhite, false);
    // The pivot is the left edge, so a longer amount grows to the right and the gap to the coin
    // stays the same. The coin ends at -190 + 65 = -125 and the text starts at -100.
    engine::RectTransform* reward =
        Element(RewardText, inside, At({0.5f, 0.5f}, {0.0f, 0.5f}, {-100.0f, 80.0f}, {420.0f, 150.0f}));
    owner->m_RewardText = AddText(*reward, "0", 110.0f, engine::Text::Alignment::MiddleLeft);

    engine::RectTransform* claim =
        Element(ClaimButton, inside, At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -170.0f}, {560.0f, 160.0f}));
    // The handler holds a Ref and checks it at the click, so a click after the panel is gone does
    // nothing.
    owner->m_ClaimButton = AddLabelledButton(*claim, "VideoButton", "CLAIM X2", 64.0f,
                                             [ref = engine::Ref<OfflineEarningPanelType>(owner)] {
                                                 if (OfflineEarningPanelType* live = ref.Get()) live->WatchToClaimReward();
                                             });
    // Over the watch control while no video is ready; it takes the taps meant for the control.
    engine::RectTransform* cover = Element(DisabledImage, claim->GetGameObject(), Stretch());
    // Unlike the coin picture, this image is added without the false that lets taps through, and
    // that is what makes it block the button.
    AddImage(*cover, "ButtonDisabled", glm::vec4(0.4f, 0.4f, 0.4f, 0.7f));
    owner->m_DisabledImage = &cover->GetGameObject();

    engine::RectTransform* take =
        Element(TakeButton, inside, At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 60.0f}, {480.0f, 110.0f}));
    // The invisible image makes the whole 480 by 110 area tappable, with only the label to see.
    AddImage(*take, "", kClear);
    AddButton(*take, *owner, &OfflineEarningPanelType::GetReward);
    AddText(*Element("Label", take->GetGameObject(), Stretch()), "NO, THANKS", 52.0f);
}

}  // namespace content
