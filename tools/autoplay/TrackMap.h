#pragma once
// What the bot reads of the track ahead: every door, machine, obstacle, void and thief of the level
// object as a region on the track with its effect, and the items still lying on it. Rebuilt when a
// new level object appears; thieves and loose items are refreshed on each read, the loose items
// from the level's own and those watched in the stack (only they can come to lie on the track
// later). Holds Refs only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tools/autoplay/ItemModel.h"

namespace engine {
class TriggerVolume;
}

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
    // An item seen in the runner's stack: once dropped it lies on the track.
    void Watch(game::FoodBehaviour& food);
    // Whether Refresh would now list a loose item with its z in (after, upTo]; reads positions only
    // and leaves the map as it is.
    bool LooseWithin(float after, float upTo) const;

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
    // The level's components of every kind the map reads, gathered in one walk.
    struct Parts;
    // Each kind in the order GetComponentsInChildren lists it: depth first, this object first,
    // inactive objects (and all under them) left out but for the pizzas.
    static void Gather(const engine::GameObject& object, bool active, Parts& parts);
    void ReadDoors(const Parts& parts);
    void ReadMachines(engine::GameObject& level);
    void ReadObstacles(engine::GameObject& level, const Parts& parts);
    void ReadThieves(const Parts& parts);
    void ReadLoose(engine::GameObject& level);
    // Whether `food` lies loose on the track of `level`, and where.
    bool LiesLoose(const game::FoodBehaviour& food, const engine::GameObject& level, glm::vec3& at) const;
    // The level's trigger volumes with `tag` under `root` (the level or a part of it), in the
    // order a depth-first walk finds them.
    void VolumesTagged(const engine::GameObject& root, std::string_view tag,
                       std::vector<engine::TriggerVolume*>& out) const;

    engine::Ref<engine::GameObject> m_Level;
    // Read time only: every volume of the level, depth first.
    std::vector<engine::TriggerVolume*> m_Volumes;
    // Every item that may lie on the track, and by object slot the generation already in it.
    std::vector<engine::Ref<game::FoodBehaviour>> m_Foods;
    std::vector<uint32_t> m_Known;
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
