/*
 * Runs the main menu: it sells two upgrades for coins or a rewarded video, shows the progress
 * towards the next food, and switches between the menu and the bistro. Enabling it loads the cap
 * and the prices before the buttons are drawn and subscribes to money changes, which redraw the
 * buttons until it is disabled. Update polls whether a video is ready and touches the buttons only
 * on a change. A purchase writes the registry first and then has GuiManager take the coins. The
 * progress display is rebuilt from the level number, and a tween fills its newest segment.
 */
#include "game/screens/MainMenuPanel.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/config/Config.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/core/RewardReason.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/endarea/FinishLineBehaviour.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/screens/RateusManager.h"
#include "game/screens/Shown.h"
#include "game/services/Analytics.h"
#include "game/services/TweenHelper.h"

namespace game {
namespace {

constexpr const char* kMaxed = "MAXED";

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetFontSize(const engine::Ref<engine::Text>& text, float size) {
    if (engine::Text* t = text.Get()) t->SetFontSize(size);
}

std::string Plain(int32_t value) {
    return engine::ToString(value, "0");
}

// The level's finish line, skipping one whose level is being replaced this frame.
FinishLineBehaviour* FindFinishLine() {
    std::vector<FinishLineBehaviour*> lines;
    engine::World::Get().FindObjectsOfType(lines);
    for (FinishLineBehaviour* line : lines) {
        bool leaving = false;
        // The destroy request may sit on an ancestor, such as the level's root, so the walk goes
        // from the line's own object up through its parents.
        for (const engine::GameObject* o = &line->GetGameObject(); o && !leaving; o = o->GetParent())
            leaving = o->IsDestroyRequested();
        if (!leaving) return line;
    }
    return nullptr;
}

}  // namespace

// The numbers count from 0 within one group of food pictures; ShowProgress adds kFoodKinds to
// reach the group for the next food. The names have to match the keys of FoodStarts.
MainMenuPanel::MainMenuPanel() : m_Dictionary{{"Pizza", 0}, {"Donut", 1}, {"Hotdog", 2}, {"Hamburger", 3}} {}

// The price is the base plus the additional price times level times a factor that grows by one
// every five levels. With base 100 and additional 50, level 0 costs 100, level 4 costs 4 * 1 * 50
// + 100 = 300, and level 5 costs 5 * 2 * 50 + 100 = 600.
int32_t MainMenuPanel::UpgradePrice(int32_t basePrice, int32_t additionalPrice, int32_t level) {
    const int64_t l = level;
    // The division is an integer one on purpose of the steps: 180 / 100 is 1 at level 4 and 200 /
    // 100 is 2 at level 5. For an int32 level the product fits in 64 bits.
    const int64_t steps = l * ((l * 20 + 100) / 100);
    int64_t step = 0;
    // The product with the additional price can exceed 64 bits. It is then pinned to the limit
    // that has the sign of the true result, so a huge price does not wrap round to a negative one.
    if (__builtin_mul_overflow(steps, int64_t{additionalPrice}, &step))
        step = (steps < 0) != (additionalPrice < 0) ? std::numeric_limits<int64_t>::min()
                                                    : std::numeric_limits<int64_t>::max();
    int64_t total = 0;
    // The sum can only overflow when both parts have the same sign, so the sign of `step` picks
    // the limit.
    if (__builtin_add_overflow(step, int64_t{basePrice}, &total))
        total = step < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return SaturateToInt32(total);
}

// Finds the first food not yet unlocked at this level and how many segments towards it are already
// full. With starts 5, 10 and 20, level 7 gives the food of level 10, a PreviousStart of 4 and a
// Segment of 2; level 10 gives the food of level 20 and a Segment of 0.
std::optional<MainMenuPanel::FoodProgress> MainMenuPanel::NextFoodProgress(
    int32_t levelNo, const std::map<std::string, int32_t>& foodStarts) {
    if (foodStarts.empty()) return std::nullopt;
    std::vector<int32_t> starts;
    for (const auto& [food, start] : foodStarts) starts.push_back(start);
    std::sort(starts.begin(), starts.end());
    const int64_t n = levelNo;
    // Besides reporting that nothing is left, this bounds the loop below: the last start passes
    // its test, so `a` stays inside the list.
    if (int64_t{starts.back()} - 1 < n) return std::nullopt;

    size_t a = 0;
    while (int64_t{starts[a]} - 1 < n) ++a;
    FoodProgress progress;
    // Before the first food there is no earlier start, and counting begins at 0.
    progress.PreviousStart = a > 0 ? starts[a - 1] - 1 : 0;
    // The extra 1 leaves the current level's own segment out, since ShowProgress animates that
    // one. At level 0 before the first food the result is -1, meaning no segment at all.
    progress.Segment = SaturateToInt32(n - progress.PreviousStart - 1);
    // The sorted list has lost the names, so the food is looked up again by its start; on a tie
    // the first name in map order is taken.
    for (const auto& [food, start] : foodStarts)
        if (start == starts[a]) {
            progress.NextFood = food;
            break;
        }
    return progress;
}

// Segment -1 is a valid input and gives the place one width left of the first segment, where the
// marker starts when segment 0 is filling.
float MainMenuPanel::IndicatorX(int32_t segment) {
    return float(segment) * kSegmentWidth + kFirstSegmentX;
}

int32_t MainMenuPanel::FoodIndex(const std::string& food) const {
    const auto it = m_Dictionary.find(food);
    return it == m_Dictionary.end() ? -1 : it->second;
}

void MainMenuPanel::OnEnable() {
    // A remote cap replaces the one already in the field; without it the field stays as it is.
    if (const auto cap = Config::Instance()->GetMaximumExtraDoughCount()) m_MeximumExtraDoughCount = *cap;
    // The handler captures this component, so the connection has to be cut in OnDisable.
    m_TotalMoneyConnection =
        EventManager::TotalMoneyUpdatedEvent().Connect([this] { OnTotalMoneyUpdated(); });

    const GameManager* manager = GameManager::Instance();
    if (MenuUpgradesActive()) {
        // The manager's prices replace those in the button settings. This has to come before
        // UpdateButtons, which computes the shown prices from them.
        if (manager && manager->MenuUpgradeData) {
            const game::MenuUpgradeData& prices = *manager->MenuUpgradeData;
            m_ExtraDoughButton.BasePrice = prices.ExtraDoughInitialPrice;
            m_ExtraDoughButton.AdditionalPrice = prices.ExtraDoughAdditionalPrice;
            m_OfflineEarningButton.BasePrice = prices.OfflineEarningInitialPrice;
            m_OfflineEarningButton.AdditionalPrice = prices.OfflineEarningAdditionalPrice;
        }
    } else {
        ShowUpgradeButtons(false);
    }
    UpdateButtons();
    UpdatePanel();
    SetShown(m_BistroButton, manager && manager->UseRestaurant);
    ShowRateUs();
    // The buttons start out disabled on each enabling. If a video is already ready, the next
    // Update sees the difference and enables them.
    m_RewardedReady = false;
    ChangeUiStatus();
}

void MainMenuPanel::Update() {
    const GameManager* manager = GameManager::Instance();
    // Stops here unless the readiness has changed, so the buttons are not rewritten each frame.
    if (!manager || manager->RewardedReady() == m_RewardedReady) return;
    m_RewardedReady = manager->RewardedReady();
    ChangeUiStatus();
}

void MainMenuPanel::OnDisable() {
    m_TotalMoneyConnection.Disconnect();
    for (const auto& image : m_LevelEndImages)
        if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(false);
}

bool MainMenuPanel::MenuUpgradesActive() const {
    return Config::Instance()->GetMenuUpgradesActive().value_or(false);
}

void MainMenuPanel::ShowUpgradeButtons(bool shown) {
    for (const ButtonSettings* settings : {&m_ExtraDoughButton, &m_OfflineEarningButton})
        if (engine::Button* button = settings->Button.Get()) button->GetGameObject().SetActive(shown);
}

// Reads the font sizes as they are now. A missing text leaves the default of its field.
MainMenuPanel::FontSizes MainMenuPanel::SceneSizes(const ButtonSettings& button) {
    FontSizes sizes;
    if (const engine::Text* next = button.NextLevel.Get()) sizes.NextLevel = next->GetFontSize();
    if (const engine::Text* price = button.PriceText.Get()) sizes.Price = price->GetFontSize();
    return sizes;
}

// Shows either the price or the video offer, never both. Having exactly the price is enough to
// buy. When the video is offered, the hidden price text keeps its old value.
void MainMenuPanel::ShowPrice(const ButtonSettings& button, const FontSizes& sizes, int32_t price,
                              int32_t coins) {
    const bool affordable = coins >= price;
    SetShown(button.PriceParent, affordable);
    SetShown(button.VideoParent, !affordable);
    if (!affordable) return;
    SetText(button.PriceText, Plain(price));
    SetFontSize(button.PriceText, sizes.Price);
}

void MainMenuPanel::UpdateButtons() {
    if (!MenuUpgradesActive()) return;
    ShowUpgradeButtons(true);
    const int32_t coins = Registry::CoinCount();
    // Taken once, before the first MAXED text changes the font sizes. Reading them again later
    // could pick up the MAXED sizes and lose the scene's own.
    if (!m_ExtraDoughSizes) m_ExtraDoughSizes = SceneSizes(m_ExtraDoughButton);
    if (!m_OfflineEarningSizes) m_OfflineEarningSizes = SceneSizes(m_OfflineEarningButton);

    const ButtonSettings& dough = m_ExtraDoughButton;
    const int32_t doughLevel = Registry::ExtraDoughLevel();
    SetText(dough.CurrentLevel, Plain(doughLevel));
    if (doughLevel < m_MeximumExtraDoughCount) {
        // The next level is written with a plus sign: at level 3 the button shows "3" and "+4".
        SetText(dough.NextLevel, std::string(1, '+').append(Plain(SaturatingAdd(doughLevel, 1))));
        SetFontSize(dough.NextLevel, m_ExtraDoughSizes->NextLevel);
        ShowPrice(dough, *m_ExtraDoughSizes, dough.PriceAt(doughLevel), coins);
    } else {
        SetText(dough.NextLevel, kMaxed);
        SetFontSize(dough.NextLevel, kMaxedLevelFontSize);
        // ShowPrice is bypassed at the cap, so both parents are set here: the price area carries
        // the MAXED text and no video is offered, whatever the coins.
        SetShown(dough.PriceParent, true);
        SetText(dough.PriceText, kMaxed);
        SetFontSize(dough.PriceText, kMaxedPriceFontSize);
        SetShown(dough.VideoParent, false);
    }

    const ButtonSettings& offline = m_OfflineEarningButton;
    const int32_t offlineLevel = Registry::OfflineEarningLevel();
    // The stored level counts from 0 but is shown from 1: a stored 0 reads as 1 with 2 as the
    // next. The price still uses the stored level, and this upgrade has no cap.
    SetText(offline.CurrentLevel, Plain(SaturatingAdd(offlineLevel, 1)));
    SetText(offline.NextLevel, Plain(SaturatingAdd(offlineLevel, 2)));
    ShowPrice(offline, *m_OfflineEarningSizes, offline.PriceAt(offlineLevel), coins);
}

// Both buttons follow the readiness of the rewarded video; the coin count plays no part here.
void MainMenuPanel::ChangeUiStatus() {
    for (const ButtonSettings* settings : {&m_ExtraDoughButton, &m_OfflineEarningButton}) {
        SetShown(settings->DisableSprite, !m_RewardedReady);
        if (engine::Button* button = settings->Button.Get()) button->SetInteractable(m_RewardedReady);
    }
}

void MainMenuPanel::ShowRateUs() {
    RateusManager::Instance()->CheckRateus();
}

void MainMenuPanel::OnTotalMoneyUpdated() {
    UpdateButtons();
}

void MainMenuPanel::ExtraDoughButton() {
    if (!MenuUpgradesActive()) {
        engine::Debug::Log("MainMenuPanel: the menu upgrades are off; no extra dough is bought");
        return;
    }
    const int32_t level = Registry::ExtraDoughLevel();
    // Checked on the press as well as in UpdateButtons, because the button stays visible at the
    // cap.
    if (level >= m_MeximumExtraDoughCount) return;
    GameManager* manager = GameManager::Instance();
    const int32_t price = m_ExtraDoughButton.PriceAt(level);
    // Too few coins lead to a video instead. Nothing is granted here; the reason passed along
    // tells which reward the video is for.
    if (Registry::CoinCount() < price) {
        if (manager)
            manager->PlayRewardedVideo(RewardReason::ExtraDough);
        else
            engine::Debug::LogError("MainMenuPanel: no GameManager to show a video for the extra dough");
        return;
    }
    GuiManager* gui = GuiManager::Instance();
    // Tested before the registry is written, so that no dough is handed out when nobody can take
    // the price.
    if (!gui) {
        engine::Debug::LogError("MainMenuPanel: no GuiManager to take the price; no extra dough is bought");
        return;
    }
    // The count and the level are separate values and both go up by one. They are stored before
    // the money changes, so a redraw set off by the money event already reads the new level and
    // price.
    Registry::SetExtraDoughCount(SaturatingAdd(Registry::ExtraDoughCount(), 1));
    Registry::SetExtraDoughLevel(SaturatingAdd(level, 1));
    Registry::Save();
    // The price is taken by adding its negative; the saturating subtraction keeps the negation
    // from overflowing.
    gui->UpdateTotalMoney(SaturatingSub(0, price), true);
    // The purchase is already stored and paid at this point, so a missing runner is only logged
    // and nothing is rolled back.
    if (game::PlayerBehaviour* runner = manager ? manager->PlayerBehaviour.Get() : nullptr)
        runner->GetExtraDough();
    else
        engine::Debug::LogError("MainMenuPanel: no runner to hand the extra dough to");
}

// Follows the same steps as the dough purchase, but without a cap and without a runner to notify.
void MainMenuPanel::OfflineEarningButton() {
    if (!MenuUpgradesActive()) {
        engine::Debug::Log("MainMenuPanel: the menu upgrades are off; no offline earning upgrade is bought");
        return;
    }
    const int32_t level = Registry::OfflineEarningLevel();
    const int32_t price = m_OfflineEarningButton.PriceAt(level);
    if (Registry::CoinCount() < price) {
        if (GameManager* manager = GameManager::Instance())
            manager->PlayRewardedVideo(RewardReason::OfflineEarningUpgrade);
        else
            engine::Debug::LogError("MainMenuPanel: no GameManager to show a video for the offline earnings");
        return;
    }
    // As with the dough, the manager is needed before the level is raised, or the upgrade would be
    // stored without being paid for.
    GuiManager* gui = GuiManager::Instance();
    if (!gui) {
        engine::Debug::LogError(
            "MainMenuPanel: no GuiManager to take the price; no offline earning upgrade is bought");
        return;
    }
    Registry::SetOfflineEarningLevel(SaturatingAdd(level, 1));
    Registry::Save();
    gui->UpdateTotalMoney(SaturatingSub(0, price), true);
}

// A missing camera manager is only logged; the panels are still swapped and the customers still
// told, so ExitBistro can undo the same steps.
void MainMenuPanel::GoToBistro() {
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->ChangeCamera(kRestaurantCamera);
    else
        engine::Debug::LogError("MainMenuPanel: no CameraManager; the restaurant view keeps the camera");
    SetShown(m_MainPanel, false);
    SetShown(m_BistroPanel, true);
    Analytics::Instance()->SendBistroOpen();
    ReactToBistro(true);
}

void MainMenuPanel::ExitBistro() {
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->ChangeCamera(kRunnerCamera);
    else
        engine::Debug::LogError("MainMenuPanel: no CameraManager; the menu keeps the camera");
    SetShown(m_MainPanel, true);
    SetShown(m_BistroPanel, false);
    ReactToBistro(false);
}

void MainMenuPanel::ReactToBistro(bool active) {
    FinishLineBehaviour* line = FindFinishLine();
    // Without a finish line there are no customers to tell, and the panel switch stands on its
    // own.
    if (!line) return;
    // Copied: a customer may change the level's objects while it reacts.
    const CustomerRefs customers = line->CustomerBehaviours();
    for (const auto& customer : customers)
        if (CustomerBehaviour* c = customer.Get()) c->ReactToBistro(active);
}

void MainMenuPanel::UpdatePanel() {
    // Killed first because a running tween would keep writing to the bar and the marker that
    // ShowProgress is about to reset.
    m_ProgressTween.Kill();
    const GameManager* manager = GameManager::Instance();
    if (!manager) engine::Debug::LogError("MainMenuPanel: no GameManager; the next-food progress is hidden");
    const std::optional<FoodProgress> progress =
        manager && manager->UseAllFood() ? NextFoodProgress(Registry::CurrentLevelNo(), manager->FoodStarts)
                                         : std::nullopt;
    SetShown(m_UnlockableParent, progress.has_value());
    if (progress) ShowProgress(*progress);
}

void MainMenuPanel::ShowProgress(const FoodProgress& progress) {
    const auto showImage = [this](int32_t index) {
        if (index >= 0 && size_t(index) < m_LevelEndImages.size() && m_LevelEndImages[size_t(index)])
            m_LevelEndImages[size_t(index)]->GetGameObject().SetActive(true);
        else
            engine::Debug::LogError(engine::Format("MainMenuPanel: no food picture {0}", index));
    };
    // Everything is hidden first, since the loop knows nothing of which pictures an earlier level
    // had turned on.
    for (const auto& image : m_LevelEndImages)
        if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(false);
    const GameManager* manager = GameManager::Instance();
    if (const Level* level = manager ? manager->CurrentLevel.Get() : nullptr)
        showImage(level->Type);
    else
        engine::Debug::LogError("MainMenuPanel: no current level; its food picture is hidden");
    const int32_t next = FoodIndex(progress.NextFood);
    if (next >= 0)
        showImage(kFoodKinds + next);
    else
        engine::Debug::LogError(engine::Format(
            "MainMenuPanel: unknown food '{0}'; the next food's picture is hidden", progress.NextFood));

    const int32_t segment = progress.Segment;
    // Bars before the current segment are full and the rest empty: with segment 2, bars 0 and 1
    // are full and bar 2 is left for the tween. Comparing as int64 keeps a segment of -1 below
    // each index, so no bar is filled.
    for (size_t i = 0; i < m_FillBars.size(); ++i)
        if (engine::Image* bar = m_FillBars[i].Get()) bar->SetFillAmount(int64_t(i) < segment ? 1.0f : 0.0f);
    // The marker travels from the previous segment's place to the current one while the bar fills.
    const float from = IndicatorX(segment - 1);
    const float to = IndicatorX(segment);
    if (engine::RectTransform* indicator = m_Indicator.Get()) {
        const glm::vec3 at = indicator->GetAnchoredPosition3D();
        // Placed by hand because the tween waits for kProgressDelay first; until then the marker
        // would stand where the last showing left it.
        indicator->SetAnchoredPosition3D({from, at.y, at.z});
    }

    engine::Ref<engine::Image> filling;
    // Outside the range of bars `filling` stays empty, and the tween then moves only the marker.
    if (segment >= 0 && size_t(segment) < m_FillBars.size()) filling = m_FillBars[size_t(segment)];
    const engine::Ref<engine::RectTransform> indicator = m_Indicator;
    m_ProgressTween = engine::Tweens::Float(
                          0.0f, 1.0f, kProgressSeconds,
                          [filling, indicator, from, to](float t) {
                              // One value drives both: at t = 0.5 the bar is half full and the
                              // marker halfway between its two places. Only x is written, so the
                              // marker's y and z stay as they are.
                              if (engine::Image* bar = filling.Get()) bar->SetFillAmount(t);
                              if (engine::RectTransform* marker = indicator.Get()) {
                                  const glm::vec3 at = marker->GetAnchoredPosition3D();
                                  marker->SetAnchoredPosition3D({from + (to - from) * t, at.y, at.z});
                              }
                          },
                          this)
                          .SetDelay(kProgressDelay);
}

// Shows the hint that fits the menu type and starts its animation. For a type other than these
// two, both hints are hidden and nothing is animated.
void MainMenuPanel::AnimateStart() {
    const bool tapToStart = MainMenuType == game::MainMenuType::TapToStart;
    const bool holdMove = MainMenuType == game::MainMenuType::HoldMove;
    if (engine::Text* text = TapToStartText.Get()) text->GetGameObject().SetActive(tapToStart);
    SetShown(HoldMoveContainer, holdMove);

    if (tapToStart) {
        if (engine::Text* text = TapToStartText.Get()) {
            engine::Tweens::Kill(*text);
            // Set back to the base size after the kill, so that a restart in the middle of a pulse
            // does not begin from an in-between size.
            text->SetFontSize(kTapToStartFontSize);
            TweenHelper::DoFontSize(*text, kTapToStartPulseSize, kTapToStartPulseSeconds)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    } else if (holdMove) {
        engine::Image* hand = HoldMoveHand.Get();
        engine::RectTransform* rect =
            hand ? hand->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return;
        // Each showing starts the sweep again rather than stacking another one on it.
        engine::Tweens::Kill(*rect);
        // The tween reads its starting x from the rect, so the hand has to be back at the start
        // before the tween is made.
        rect->SetAnchoredPosition({kHandStartX, kHandStartY});
        const engine::Ref<engine::RectTransform> ref = rect;
        engine::Tweens::To([ref] { return ref ? ref->GetAnchoredPosition().x : 0.0f; },
                           [ref](float x) {
                               if (!ref) return;
                               const glm::vec3 at = ref->GetAnchoredPosition3D();
                               ref->SetAnchoredPosition3D({x, at.y, at.z});
                           },
                           kHandEndX, kHandSeconds, rect)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

}  // namespace game
