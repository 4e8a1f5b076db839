/*
 * Runs the level-passed screen as a small state machine and works out how full the chest is.
 * SetState stores a state and runs its entry, which shows or hides the child views. A finished
 * view reports to ProgressPanel, which leads from the main view to the chest opening, to the popup
 * or straight to ProgressGame. Chest progress is computed from the level number on each request
 * and never stored. GetChestOpenStatus uses the current number and GetResultChestStatus the one
 * before it, so both describe the same level only if the number rises by one in between.
 */
#include "game/screens/LevelPassedPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/config/Config.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/screens/ChestOpenLevelPassedPanel.h"
#include "game/screens/GuiManager.h"
#include "game/screens/MainLevelPassedPanel.h"
#include "game/screens/Shown.h"
#include "game/shop/ShopManager.h"

namespace game {
namespace {

// x / n clamped to 0..1; 0 when n is 0.
float Fraction(int64_t x, int64_t n) {
    if (n == 0) return 0.0f;
    // Divided in double because a float cannot hold every large count exactly. The clamp turns a
    // negative count, such as the -1 that level 0 produces, into 0.
    return std::clamp(float(double(x) / double(n)), 0.0f, 1.0f);
}

}  // namespace

void LevelPassedPanel::Awake() {
    SetState(LevelPassedPanelState::Main);
}

void LevelPassedPanel::OnDisable() {
    SetShown(TapToNextLevelButton, false);
    SetShown(ProgressParent, false);
}

void LevelPassedPanel::UpdatePanel() {
    SetState(LevelPassedPanelState::Main);
    engine::Text* title = LevelCompletedText.Get();
    if (!title) return;
    const GameManager* manager = GameManager::Instance();
    // The title is moved only when the manager says that not all foods are in use; otherwise it
    // stays where it is. The empty check guards the read of element 0.
    if (manager && !manager->UseAllFood() && !m_TextY.empty())
        if (auto* rect = title->GetGameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition3D({0.0f, m_TextY[0], 0.0f});
    title->SetText(engine::Format("关卡 {0} 完成  ", Registry::CurrentLevelNo()));
}

void LevelPassedPanel::SetState(LevelPassedPanelState state) {
    // Stored before the entry runs, because an entry may call ProgressGame at once, and code
    // reached from there then reads the new state.
    m_State = state;
    switch (state) {
        case LevelPassedPanelState::Main:
            EnterMain();
            break;
        case LevelPassedPanelState::ChestOpen:
            EnterChestOpen();
            break;
        case LevelPassedPanelState::ChestPopup:
            EnterChestPopup();
            break;
    }
}

ChestOpenLevelPassedPanel* LevelPassedPanel::ChestOpenPanel() const {
    return m_ChestOpenLevelPassedPanel.Get();
}

void LevelPassedPanel::EnterMain() {
    SetShown(m_MainMenuPanel, true);
    SetShown(m_ChestOpenLevelPassedPanel, false);
}

void LevelPassedPanel::EnterChestOpen() {
    SetShown(m_MainMenuPanel, false);
    ChestOpenLevelPassedPanel* view = m_ChestOpenLevelPassedPanel.Get();
    // With no view to report back, the ChestOpen state would have nothing to end it, so the game
    // moves on from here.
    if (!view) {
        engine::Debug::LogError(
            "LevelPassedPanel: no chest-opening view; the game moves on without the chest");
        ProgressGame();
        return;
    }
    view->GetGameObject().SetActive(true);
    view->UpdatePanel();
}

void LevelPassedPanel::EnterChestPopup() {
    if (!ShowsFoodUnlock()) return;
    SetShown(ProgressParent, false);
    // ProgressGame is called directly because ProgressPanel ignores calls in the ChestPopup state.
    if (NoFoodLeftToUnlock(Registry::CurrentLevelNo())) {
        ProgressGame();
        return;
    }
    SetShown(ProgressParent, true);
    RunPopup();
}

void LevelPassedPanel::RunPopup() {
    // ProgressPanel tests both conditions before it picks this state, so these exits matter when
    // SetState is called directly. They hide the bar and schedule no move to the next level.
    if (IsAllOwned()) {
        SetShown(ProgressParent, false);
        return;
    }
    const ChestOpenStatus status = GetResultChestStatus();
    if (status.TargetPercentage() >= 1.0f) {
        SetShown(ProgressParent, false);
        return;
    }
    SetShown(ProgressParent, true);
    if (Chests.empty())
        engine::Debug::LogError("LevelPassedPanel: no chest looks are set; the popup shows no icon");
    if (engine::Image* icon = ChestIcon.Get()) icon->SetSprite(status.ChestItem().ChestIcon);
    // The callbacks hold Refs and test them on each call, since the image, the text or the panel
    // may be gone before the delay and the fill have run.
    const engine::Ref<engine::Image> bar = ChestProgress;
    const engine::Ref<engine::Text> text = ChestPercentageText;
    const auto show = [bar, text](float fill) {
        if (engine::Image* b = bar.Get()) b->SetFillAmount(fill);
        if (engine::Text* t = text.Get()) t->SetText(engine::Format("{0:%0}", fill));
    };
    // Drawn once by hand so that the old value is visible during the delay before the tween
    // starts.
    show(status.PreviousPercentage());
    const engine::Ref<LevelPassedPanel> self = this;
    // A wait of 0.5 s, a fill of 1 s and another 0.5 s make about 2 s before ProgressAfterPopup
    // runs.
    engine::Tweens::Float(status.PreviousPercentage(), status.TargetPercentage(), kPopupFillTime, show, this)
        .SetEase(engine::Ease::Linear)
        .SetDelay(kPopupDelay)
        .OnComplete([self] {
            if (LevelPassedPanel* panel = self.Get())
                panel->Invoke(&LevelPassedPanel::ProgressAfterPopup, kAfterPopupDelay);
        });
}

void LevelPassedPanel::ProgressPanel() {
    switch (m_State) {
        case LevelPassedPanelState::ChestOpen:
            ProgressGame();
            return;
        // The popup ends on its own timer through ProgressAfterPopup; acting on a call here as
        // well could move the game on twice.
        case LevelPassedPanelState::ChestPopup:
            return;
        case LevelPassedPanelState::Main:
            break;
    }
    // A full chest takes precedence over the popup, which is only for a partly filled one. Once
    // every item is owned both are skipped.
    const bool chestOpen = IsChestOpen();
    const bool itemsLeft = !IsAllOwned();
    if (chestOpen && itemsLeft) {
        SetState(LevelPassedPanelState::ChestOpen);
        return;
    }
    const bool popup = Config::Instance()->GetShowChestPopup().value_or(false);
    if (ShowsFoodUnlock() && popup && !chestOpen && itemsLeft) {
        SetState(LevelPassedPanelState::ChestPopup);
        return;
    }
    ProgressGame();
}

void LevelPassedPanel::ProgressGame() {
    GuiManager* gui = GuiManager::Instance();
    if (!gui) {
        engine::Debug::LogError("LevelPassedPanel: no GuiManager; the game cannot move on");
        return;
    }
    gui->OnLevelPassedClicked();
}

void LevelPassedPanel::ProgressAfterPopup() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() == game::GameState::LevelPassed) ProgressGame();
}

int32_t LevelPassedPanel::ChestSkinInterval() {
    return Config::Instance()->GetGiftBoxSkinInterval().value_or(kDefaultChestSkinInterval);
}

ChestOpenStatus LevelPassedPanel::GetChestOpenStatus() const {
    return ChestStatusForLevel(Registry::CurrentLevelNo());
}

ChestOpenStatus LevelPassedPanel::GetResultChestStatus() const {
    return ChestStatusForLevel(Registry::CurrentLevelNo() - 1);
}

bool LevelPassedPanel::IsChestOpen() const {
    // Exact comparison works because a full chest is either the literal 1 from ChestStatusFor or n
    // / n, which divides to exactly 1.
    return GetResultChestStatus().TargetPercentage() == 1.0f;
}

ChestOpenStatus LevelPassedPanel::ChestStatusForLevel(int32_t level) const {
    return ChestStatusFor(level, GameManager::GiftBoxStart(), GameManager::GiftBoxFrequency(),
                          ChestSkinInterval(), Chests);
}

// A status runs from the progress before the level to the progress after it. With start 3 and
// frequency 5, level 3 gives 2/3 to 1, level 4 gives 0 to 0.2, and level 8 gives 0.8 to 1.
ChestOpenStatus LevelPassedPanel::ChestStatusFor(int32_t level, int32_t start, int32_t frequency,
                                                 int32_t skinInterval,
                                                 const std::vector<game::ChestItem>& chests) {
    // Widened so that the subtractions below cannot overflow near the int32 limits.
    const int64_t l = level;
    float previous = 0.0f;
    float current = 0.0f;
    if (l > start) {
        const int64_t k = l - start;
        // The remainder is only taken of a non-zero frequency; Fraction gives 0 for 0 anyway.
        previous = frequency == 0 ? 0.0f : Fraction((k - 1) % frequency, frequency);
        current = frequency == 0 ? 0.0f : Fraction(k % frequency, frequency);
    } else {
        previous = Fraction(l - 1, start);
        current = Fraction(l, start);
    }
    // The remainder drops to 0 on the level that completes a chest, so 0 is read as full: with
    // start 3 and frequency 5, level 8 has k = 5 and 5 % 5 = 0.
    const float target = current == 0.0f ? 1.0f : current;

    game::ChestItem item;
    if (!chests.empty()) {
        const auto count = int64_t(chests.size());
        const int64_t turn = skinInterval == 0 ? 0 : l / skinInterval;
        // Wraps the turn into the list. With 3 looks and an interval of 10, level 25 takes index 2
        // and level 30 is back at 0. The second remainder keeps the index from going negative:
        // turn -1 becomes 2.
        item = chests[size_t(((turn % count) + count) % count)];
    }
    return ChestOpenStatus(previous, target, std::move(item));
}

bool LevelPassedPanel::ShowsFoodUnlock() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->UseAllFood() && Config::Instance()->GetShowEndFoodUnlock().value_or(false);
}

bool LevelPassedPanel::IsAllOwned() {
    const ShopManager* shop = ShopManager::Instance();
    return !shop || shop->IsAllOwned();
}

std::optional<int32_t> LevelPassedPanel::LastFoodStart() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->FoodStarts.empty()) return std::nullopt;
    int32_t last = INT32_MIN;
    for (const auto& [name, start] : manager->FoodStarts) last = std::max(last, start);
    return last;
}

bool LevelPassedPanel::NoFoodLeftToUnlock(int32_t levelNo) {
    const std::optional<int32_t> last = LastFoodStart();
    // A food that starts at level 10 counts as unlocked from level 10 on, since 9 < 9 fails at
    // level 9. Having no starts also counts as nothing left.
    return !last || int64_t(*last) - 1 < levelNo;
}

}  // namespace game
