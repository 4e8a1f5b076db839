#pragma once
// How far the chest bar moves for one level: an immutable value made afresh on every query.
#include <utility>

#include "game/screens/ChestItem.h"

namespace game {

class ChestOpenStatus {
public:
    ChestOpenStatus(float previous, float target, game::ChestItem item)
        : m_PreviousPercentage(previous), m_TargetPercentage(target), m_ChestItem(std::move(item)) {}

    // 0..1, the bar before the level.
    float PreviousPercentage() const { return m_PreviousPercentage; }
    // 0..1, the bar after it; 1 means the chest is full and opens now.
    float TargetPercentage() const { return m_TargetPercentage; }
    // The chest look for that level.
    const game::ChestItem& ChestItem() const { return m_ChestItem; }

private:
    float m_PreviousPercentage;
    float m_TargetPercentage;
    game::ChestItem m_ChestItem;
};

}  // namespace game
