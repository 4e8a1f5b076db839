/*
 * Builds the tower of tiles at the end of a level and plays the climb that shows the runner's
 * money on it. Arrange labels and colours the base tiles; Start adds extra tiles to fit the stored
 * best score and has its tile marked. When the player enters the trigger, LevelEndCoroutine stores
 * a new best, extends the tower, turns the money into a tile index and moves the money stack
 * there, while OnClimbUpdate adds bills and pulses tiles. Base and extra tiles share one index
 * range, so an extra tile must exist before its index is looked up.
 */
#include "game/endarea/EndAreaBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/services/AudioManager.h"
#include "game/services/VibrationManager.h"

namespace game {

namespace {

// A bigger result would build a tower no one can see; it stops here, with a log line.
constexpr int64_t kMaxExtraTiles = 5000;
constexpr int32_t kNoExtraTilesBelow = 700;
constexpr int32_t kExtraTilesTop = 800;
constexpr int32_t kExtraTilesOnTop = 10;
constexpr float kPulseScale = 1.4f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseReach = 0.05f;
constexpr float kBillTop = 0.3f;

// Rounds up for a positive divisor: 25 by 10 gives 34 / 10 = 3, and -25 by 10 gives -(25 / 10) =
// -2.
int64_t CeilDiv(int64_t value, int64_t divisor) {
    return value >= 0 ? (value + divisor - 1) / divisor : -((-value) / divisor);
}

engine::Text* LabelOf(engine::GameObject& child) {
    return child.GetComponentInChildren<engine::Text>(true);
}

}  // namespace

// Place 3 in group 2 is worth 230. A negative index gives a value below tile 0, because
// TileIndexFor asks for the predecessor of the first tile.
int32_t EndAreaBehaviour::TileValue(int32_t i) {
    if (i < 0) return -110;
    return 100 * (i / kTilesPerGroup) + 10 * (i % kTilesPerGroup);
}

// Themes repeat when groups outnumber them: with 3 themes, group 4 uses theme 1. The group must
// not be negative, as it is cast to an unsigned index.
const EndAreaBehaviour::Theme* EndAreaBehaviour::ThemeOf(int32_t group) const {
    if (m_Themes.empty()) return nullptr;
    return &m_Themes[static_cast<size_t>(group) % m_Themes.size()];
}

std::string EndAreaBehaviour::Describe() const {
    return "EndArea '" + GetGameObject().GetName() + "'";
}

void EndAreaBehaviour::Arrange() {
    const std::string name = Describe();
    if (m_Texts.size() < m_MeshRenderers.size())
        engine::Debug::LogError(name + " has " + std::to_string(m_Texts.size()) + " labels for " +
                                std::to_string(m_MeshRenderers.size()) + " tiles");
    if (m_Themes.empty()) engine::Debug::LogError(name + " has no tile themes");
    for (int32_t i = 0; i < BaseTileCount(); ++i) {
        const int32_t group = i / kTilesPerGroup;
        // Plain tiles alternate between materials 0 and 1, starting again in each group; title
        // tiles replace this with material 2.
        size_t material = static_cast<size_t>((i % kTilesPerGroup) % 2);
        std::string label = std::to_string(TileValue(i));
        size_t title = 0;
        bool titled = false;
        if (i == 0) {
            titled = true;
        } else if (IsTitleTile(i)) {
            titled = true;
            // Title 0 belongs to tile 0, so the title tile of group 2 takes title 3.
            title = static_cast<size_t>(group) + 1;
            material = 2;
        }
        if (titled) {
            if (title < m_Titles.size())
                label = m_Titles[title];
            else
                engine::Debug::LogError(name + ": no title " + std::to_string(title) + " for tile " +
                                        std::to_string(i) + "; it shows its value");
        }
        if (static_cast<size_t>(i) < m_Texts.size())
            if (engine::Text* text = m_Texts[size_t(i)].Get()) text->SetText(label);
        engine::MeshRenderer* renderer = m_MeshRenderers[size_t(i)].Get();
        const Theme* theme = ThemeOf(group);
        if (!renderer || !theme) continue;
        if (material < theme->m_Materials.size())
            renderer->SetSharedMaterial(theme->m_Materials[material]);
        else
            engine::Debug::LogError(name + ": a theme lacks material " + std::to_string(material));
    }
}

// Below the top base value the result is the tile after the last one reached: 25 reaches the tile
// worth 20 and gets the next one. Without base tiles it is 0.
int32_t EndAreaBehaviour::TileIndexFor(int32_t amount) const {
    const int32_t n = BaseTileCount();
    if (n == 0) return 0;
    const int32_t top = TileValue(n - 1);
    int64_t index = 0;
    if (amount >= top) {
        index = n - 1;
    } else {
        // Values rise with the index: the last tile whose predecessor the amount reaches.
        for (int32_t i = 0; i < n && TileValue(i - 1) <= amount; ++i) index = i;
    }
    // Each started ten above the top value is one step, and the first still means the last base
    // tile: top + 10 adds 0, top + 25 adds 3 - 1 = 2. The 64-bit sum and the clamp below keep huge
    // amounts in range.
    if (amount > top) index += CeilDiv(int64_t{amount} - top, 10) - 1;
    return static_cast<int32_t>(std::min<int64_t>(index, INT32_MAX));
}

int32_t EndAreaBehaviour::GetBestScoreIndex() const {
    // TileIndexFor would send a score of 0 on to tile 1. Index 0 instead makes AddExtraTiles leave
    // the tower unmarked.
    if (m_BestScore < 10) return 0;
    return TileIndexFor(m_BestScore);
}

// With 80 base tiles, 80 stays 80, 81 becomes 80 and 82 becomes 81. Best score and climb target
// both pass through here, so their indices can be compared.
int32_t EndAreaBehaviour::Lowered(int32_t index) const {
    return index >= BaseTileCount() + 1 ? index - 1 : index;
}

engine::Transform* EndAreaBehaviour::TileTransform(int32_t index) const {
    engine::MeshRenderer* renderer = TileRenderer(index);
    return renderer ? &renderer->GetTransform() : nullptr;
}

// Extra tiles follow the base tiles: with 80 of those, index 82 is extra tile 2. Callers must
// expect null for an index outside the tower or an empty reference.
engine::MeshRenderer* EndAreaBehaviour::TileRenderer(int32_t index) const {
    if (index < 0) return nullptr;
    const auto i = static_cast<size_t>(index);
    if (i < m_MeshRenderers.size()) return m_MeshRenderers[i].Get();
    const size_t extra = i - m_MeshRenderers.size();
    return extra < m_AdditionalTileRenderers.size() ? m_AdditionalTileRenderers[extra].Get() : nullptr;
}

void EndAreaBehaviour::Start() {
    const GameManager* manager = GameManager::Instance();
    m_StoreIsOpen = manager && manager->UseRestaurant;
    // Read once; LevelEndCoroutine measures the new result against this value, even after it has
    // stored a better one.
    m_BestScore = Registry::BestScore();
    if (m_MeshRenderers.empty()) engine::Debug::LogError(Describe() + " has no tiles");
    if (!m_MoneyPrefab) engine::Debug::LogError(Describe() + " has no money bill template");
    m_BestScoreIndex = Lowered(GetBestScoreIndex());

    int64_t count = 0;
    // One tile for each started ten above 800, plus ten on top: 1234 gives 44 + 10 = 54. Between
    // 701 and 800 the first term is zero or negative, so 730 gives -7 + 10 = 3 and 701 gives 1.
    if (m_BestScore > kNoExtraTilesBelow)
        count = CeilDiv(int64_t{m_BestScore} - kExtraTilesTop, 10) + kExtraTilesOnTop;
    StartCoroutine(AddExtraTiles(static_cast<int32_t>(std::min(count, kMaxExtraTiles))));

    if (!m_Areas.empty()) {
        if (engine::GameObject* plain = m_Areas[0].Get()) plain->SetActive(!m_StoreIsOpen);
        if (m_Areas.size() > 1)
            if (engine::GameObject* restaurant = m_Areas[1].Get()) restaurant->SetActive(m_StoreIsOpen);
    }
}

void EndAreaBehaviour::AddExtraTile(int32_t place, int32_t materialIndex, int32_t label) {
    engine::MeshRenderer* last = m_MeshRenderers.empty() ? nullptr : m_MeshRenderers.back().Get();
    if (!last || !m_EndTilePrefab) {
        engine::Debug::LogError(Describe() + " cannot add an extra tile: " +
                                (last ? "no extra tile template" : "no last base tile"));
        return;
    }
    engine::Transform& lastTile = last->GetTransform();
    engine::GameObject* parent = lastTile.GetParent() ? &lastTile.GetParent()->GetGameObject() : nullptr;
    // Measured from the last base tile, not from the previous extra one, so the place alone
    // decides the height.
    const glm::vec3 position =
        lastTile.GetPosition() + glm::vec3(0.0f, float(place) * kTileStep + kFirstExtraTileRise, 0.0f);
    // The new tile is not in the list yet, so the sum is its own index and the themes carry on
    // from the base tiles.
    const int32_t group = static_cast<int32_t>((m_AdditionalTileRenderers.size() + m_MeshRenderers.size()) /
                                               static_cast<size_t>(kTilesPerGroup));

    engine::GameObject* tile = engine::Instantiate(*m_EndTilePrefab, parent);
    tile->GetTransform().SetPosition(position);
    tile->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::MeshRenderer* renderer = tile->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer) {
        engine::Debug::LogError(Describe() + ": the extra tile template has no renderer");
        // A tile without a renderer could not be listed, and would stand in the tower with no
        // index.
        engine::Destroy(tile);
        return;
    }
    if (const Theme* theme = ThemeOf(group)) {
        const auto material = static_cast<size_t>(materialIndex % 2);
        if (material < theme->m_Materials.size()) renderer->SetSharedMaterial(theme->m_Materials[material]);
    }
    engine::GameObject* labelObject = tile->GetChild(0);
    if (engine::Text* text = labelObject ? LabelOf(*labelObject) : nullptr)
        text->SetText(std::to_string(label));
    else
        engine::Debug::LogError(Describe() + ": the extra tile template has no label in its first child");
    // Reached only on success. The position in this list is what TileRenderer looks up, and its
    // size is the next place for AddAdditionalRenderers.
    m_AdditionalTileRenderers.emplace_back(renderer);
}

// Builds one tile per frame to spread the cost. The mark comes after the loop, because the best
// score's tile may be one of the extras.
engine::Routine EndAreaBehaviour::AddExtraTiles(int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        AddExtraTile(k, k, kFirstExtraTileValue + 10 * k);
        co_await engine::NextFrame{};
    }
    if (m_BestScoreIndex <= 0) co_return;
    engine::Transform* tile = TileTransform(m_BestScoreIndex);
    if (!tile) {
        engine::Debug::LogError(Describe() + ": no tile " + std::to_string(m_BestScoreIndex) +
                                " for the best score");
        co_return;
    }
    MarkBestScore(m_BestScoreIndex, m_BestScore);
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->ChangeCameraTargets(kBestScoreCamera, tile);
}

void EndAreaBehaviour::AddAdditionalRenderers(int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        // Read again for each tile, so place and label continue from what stands: with 54 extras
        // the next is place 54, labelled 540 above the first.
        const auto existing = static_cast<int32_t>(m_AdditionalTileRenderers.size());
        if (existing >= kMaxExtraTiles) {
            engine::Debug::LogError(Describe() + " stops at " + std::to_string(kMaxExtraTiles) +
                                    " extra tiles");
            return;
        }
        AddExtraTile(existing, k, kFirstExtraTileValue + 10 * existing);
    }
}

void EndAreaBehaviour::MarkBestScore(int32_t index, int32_t amount) {
    engine::MeshRenderer* renderer = TileRenderer(index);
    if (!renderer) return;
    if (m_HighScoreMaterial) renderer->SetSharedMaterial(m_HighScoreMaterial);
    engine::GameObject& tile = renderer->GetGameObject();
    // Two tile layouts are told apart by child count: a single label is replaced by the high score
    // text, while a tile with a second child shows the amount and switches that child on.
    if (tile.GetChildCount() == 1) {
        if (engine::Text* text = LabelOf(*tile.GetChild(0))) text->SetText(kHighScoreText);
    } else if (tile.GetChildCount() >= 2) {
        if (engine::Text* text = LabelOf(*tile.GetChild(0))) text->SetText(std::to_string(amount));
        tile.GetChild(1)->SetActive(true);
    }
}

void EndAreaBehaviour::PulseTile(int32_t index) {
    engine::Transform* tile = TileTransform(index);
    if (!tile) return;
    glm::vec3 scale = tile->GetLocalScale();
    // Only the width grows, and the second yoyo loop brings it back.
    scale.x *= kPulseScale;
    engine::Tweens::Scale(*tile, scale, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

void EndAreaBehaviour::OnTriggerEnter(engine::TriggerVolume& other) {
    engine::GameObject& object = other.GetGameObject();
    if (m_Ended || !object.CompareTag("Player")) return;
    // Set before the runner is looked up, so another entry of the player cannot start the ending
    // twice.
    m_Ended = true;
    PlayerBehaviour* player = object.GetComponentInParent<PlayerBehaviour>();
    if (!player) {
        engine::Debug::LogError("EndArea: '" + object.GetName() + "' is tagged Player but is no runner");
        return;
    }
    m_PLayer = player;
    if (engine::GameObject* hand = m_HandPosition.Get())
        player->FinishLevel(hand->GetTransform());
    else
        engine::Debug::LogError(Describe() + " has no hand position");
    StartCoroutine(LevelEndCoroutine(kEnterDelay));
}

engine::Routine EndAreaBehaviour::LevelEndCoroutine(float delay) {
    co_await engine::Seconds{delay};
    // Looked up again after the wait, during which the runner may have been destroyed.
    PlayerBehaviour* player = m_PLayer.Get();
    if (!player) {
        engine::Debug::LogError("EndArea: the runner is gone before the climb");
        co_return;
    }
    const int32_t money = player->EndMoney();
    const bool newBest = money > m_BestScore;
    if (newBest) {
        Registry::SetBestScore(money);
        Registry::Save();
        // From 900 to 1234 this is 34 + 10 = 44 more tiles. They are built without waiting for a
        // frame, because the target looked up below may be one of them.
        const int64_t more = CeilDiv(int64_t{money} - m_BestScore, 10) + kExtraTilesOnTop;
        AddAdditionalRenderers(static_cast<int32_t>(std::min(more, kMaxExtraTiles)));
    }
    m_TargetIndex = Lowered(TileIndexFor(money));
    m_MoneyCount = 0;
    m_PulseIndex = 0;

    engine::Transform* target = TileTransform(m_TargetIndex);
    engine::GameObject* moneyParent = m_MoneyParent.Get();
    if (!target || !moneyParent) {
        engine::Debug::LogError(Describe() + ": " +
                                (target ? "no money stack" : "no tile " + std::to_string(m_TargetIndex)) +
                                " to climb; the level ends without it");
    } else {
        float height = target->GetPosition().y;
        if (m_TargetIndex < BaseTileCount() && IsTitleTile(m_TargetIndex)) height -= kTitleTileDrop;
        WithAudio([](AudioManager& audio) { audio.PlayMoneyStackSound(); });
        // The tween may outlive this component, so its callbacks go through a checked reference.
        engine::Ref<EndAreaBehaviour> self(this);
        engine::Tweens::MoveY(moneyParent->GetTransform(), height, kClimbSeconds)
            .SetEase(engine::Ease::OutQuart)
            .OnUpdate([self] {
                if (EndAreaBehaviour* area = self.Get()) area->OnClimbUpdate();
            })
            .OnComplete([self, money, newBest] {
                if (EndAreaBehaviour* area = self.Get()) area->OnClimbComplete(money, newBest);
            });
    }

    // Waits whether or not the climb started, so a missing tile or money stack does not keep the
    // level from ending.
    co_await engine::Seconds{kResultSeconds};
    // A best score far enough above the reached tile is shown first, by the camera that
    // AddExtraTiles aimed at it; a closer or better result gets the thumbs-up sound.
    if (m_BestScoreIndex - m_TargetIndex >= kBestScoreViewDistance) {
        if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeCamera(kBestScoreCamera);
        co_await engine::Seconds{kBestScoreViewSeconds};
    } else {
        WithAudio([](AudioManager& audio) { audio.PlayThumbsUpSound(); });
    }
    if (PlayerBehaviour* runner = m_PLayer.Get())
        runner->EndGame();
    else
        engine::Debug::LogError("EndArea: the runner is gone before the level could end");
}

void EndAreaBehaviour::OnClimbUpdate() {
    engine::GameObject* moneyParent = m_MoneyParent.Get();
    if (!moneyParent) return;
    // The runner is carried up by copying the hand's position on every update of the tween.
    if (PlayerBehaviour* player = m_PLayer.Get())
        if (engine::GameObject* hand = m_HandPosition.Get())
            player->GetTransform().SetPosition(hand->GetTransform().GetPosition());

    const float height = moneyParent->GetTransform().GetPosition().y;
    if (m_MoneyPrefab) {
        // Catches up when one update rises several steps: at 3.5 steps with 1 bill placed, two
        // more are added.
        while (static_cast<int32_t>(std::floor(height / kBillStep)) > m_MoneyCount) {
            ++m_MoneyCount;
            engine::GameObject* bill = engine::Instantiate(*m_MoneyPrefab, moneyParent);
            // Each bill sits one step lower than the one before, so the stack grows downward from
            // the rising parent.
            bill->GetTransform().SetLocalPosition({0.0f, -kBillStep * float(m_MoneyCount) - kBillTop, 0.0f});
        }
    }

    if (m_PulseIndex >= m_TargetIndex) return;
    // Tiles pulse in index order once the stack is within kPulseReach below them. Several passed
    // in one update each get their pulse, and a missing tile ends the loop for this update.
    while (m_PulseIndex <= m_TargetIndex) {
        engine::Transform* tile = TileTransform(m_PulseIndex);
        if (!tile || height < tile->GetPosition().y - kPulseReach) break;
        VibrationManager::Instance()->HapticLevelEnd();
        PulseTile(m_PulseIndex);
        ++m_PulseIndex;
    }
}

void EndAreaBehaviour::OnClimbComplete(int32_t money, bool newBest) {
    WithAudio([](AudioManager& audio) { audio.StopMoneyStackSound(); });
    // Past this point only a new best counts, and tile 0 stays unmarked, as it does for the stored
    // best score.
    if (!newBest || m_TargetIndex <= 0) return;
    MarkBestScore(m_TargetIndex, money);
    PulseTile(m_TargetIndex);
    VibrationManager::Instance()->HapticLevelEnd();
}

}  // namespace game
