#pragma once
// On the root of every level built from a level file. A level made while the one it replaces is
// still waiting for its end-of-frame destruction (a level changed between frames) keeps its
// trigger volumes asleep until its own first frame, so the two levels' pieces never meet: an item
// of the old level would otherwise land in the new level's end boxes or reach its finish line.
// Owns nothing; holds Refs to the volumes it put to sleep.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TriggerVolume;
}

namespace content {

class LevelHandover : public engine::Component {
public:
    // The volumes kept asleep, until Start wakes them.
    size_t Sleeping() const { return m_Sleeping.size(); }

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<engine::Ref<engine::TriggerVolume>> m_Sleeping;
};

}  // namespace content
