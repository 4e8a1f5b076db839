#pragma once
// The level-passed panel's main view (title, claim bar, chest or next-food progress): a component
// on a child of the panel, living with it. Its tweens are bound to the images they fill.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class LevelPassedPanel;

class MainLevelPassedPanel : public engine::Component {
public:
    static constexpr float kChestFillDelay = 0.5f;
    static constexpr float kChestFillTime = 1.0f;
    static constexpr float kFoodGlowTime = 0.25f;
    static constexpr float kFoodFillTime = 0.5f;
    static constexpr float kGlowDegreesPerSecond = 20.0f;

    MainLevelPassedPanel();

    // Set in the scene: the chest progress bar.
    engine::Ref<engine::Text> ChestPercentageText;
    engine::Ref<engine::Image> ChestProgress;
    engine::Ref<engine::Image> ChestIcon;
    engine::Ref<engine::GameObject> ProgressParent;
    // Behind the chest, shown when the chest will be full.
    engine::Ref<engine::GameObject> Glow;
    // The next-food display: one fill image per food kind (indexed by m_Dictionary), each shown or
    // hidden through its parent object.
    engine::Ref<engine::GameObject> m_UnlockableParent;
    std::vector<engine::Ref<engine::Image>> m_LevelEndImages;
    engine::Ref<engine::Text> m_Percentage;
    engine::Ref<engine::RectTransform> m_Glow;
    // Food name to its entry of m_LevelEndImages.
    std::map<std::string, int32_t> m_Dictionary;

    // The owning panel, looked up among the parents on first use.
    game::LevelPassedPanel* LevelPassedPanel();

    void UpdatePanel();
    void UpdateChestImage();
    void AnimateChestPercentage(float target);
    // The continue control: the owner moves on 0.2 s later.
    void ProgressPanel();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // False when no food is left to unlock at the current level.
    bool ShowNextFood();
    void ProgressOwner();

    engine::Ref<game::LevelPassedPanel> m_LevelPassedPanel;
};

}  // namespace game
