/*
 * Fills the main view with the progress towards either the next food or the next chest, and
 * animates it. Enabling the view hides the food pictures and calls UpdatePanel, which tries the
 * food display first if the game and the remote settings ask for it, and otherwise uses the chest
 * while shop items remain. Both displays set the bar to the value before the level and tween it to
 * the value after. The chest numbers come from the owning panel, and the continue control leads
 * back to that panel's ProgressPanel.
 */
#include "game/screens/MainLevelPassedPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/config/Config.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/Shown.h"

namespace game {
namespace {

constexpr float kProgressDelay = 0.2f;

// Switches the parent, so everything under it comes and goes with the fill image. An image without
// a parent is left alone.
void SetParentShown(const engine::Image& image, bool shown) {
    if (engine::GameObject* parent = image.GetGameObject().GetParent()) parent->SetActive(shown);
}

std::string FoodPercentage(float fill) {
    return engine::ToString(fill * 100.0f, "0") + "%";
}

}  // namespace

// The names have to match the keys of the manager's FoodStarts, and the numbers the order of
// m_LevelEndImages. A food that does not match gets a logged error and no picture.
MainLevelPassedPanel::MainLevelPassedPanel()
    : m_Dictionary{{"Pizza", 0}, {"Donut", 1}, {"Hotdog", 2}, {"Hamburger", 3}} {}

// The method shares its name with the panel class, so inside this class the type has to be written
// game::LevelPassedPanel, except in front of "::", where functions are not considered.
game::LevelPassedPanel* MainLevelPassedPanel::LevelPassedPanel() {
    if (!m_LevelPassedPanel)
        m_LevelPassedPanel = GetGameObject().GetComponentInParent<game::LevelPassedPanel>();
    return m_LevelPassedPanel.Get();
}

void MainLevelPassedPanel::OnEnable() {
    // ShowNextFood only turns a picture on, so it relies on this reset to clear the one from an
    // earlier showing.
    for (const auto& image : m_LevelEndImages)
        if (const engine::Image* i = image.Get()) SetParentShown(*i, false);
    UpdatePanel();
}

void MainLevelPassedPanel::Update() {
    engine::RectTransform* glow = m_Glow.Get();
    if (!glow) return;
    engine::Transform& transform = glow->GetTransform();
    const glm::vec3 euler = transform.GetLocalEulerAngles();
    // Scaling by the frame time keeps the speed independent of the frame rate: 20 degrees a second
    // is one turn in 18 s. The fmod keeps the angle from growing without limit.
    transform.SetLocalEulerAngles(
        {euler.x, euler.y, std::fmod(euler.z + kGlowDegreesPerSecond * engine::Time::DeltaTime(), 360.0f)});
}

void MainLevelPassedPanel::OnDisable() {
    SetShown(Glow, false);
}

void MainLevelPassedPanel::UpdatePanel() {
    const GameManager* manager = GameManager::Instance();
    const bool useAllFood = manager && manager->UseAllFood();
    const bool allOwned = LevelPassedPanel::IsAllOwned();
    if (useAllFood) {
        if (Config::Instance()->GetShowEndFoodUnlock().value_or(false)) {
            // The food display takes the place of the chest bar. If ShowNextFood finds nothing to
            // show, the code below turns the bar on again while items are left.
            SetShown(ProgressParent, false);
            if (ShowNextFood()) return;
        }
        if (!allOwned) {
            SetShown(m_UnlockableParent, false);
            SetShown(ProgressParent, true);
            UpdateChestImage();
            return;
        }
    } else if (!allOwned) {
        UpdateChestImage();
        return;
    }
    SetShown(ProgressParent, false);
}

bool MainLevelPassedPanel::ShowNextFood() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    const int64_t p = Registry::CurrentLevelNo();
    // Past this check the highest start less 1 is at least p, so the search below must find an
    // entry and `next` can be read without an end test.
    if (LevelPassedPanel::NoFoodLeftToUnlock(int32_t(p))) return false;

    std::vector<int64_t> starts;
    for (const auto& [name, start] : manager->FoodStarts) starts.push_back(start);
    // The map is ordered by food name, so the starts have to be sorted here.
    std::sort(starts.begin(), starts.end());
    SetShown(m_UnlockableParent, true);
    SetShown(m_Percentage, true);

    // With starts 5, 10 and 20 at level 7, v is 10, c is 4 and the span is 5, so the bar goes from
    // 2/5 to 3/5. At level 9 it reaches 1, and at level 10 it begins again towards 20.
    const auto next = std::find_if(starts.begin(), starts.end(), [p](int64_t v) { return v - 1 >= p; });
    const int64_t v = *next;
    const int64_t c = next == starts.begin() ? 0 : *(next - 1) - 1;
    const double span = double(v - 1 - c);
    const auto fill = [span, c](int64_t level) {
        // The span is 0 or less only when the first start is 1 or lower; the bar is then full.
        return span > 0.0 ? float(std::clamp(double(level - c) / span, 0.0, 1.0)) : 1.0f;
    };

    engine::Image* image = nullptr;
    // If two foods share the start, the first by name gives the picture.
    for (const auto& [name, start] : manager->FoodStarts) {
        if (start != v) continue;
        const auto entry = m_Dictionary.find(name);
        if (entry == m_Dictionary.end() || entry->second < 0 ||
            size_t(entry->second) >= m_LevelEndImages.size()) {
            engine::Debug::LogError("MainLevelPassedPanel: no next-food picture for " + name);
            break;
        }
        image = m_LevelEndImages[size_t(entry->second)].Get();
        break;
    }
    // Without a picture the percentage text still counts up, because `show` tests the bar and the
    // text separately.
    if (image) SetParentShown(*image, true);

    const engine::Ref<engine::Image> bar = image;
    const engine::Ref<engine::Text> text = m_Percentage;
    const auto show = [bar, text](float value) {
        if (engine::Image* b = bar.Get()) b->SetFillAmount(value);
        if (engine::Text* t = text.Get()) t->SetText(FoodPercentage(value));
    };
    show(fill(p - 1));

    if (engine::RectTransform* glow = m_Glow.Get()) {
        glow->GetGameObject().SetActive(true);
        engine::Transform& transform = glow->GetTransform();
        engine::Tweens::Kill(transform);
        transform.SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(transform, 1.0f, kFoodGlowTime).SetEase(engine::Ease::OutCubic);
    }
    // The fill tween is bound to this component, so this ends an earlier fill before the new one
    // writes to the bar and the text.
    engine::Tweens::Kill(*this);
    engine::Tweens::Float(fill(p - 1), fill(p), kFoodFillTime, show, this).SetEase(engine::kDefaultEase);
    return true;
}

void MainLevelPassedPanel::UpdateChestImage() {
    game::LevelPassedPanel* owner = LevelPassedPanel();
    if (!owner) {
        engine::Debug::LogError(
            "MainLevelPassedPanel: not inside a LevelPassedPanel; the chest bar stays as it is");
        return;
    }
    if (owner->Chests.empty())
        engine::Debug::LogError("MainLevelPassedPanel: no chest looks are set; the chest bar shows no icon");
    const ChestOpenStatus status = owner->GetChestOpenStatus();
    if (engine::Image* icon = ChestIcon.Get()) icon->SetSprite(status.ChestItem().ChestIcon);
    if (engine::Image* bar = ChestProgress.Get()) {
        // An earlier fill is stopped before the bar is reset. AnimateChestPercentage starts from
        // the bar's own fill, so the previous value has to be in place before it is called.
        engine::Tweens::Kill(*bar);
        bar->SetFillAmount(status.PreviousPercentage());
    }
    if (engine::Text* text = ChestPercentageText.Get())
        text->SetText(engine::Format("{0:%0}", status.PreviousPercentage()));
    AnimateChestPercentage(status.TargetPercentage());
}

void MainLevelPassedPanel::AnimateChestPercentage(float target) {
    if (engine::Image* bar = ChestProgress.Get()) {
        const engine::Ref<engine::Image> image = bar;
        const engine::Ref<engine::Text> text = ChestPercentageText;
        // The text is written from the bar's fill on each update, so the two agree. Without a bar
        // there is no tween and the text keeps the previous percentage.
        engine::Tweens::To(
            [image] {
                const engine::Image* b = image.Get();
                return b ? b->GetFillAmount() : 0.0f;
            },
            [image](float value) {
                if (engine::Image* b = image.Get()) b->SetFillAmount(value);
            },
            target, kChestFillTime, bar)
            .SetEase(engine::Ease::Linear)
            .SetDelay(kChestFillDelay)
            .OnUpdate([image, text] {
                const engine::Image* b = image.Get();
                engine::Text* t = text.Get();
                if (b && t) t->SetText(engine::Format("{0:%0}", b->GetFillAmount()));
            });
    }
    // Shown as soon as the fill is scheduled, not when it ends, and left on until OnDisable.
    if (target >= 1.0f) SetShown(Glow, true);
}

void MainLevelPassedPanel::ProgressPanel() {
    Invoke(&MainLevelPassedPanel::ProgressOwner, kProgressDelay);
}

void MainLevelPassedPanel::ProgressOwner() {
    if (game::LevelPassedPanel* owner = LevelPassedPanel()) owner->ProgressPanel();
}

}  // namespace game
