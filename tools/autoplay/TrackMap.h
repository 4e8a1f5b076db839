#pragma once
// What the bot reads of the track ahead: every door, machine, obstacle, void and thief of the level
// object as a region on the track with its effect, and the items still lying on it. Rebuilt when a
// new level object appears; thieves and loose items are refreshed on each read. Holds Refs only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tools/autoplay/ItemModel.h"

namespace game {
class FoodBehaviour;
class StealerHand;
class StealerPolice;
}  // namespace game

namespace autoplay {

// An item's half size on the track (x and z); every food kind has the same footprint. Items pulse
// to half again their size when the stack changes, so harm is kept further off.
constexpr float kItemHalf = 0.4f;
constexpr float kHarmHalf = 0.62f;
// The height items ride at: a moving obstacle only hurts where it reaches down to it.
constexpr float kItemTop = 0.32f;

struct Feature {
    EffectParams effect;
    // Where an item's centre plane meets the piece, in world x and z (the piece's own extent).
    float xMin = 0.0f, xMax = 0.0f, zMin = 0.0f, zMax = 0.0f;
    // A door: each item takes one door per half second.
    bool door = false;
    // A hand's tracking rule; its x is the hand's x when read.
    bool hand = false;
    bool rightSided = false;
    float clampX = 0.0f;
    float handX = 0.0f;
    float halfWidth = 0.0f;
    // Thieves take one item; gone once they have.
    bool spent = false;
    std::string name;
};

struct LooseItem {
    ItemState state;
    float x = 0.0f, z = 0.0f;
    engine::Ref<game::FoodBehaviour> item;
};

class TrackMap {
public:
    // Reads `level` afresh: its pieces sorted by zMin, the finish line's z and the loose items.
    void Read(engine::GameObject& level);
    // Thieves' positions and whether they are spent, and the loose items, as they are now.
    void Refresh();

    const std::vector<Feature>& Features() const { return m_Features; }
    // Voids, long along the track, kept apart from the short pieces.
    const std::vector<Feature>& Voids() const { return m_Voids; }
    const std::vector<LooseItem>& Loose() const { return m_Loose; }
    // The finish line's z; beyond it nothing is planned.
    float FinishZ() const { return m_FinishZ; }
    bool HasLevel() const { return m_Level.Get() != nullptr; }
    const engine::GameObject* Level() const { return m_Level.Get(); }
    const TierPrices& Prices() const { return m_Prices; }

private:
    void ReadDoors(engine::GameObject& level);
    void ReadMachines(engine::GameObject& level);
    void ReadObstacles(engine::GameObject& level);
    void ReadThieves(engine::GameObject& level);
    void ReadLoose(engine::GameObject& level);

    engine::Ref<engine::GameObject> m_Level;
    std::vector<Feature> m_Features;
    std::vector<Feature> m_Voids;
    std::vector<LooseItem> m_Loose;
    struct Thief {
        size_t feature = 0;
        engine::Ref<game::StealerHand> hand;
        engine::Ref<game::StealerPolice> police;
    };
    std::vector<Thief> m_Thieves;
    float m_FinishZ = 1e9f;
    TierPrices m_Prices;
};

}  // namespace autoplay
