#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

namespace {

class ObjectTableTest : public testing_support::EngineTest {};

struct MadeObject {
    engine::GameObject* object;
    engine::Ref<engine::GameObject> ref;
    bool alive;
};

// Objects made and destroyed in a random order, so freed slots are taken again in every pattern:
// a handle finds its own object while it lives and nothing afterwards, and no id comes back.
TEST_F(ObjectTableTest, HandlesFindTheirObjectWhileItLivesAndIdsNeverComeBack) {
    std::mt19937 random(20261224);
    std::vector<MadeObject> made;
    std::vector<size_t> living;  // indices into `made`
    std::set<uint64_t> ids;
    const size_t before = engine::ObjectTable::LiveCount();
    auto checkAll = [&] {
        for (const MadeObject& m : made) {
            if (m.alive) {
                ASSERT_EQ(m.ref.Get(), m.object);
            } else {
                ASSERT_FALSE(m.ref);
            }
        }
        ASSERT_EQ(engine::ObjectTable::LiveCount(), before + living.size());
    };
    for (int step = 0; step < 2000; ++step) {
        // Bursts of either kind, as a level change frees and makes thousands at once.
        const bool makingBurst = (step / 150) % 2 == 0;
        const bool make = living.empty() || (makingBurst ? random() % 4 != 0 : random() % 4 == 0);
        if (make) {
            engine::GameObject* o = engine::GameObject::Create("o");
            ASSERT_TRUE(ids.insert(o->GetInstanceId()).second) << "id issued twice at step " << step;
            living.push_back(made.size());
            made.push_back({o, engine::Ref<engine::GameObject>(o), true});
        } else {
            const size_t pick = random() % living.size();
            MadeObject& m = made[living[pick]];
            engine::DestroyImmediate(m.object);
            m.alive = false;
            living[pick] = living.back();
            living.pop_back();
        }
        if (step % 97 == 0) checkAll();
    }
    checkAll();
}

}  // namespace
