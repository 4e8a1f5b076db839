#pragma once
// The end area of a level: a tower of numbered tiles that a stack of money bills climbs to the
// level's earnings, with the best score marked. A component of the level object, created and
// destroyed with it; the extra tiles and bills it makes are children of the level's objects too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/deferred/Routine.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Text;
class Transform;
class TriggerVolume;
}  // namespace engine

namespace game {

class PlayerBehaviour;

class EndAreaBehaviour : public engine::Component {
public:
    // Tile materials of one group of nine tiles: 0 and 1 alternate, 2 is the title tile's.
    struct Theme {
        std::vector<std::shared_ptr<engine::Material>> m_Materials;
    };

    // Set in the editor.
    std::vector<engine::Ref<engine::MeshRenderer>> m_MeshRenderers;  // base tiles, bottom to top
    std::vector<engine::Ref<engine::Text>> m_Texts;                  // one per base tile, its child
    std::vector<std::string> m_Titles;
    std::vector<Theme> m_Themes;
    std::shared_ptr<engine::Material> m_HighScoreMaterial;
    engine::Ref<engine::GameObject> m_MoneyParent;
    engine::TemplatePtr m_MoneyPrefab;
    engine::Ref<engine::GameObject> m_HandPosition;
    engine::TemplatePtr m_EndTilePrefab;  // its first child holds its label
    // 0 without the restaurant, 1 with it.
    std::vector<engine::Ref<engine::GameObject>> m_Areas;

    static constexpr float kTileStep = 0.3f;
    static constexpr float kFirstExtraTileRise = 0.45f;
    static constexpr int32_t kFirstExtraTileValue = 810;
    static constexpr int32_t kTilesPerGroup = 9;
    static constexpr float kEnterDelay = 1.05f;
    static constexpr float kClimbSeconds = 2.0f;
    static constexpr float kResultSeconds = 2.5f;
    static constexpr float kBestScoreViewSeconds = 1.25f;
    static constexpr float kTitleTileDrop = 0.175f;
    static constexpr float kBillStep = 0.1f;
    static constexpr int32_t kBestScoreCamera = 3;
    // The best-score view is shown when the result stops this many tiles below it, or more.
    static constexpr int32_t kBestScoreViewDistance = 4;
    static constexpr const char* kHighScoreText = "HIGH SCORE";

    // The value of base tile i: 0, 10, ..., 80, 100, 110, ... (every ninth tile is a title).
    static int32_t TileValue(int32_t i);
    static bool IsTitleTile(int32_t i) { return i % kTilesPerGroup == kTilesPerGroup - 1; }

    // Labels and colours the base tiles by the tile rule. A content step: run when built.
    void Arrange();
    // The tile an amount reaches (before the lowering of indices past the first extra tile).
    int32_t TileIndexFor(int32_t amount) const;
    // Base tiles, then the extra tiles in the order made; null past the last one.
    engine::MeshRenderer* TileRenderer(int32_t index) const;
    int32_t BaseTileCount() const { return static_cast<int32_t>(m_MeshRenderers.size()); }

    const std::vector<engine::Ref<engine::MeshRenderer>>& AdditionalTileRenderers() const {
        return m_AdditionalTileRenderers;
    }
    bool StoreIsOpen() const { return m_StoreIsOpen; }
    bool Ended() const { return m_Ended; }
    int32_t BestScore() const { return m_BestScore; }
    int32_t BestScoreIndex() const { return m_BestScoreIndex; }
    // The tile the money climbs to, once the climb has begun; -1 before.
    int32_t TargetIndex() const { return m_TargetIndex; }
    int32_t BillCount() const { return m_MoneyCount; }

protected:
    void Start() override;
    void OnTriggerEnter(engine::TriggerVolume& other) override;

private:
    int32_t GetBestScoreIndex() const;
    // An index of n + 1 or more is lowered by one: the extra tiles start a step late.
    int32_t Lowered(int32_t index) const;
    engine::Routine AddExtraTiles(int32_t count);
    void AddAdditionalRenderers(int32_t count);
    // One extra tile at the given place in the extra tiles, with material `materialIndex`.
    void AddExtraTile(int32_t place, int32_t materialIndex, int32_t label);
    engine::Routine LevelEndCoroutine(float delay);
    void OnClimbUpdate();
    void OnClimbComplete(int32_t money, bool newBest);
    void MarkBestScore(int32_t index, int32_t amount);
    void PulseTile(int32_t index);
    engine::Transform* TileTransform(int32_t index) const;
    const Theme* ThemeOf(int32_t group) const;
    // "EndArea 'name'", for error lines.
    std::string Describe() const;

    std::vector<engine::Ref<engine::MeshRenderer>> m_AdditionalTileRenderers;
    bool m_StoreIsOpen = false;
    bool m_Ended = false;
    engine::Ref<PlayerBehaviour> m_PLayer;
    int32_t m_BestScore = 0;
    int32_t m_BestScoreIndex = 0;
    int32_t m_TargetIndex = -1;
    int32_t m_MoneyCount = 0;
    int32_t m_PulseIndex = 0;
};

}  // namespace game
