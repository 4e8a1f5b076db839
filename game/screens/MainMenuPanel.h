#pragma once
// The main-menu panel: a component on its panel object under the game canvas, living with the scene.
// It holds its scene elements as Refs and owns only the tweens it starts on them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Which start hint the menu shows.
enum class MainMenuType : int32_t { TapToStart = 0, HoldMove = 1 };

class MainMenuPanel : public engine::Component {
public:
    // One upgrade button and the parts of it that follow its price and level.
    struct ButtonSettings {
        engine::Ref<engine::Button> Button;
        int32_t BasePrice = 0;
        int32_t AdditionalPrice = 0;
        engine::Ref<engine::Text> PriceText;
        // Shown when the price is affordable or the upgrade is maxed; otherwise VideoParent offers it
        // for a rewarded video.
        engine::Ref<engine::GameObject> PriceParent;
        engine::Ref<engine::GameObject> VideoParent;
        engine::Ref<engine::Text> CurrentLevel;
        engine::Ref<engine::Text> NextLevel;
        // Greyed cover while no rewarded video is ready; optional.
        engine::Ref<engine::GameObject> DisableSprite;

        int32_t PriceAt(int32_t level) const { return UpgradePrice(BasePrice, AdditionalPrice, level); }
    };

    // Where the next-food progress stands for one level number.
    struct FoodProgress {
        // The level number after which the current stretch began (0 before the first unlock).
        int32_t PreviousStart = 0;
        // The segment that fills now; every segment before it is full.
        int32_t Segment = 0;
        // The food whose levels start next.
        std::string NextFood;
        friend bool operator==(const FoodProgress&, const FoodProgress&) = default;
    };

    MainMenuPanel();

    // Set in the scene.
    game::MainMenuType MainMenuType = game::MainMenuType::TapToStart;
    engine::Ref<engine::Text> TapToStartText;
    engine::Ref<engine::Image> HoldMoveHand;
    engine::Ref<engine::GameObject> HoldMoveContainer;
    engine::Ref<engine::GameObject> m_MainPanel;
    engine::Ref<engine::GameObject> m_BistroPanel;
    ButtonSettings m_ExtraDoughButton;
    ButtonSettings m_OfflineEarningButton;
    engine::Ref<engine::GameObject> m_BistroButton;
    engine::Ref<engine::GameObject> m_UnlockableParent;
    // 0-3 the current level's food, 4-7 the next food, both in food-index order.
    std::vector<engine::Ref<engine::Image>> m_LevelEndImages;
    std::vector<engine::Ref<engine::Image>> m_FillBars;
    engine::Ref<engine::RectTransform> m_Indicator;
    // Replaced by the remote cap when one is configured.
    int32_t m_MeximumExtraDoughCount = 15;

    // B + L * ((L * 20 + 100) / 100) * A: the step grows every five levels. Saturates.
    static int32_t UpgradePrice(int32_t basePrice, int32_t additionalPrice, int32_t level);
    // None when no food is left to unlock after `levelNo` (or none is configured).
    static std::optional<FoodProgress> NextFoodProgress(int32_t levelNo,
                                                        const std::map<std::string, int32_t>& foodStarts);
    // The indicator's anchored x once `segment` is filled.
    static float IndicatorX(int32_t segment);
    // Food name to its picture index; -1 for a name it does not know.
    int32_t FoodIndex(const std::string& food) const;

    // Entering MainMenu: the start hint.
    virtual void AnimateStart();
    void UpdateButtons();
    void UpdatePanel();
    void ChangeUiStatus();
    void ShowRateUs();
    void OnTotalMoneyUpdated();

    // Button handlers.
    void ExtraDoughButton();
    void OfflineEarningButton();
    void GoToBistro();
    void ExitBistro();

    // The rewarded-video readiness the panel last acted on.
    bool RewardedReadySeen() const { return m_RewardedReady; }

    static constexpr float kTapToStartFontSize = 86.0f;
    static constexpr float kTapToStartPulseSize = 100.0f;
    static constexpr float kTapToStartPulseSeconds = 0.9f;
    static constexpr float kHandStartX = -305.0f;
    static constexpr float kHandStartY = -96.5f;
    static constexpr float kHandEndX = 400.0f;
    static constexpr float kHandSeconds = 1.5f;
    static constexpr float kMaxedLevelFontSize = 25.0f;
    static constexpr float kMaxedPriceFontSize = 50.0f;
    static constexpr float kProgressDelay = 0.25f;
    static constexpr float kProgressSeconds = 0.7f;
    static constexpr float kSegmentWidth = 50.0f;
    static constexpr float kFirstSegmentX = -225.0f;
    static constexpr int32_t kFoodKinds = 4;
    static constexpr int32_t kRestaurantCamera = 5;
    static constexpr int32_t kRunnerCamera = 0;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Font sizes the scene gave, taken before the first "MAXED", so a cap raised later shows the
    // level and price as they were laid out.
    struct FontSizes {
        float NextLevel = 0.0f;
        float Price = 0.0f;
    };

    bool MenuUpgradesActive() const;
    void ShowUpgradeButtons(bool shown);
    static FontSizes SceneSizes(const ButtonSettings& button);
    void ShowPrice(const ButtonSettings& button, const FontSizes& sizes, int32_t price, int32_t coins);
    void ReactToBistro(bool active);
    void ShowProgress(const FoodProgress& progress);

    bool m_RewardedReady = false;
    std::map<std::string, int32_t> m_Dictionary;
    std::optional<FontSizes> m_ExtraDoughSizes;
    std::optional<FontSizes> m_OfflineEarningSizes;
    engine::Tween m_ProgressTween;
    engine::Connection m_TotalMoneyConnection;
};

}  // namespace game
