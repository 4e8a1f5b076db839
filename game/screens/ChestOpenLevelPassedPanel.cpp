/*
 * Runs the chest step of the level-passed screens. UpdatePanel builds the chest and fills the bar,
 * and ShowChoices then either moves on or offers the buttons. OpenClick asks for the gift video;
 * the grant comes back through OpenChest, which puts the reward into the chest and starts
 * RevealReward. The paths lead to ProgressLevelPassedPanel, directly or, after EquipClick, once
 * the shop closes. m_InputDisabled blocks a second opening, and m_WaitShopCloseToProgress tells
 * the awaited shop close from others.
 */
#include "game/screens/ChestOpenLevelPassedPanel.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/Shown.h"
#include "game/shop/Chest.h"
#include "game/shop/ShopManager.h"

namespace game {
namespace {

constexpr glm::vec4 kReadyColor{1.0f};
constexpr glm::vec4 kNotReadyColor{0.625f, 0.625f, 0.625f, 1.0f};
constexpr glm::vec3 kRewardParentPosition{0.0f, 0.56f, 0.0f};
constexpr glm::vec3 kRewardTurnFrom{0.0f, -45.0f, 0.0f};
constexpr glm::vec3 kRewardTurnTo{0.0f, 45.0f, 0.0f};
constexpr float kRewardParentScale = 0.75f;
constexpr float kThumbsUpStart = 0.2f;

// Sets the layer on the object itself and then on its whole subtree, since setting it on the root
// alone would leave the child models on their old layer.
void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.GetChildCount(); ++i) SetLayerRecursively(*object.GetChild(i), layer);
}

}  // namespace

void ChestOpenLevelPassedPanel::Awake() {
    m_LevelPassedPanel = GetGameObject().GetComponentInParent<game::LevelPassedPanel>();
}

void ChestOpenLevelPassedPanel::Start() {
    // Connected from Start until OnDestroy, not per showing; m_WaitShopCloseToProgress decides
    // whether a shop event matters.
    if (GuiManager* gui = GuiManager::Instance())
        m_ShopConnection =
            gui->OnShopStateChanged.Connect([this](bool opened) { OnShopStateChanged(opened); });
    else
        engine::Debug::LogError(
            "ChestOpenLevelPassedPanel: no GuiManager; equipping will not move the game on");
}

void ChestOpenLevelPassedPanel::OnDestroy() {
    m_ShopConnection.Disconnect();
}

// Prepares a fresh showing: flags are reset, the old sequence and stage are cleared, and a new
// chest and fill sequence are made. It can be called again for a later level.
void ChestOpenLevelPassedPanel::UpdatePanel() {
    m_InputDisabled = false;
    m_WaitShopCloseToProgress = false;
    game::LevelPassedPanel* owner = m_LevelPassedPanel.Get();
    if (!owner) {
        engine::Debug::LogError(
            "ChestOpenLevelPassedPanel: not inside a LevelPassedPanel; no chest is shown");
        return;
    }
    const ChestOpenStatus status = owner->GetResultChestStatus();

    SetShown(ProgressBar, false);
    SetShown(PercentageText, false);
    // The buttons stay hidden until ShowChoices or RevealReward brings them back, so none can be
    // pressed during the fill.
    SetShown(OpenButton, false);
    SetShown(LoseItButton, false);
    SetShown(EquipButton, false);
    SetShown(NextButton, false);
    if (engine::Image* view = ChestImage.Get())
        if (auto* rect = view->GetGameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, 0.0f});

    // The tween callback holds its own references to the bar and text rather than the panel, and
    // checks each before use, as either may be gone by then.
    const engine::Ref<engine::Image> bar = ProgressImage;
    const engine::Ref<engine::Text> text = PercentageText;
    const auto show = [bar, text](float fill) {
        if (engine::Image* b = bar.Get()) b->SetFillAmount(fill);
        if (engine::Text* t = text.Get()) t->SetText(engine::Format("{0:%0}", fill));
    };
    // Sets the old value at once, because the tween starts after kFillDelay and the previous
    // level's fill would show until then.
    show(status.PreviousPercentage());
    // A sequence left from an earlier entry would still call ShowChoices with its old target.
    m_EntrySequence.Kill();
    m_EntrySequence = engine::Tweens::CreateSequence();
    m_EntrySequence.SetTarget(*this);
    m_EntrySequence.AppendInterval(kFillDelay);
    m_EntrySequence.Append(
        engine::Tweens::Float(status.PreviousPercentage(), status.TargetPercentage(), kFillTime, show)
            .SetEase(engine::Ease::Linear));

    const GameManager* manager = GameManager::Instance();
    // Taken and applied here because Update reacts to changes alone and would leave the first
    // state unapplied.
    m_RewardedReady = manager && manager->RewardedReady();
    ApplyReadiness();

    // Must come before the new chest is made, as it destroys whatever m_Chest and m_Reward refer
    // to.
    ClearStage();
    const engine::TemplatePtr& chestPrefab = status.ChestItem().ChestPrefab;
    if (!chestPrefab) {
        engine::Debug::LogError("ChestOpenLevelPassedPanel: the chest look has no chest template");
    } else {
        engine::GameObject* chest = engine::Instantiate(*chestPrefab, ChestParent.Get());
        m_Chest = chest->GetComponent<game::Chest>();
        if (!m_Chest)
            engine::Debug::LogError("ChestOpenLevelPassedPanel: the chest template " +
                                    chestPrefab->GetName() + " has no Chest");
        else if (m_Chest->ProgressAnimation.IsSet())
            m_Chest->ProgressAnimation.Play();
    }

    const float target = status.TargetPercentage();
    const engine::Ref<ChestOpenLevelPassedPanel> self = this;
    // Exactly 1 counts as full. The choices then come after 0.5 + 1.0 + 0.5 = 2.0 seconds; a
    // partly filled bar moves on after 0.5 + 1.0 + 0.2 = 1.7 seconds.
    m_EntrySequence.AppendInterval(target == 1.0f ? kChoicesDelayFull : kChoicesDelayShort);
    m_EntrySequence.AppendCallback([self, target] {
        if (ChestOpenLevelPassedPanel* view = self.Get()) view->ShowChoices(target);
    });
}

// A chest that is not yet full offers no choice: the panel moves on at once.
void ChestOpenLevelPassedPanel::ShowChoices(float target) {
    if (target != 1.0f) {
        ProgressLevelPassedPanel();
        return;
    }
    if (game::Chest* chest = m_Chest.Get()) chest->ShakeAnimation.Play();
    SetShown(ProgressBar, false);
    SetShown(PercentageText, false);
    SetShown(OpenButton, true);
    SetShown(LoseItButton, true);
    SetShown(EquipButton, false);
    SetShown(NextButton, false);
    const GameManager* manager = GameManager::Instance();
    engine::Button* open = OpenButton.Get();
    // Pulses the button when a rewarded video is ready at this moment. The IsActive test avoids
    // stacking a second endless tween on the same transform.
    if (open && !m_OpenTween.IsActive() && manager && manager->RewardedReady())
        m_OpenTween = engine::Tweens::Scale(open->GetTransform(), kPulseScale, kPulseTime)
                          .SetLoops(-1, engine::LoopType::Yoyo);
}

void ChestOpenLevelPassedPanel::Update() {
    const GameManager* manager = GameManager::Instance();
    // Polled each frame but applied on a change alone, so colours and button state are not
    // rewritten needlessly.
    if (!manager || manager->RewardedReady() == m_RewardedReady) return;
    m_RewardedReady = manager->RewardedReady();
    ApplyReadiness();
}

void ChestOpenLevelPassedPanel::ApplyReadiness() {
    const glm::vec4 color = m_RewardedReady ? kReadyColor : kNotReadyColor;
    if (engine::Image* icon = m_AdIcon.Get()) icon->SetColor(color);
    if (engine::Text* text = m_OpenText.Get()) text->SetColor(color);
    if (engine::Button* button = m_OpenButton.Get()) button->SetInteractable(m_RewardedReady);
}

// Works on an empty stage too, since each reference is checked. The turning tween loops without
// end, so it is killed along with the reward it turns.
void ChestOpenLevelPassedPanel::ClearStage() {
    if (game::Chest* chest = m_Chest.Get()) engine::Destroy(&chest->GetGameObject());
    if (engine::GameObject* reward = m_Reward.Get()) engine::Destroy(reward);
    m_Chest.Reset();
    m_Reward.Reset();
    m_RewardTween.Kill();
}

// Does not open the chest itself. Input stays enabled until OpenReward runs, so the choices remain
// usable if no gift is granted.
void ChestOpenLevelPassedPanel::OpenClick() {
    if (m_InputDisabled) return;
    if (GameManager* manager = GameManager::Instance())
        manager->WatchRewardedAndGift();
    else
        engine::Debug::LogError("ChestOpenLevelPassedPanel: no GameManager; the chest stays shut");
}

void ChestOpenLevelPassedPanel::LoseItClick() {
    if (m_InputDisabled) return;
    m_InputDisabled = true;
    ProgressLevelPassedPanel();
}

// Ends the endless turn first, as the reward may stay on its pedestal until the next entry clears
// the stage.
void ChestOpenLevelPassedPanel::NextClick() {
    m_RewardTween.Kill();
    ProgressLevelPassedPanel();
}

// A shop close that does not follow EquipClick is ignored.
void ChestOpenLevelPassedPanel::OnShopStateChanged(bool opened) {
    if (!opened && m_WaitShopCloseToProgress) ProgressLevelPassedPanel();
}

void ChestOpenLevelPassedPanel::ProgressLevelPassedPanel() {
    m_InputDisabled = false;
    // Cleared before the owner is called, so a shop close raised during ProgressPanel cannot move
    // the game on twice.
    m_WaitShopCloseToProgress = false;
    if (game::LevelPassedPanel* owner = m_LevelPassedPanel.Get())
        owner->ProgressPanel();
    else
        engine::Debug::LogError(
            "ChestOpenLevelPassedPanel: not inside a LevelPassedPanel; the game cannot move on");
}

void ChestOpenLevelPassedPanel::OpenChest(const ShopItem& item) {
    OpenReward(item.ItemCategory, item.PreviewPrefab);
}

void ChestOpenLevelPassedPanel::EquipClick() {
    m_RewardTween.Kill();
    const GameManager* manager = GameManager::Instance();
    // The gift is read back from the game manager, as this panel keeps the reward's category and
    // model but not the shop item.
    const ShopItemPtr gift = manager ? manager->LastReceivedGift() : nullptr;
    if (ShopManager* shop = ShopManager::Instance(); shop && gift)
        shop->SetEquippedItem(gift->UniqueName);
    else
        engine::Debug::LogError("ChestOpenLevelPassedPanel: no gift or no shop; nothing is equipped");
    if (GuiManager* gui = GuiManager::Instance()) gui->ShopOpenClick();
    // Set after the shop is asked to open, so a close event raised during that call does not
    // count. The panel moves on at the next close.
    m_WaitShopCloseToProgress = true;
}

void ChestOpenLevelPassedPanel::OpenReward(ShopItemCategory category, const engine::TemplatePtr& preview) {
    // Lets one reward through per showing: a second grant is dropped until UpdatePanel or
    // ProgressLevelPassedPanel clears the flag.
    if (m_InputDisabled) return;
    m_InputDisabled = true;
    if (engine::Button* open = OpenButton.Get()) {
        m_OpenTween.Kill();
        // Killing the pulse can stop it at an in-between size, so the scale is put back to 1.
        open->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    game::Chest* chest = m_Chest.Get();
    if (chest) chest->ShakeAnimation.Stop();

    m_RewardCategory = category;
    // The reward goes under the chest's own holder so that it can move with the chest; without one
    // it is placed on the stage.
    engine::GameObject* holder = chest ? chest->RewardParent.Get() : nullptr;
    if (!holder) {
        engine::Debug::LogError(
            "ChestOpenLevelPassedPanel: no chest reward holder; the reward shows on the stage");
        holder = ChestParent.Get();
    }
    if (preview) {
        engine::GameObject* reward = engine::Instantiate(*preview, holder);
        // Remembered before the opening animation and the change of parent can alter it;
        // RevealReward scales back to this value.
        m_RewardScale = reward->GetTransform().GetLocalScale();
        SetLayerRecursively(*reward, kChestLayer);
        m_Reward = reward;
    } else {
        engine::Debug::LogError("ChestOpenLevelPassedPanel: the gift has no preview model");
    }

    if (chest) chest->OpenAnimation.Play();
    SetShown(ProgressBar, false);
    SetShown(PercentageText, false);
    SetShown(OpenButton, false);
    SetShown(LoseItButton, false);
    StartCoroutine(RevealReward());
}

// Waits 1.5 seconds for the opening, then poses the holder, moves the reward to its pedestal and
// lets the chest fall. Counted from the start of the opening, the reward reaches full scale at
// about 2.5 seconds and the chest is destroyed at about 3.5.
engine::Routine ChestOpenLevelPassedPanel::RevealReward() {
    co_await engine::Seconds{kOpenTime};
    // The clip is stopped and the frame allowed to end before the holder is posed by hand, so the
    // two do not write the same transforms.
    if (game::Chest* chest = m_Chest.Get()) chest->OpenAnimation.Stop();
    co_await engine::EndOfFrame{};

    // Looked up again, because the chest may have been destroyed during the waits.
    game::Chest* chest = m_Chest.Get();
    if (chest)
        if (engine::GameObject* holder = chest->RewardParent.Get()) {
            // Posed while the reward still hangs under the holder, before it changes parent below.
            engine::Transform& t = holder->GetTransform();
            t.SetLocalPosition(kRewardParentPosition);
            t.SetLocalEulerAngles(kRewardTurnFrom);
            t.SetLocalScale(glm::vec3(kRewardParentScale));
        }

    if (engine::GameObject* reward = m_Reward.Get()) {
        if (engine::GameObject* pedestal = Pedestal(m_RewardCategory)) reward->SetParent(pedestal, true);
        engine::Transform& t = reward->GetTransform();
        const bool hand = m_RewardCategory == ShopItemCategory::Hand;
        // The completion callback runs a second later, so it holds a checked reference instead of
        // a raw pointer. Just the hand model has a gesture to play.
        const engine::Ref<engine::GameObject> model = reward;
        engine::Tweens::Scale(t, m_RewardScale, kRevealTime).OnComplete([model, hand] {
            engine::GameObject* m = model.Get();
            if (!hand || !m) return;
            if (auto* animator = m->GetComponentInChildren<engine::Animator>())
                animator->Play("ThumbsUp", 0, kThumbsUpStart);
        });
        engine::Tweens::LocalMoveY(t, 0.0f, kRevealTime).SetDelay(kRevealTime);
        t.SetLocalEulerAngles(kRewardTurnFrom);
        m_RewardTween = engine::Tweens::CreateSequence();
        m_RewardTween.SetTarget(*reward);
        // One pass turns from -45 to 45 degrees and back in 3 seconds. It starts and ends at the
        // same angle, so the endless yoyo shows no jump.
        m_RewardTween.Append(
            engine::Tweens::LocalRotate(t, kRewardTurnTo, kTurnTime).SetEase(engine::Ease::InOutCubic));
        m_RewardTween.Append(
            engine::Tweens::LocalRotate(t, kRewardTurnFrom, kTurnTime).SetEase(engine::Ease::InOutCubic));
        m_RewardTween.SetLoops(-1, engine::LoopType::Yoyo);
    }

    if (chest) {
        // The drop waits until the reward has scaled up, then the chest is destroyed; the
        // reference covers a stage cleared in the meantime.
        const engine::Ref<engine::GameObject> object = &chest->GetGameObject();
        engine::Tweens::MoveY(chest->GetTransform(), kChestDropY, kRevealTime)
            .SetDelay(kRevealTime)
            .OnComplete([object] {
                if (engine::GameObject* o = object.Get()) engine::Destroy(o);
            });
    }
    // Shown as the reveal starts, so the player need not wait for the tweens to finish.
    SetShown(EquipButton, true);
    SetShown(NextButton, true);
}

engine::GameObject* ChestOpenLevelPassedPanel::Pedestal(ShopItemCategory category) const {
    engine::GameObject* pedestal = nullptr;
    switch (category) {
        case ShopItemCategory::Pizza:
            pedestal = PizzaParent.Get();
            break;
        case ShopItemCategory::Hand:
            pedestal = HandParent.Get();
            break;
        case ShopItemCategory::Shovel:
            pedestal = ShovelParent.Get();
            break;
        case ShopItemCategory::Hotdog:
            pedestal = HotdogParent.Get();
            break;
        case ShopItemCategory::Donut:
            pedestal = DonutParent.Get();
            break;
    }
    // A category without a pedestal, or one whose pedestal is unset, uses the chest stage.
    return pedestal ? pedestal : ChestParent.Get();
}

// Null before the first chest is made and again once the opened chest has dropped away.
game::Chest* ChestOpenLevelPassedPanel::CurrentChest() const {
    return m_Chest.Get();
}

}  // namespace game
