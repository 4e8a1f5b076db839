// The follow step of a stacking kind places the whole chain behind it: each item goes after the
// one before by its own spacing and lerp, in stack order, and the chain ends at an item that is
// at the end, gone, or of a kind that leads no one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/runner/food/FoodKindFixture.h"

using food_testing::FoodKindTest;
using game::DonutBehaviour;
using game::FoodBehaviour;
using game::FoodKindBehaviour;
using game::HamburgerBehaviour;
using game::HotDogBehaviour;

namespace {

class FoodFollowChainTest : public FoodKindTest {
protected:
    // Loose, far apart so nothing touches: a hamburger, a hot dog, a donut, a plain item and one
    // more hamburger, linked in that order.
    void MakeChain() {
        items.push_back(Loose<HamburgerBehaviour>({0.5f, 0.0f, 100.0f}));
        items.push_back(Loose<HotDogBehaviour>({-1.25f, 0.0f, 200.0f}));
        items.push_back(Loose<DonutBehaviour>({2.0f, 0.0f, 300.0f}));
        items.push_back(MakeItem({-0.75f, 0.0f, 400.0f}));
        items.push_back(Loose<HamburgerBehaviour>({1.0f, 0.0f, 500.0f}));
        const float offsets[] = {2.0f, 1.0f, 3.0f, 0.5f, 1.5f};
        const float lerps[] = {0.5f, 0.25f, 0.6f, 0.75f, 0.5f};
        for (size_t i = 0; i < items.size(); ++i) {
            items[i]->m_Offset = offsets[i];
            items[i]->m_Lerp = lerps[i];
            if (i + 1 < items.size()) items[i]->m_Next = items[i + 1];
        }
    }
    static bool LeadsOthers(FoodBehaviour& item) {
        return dynamic_cast<FoodKindBehaviour*>(&item) != nullptr;
    }
    void DestroyChain() {
        for (FoodBehaviour* item : items) engine::Destroy(item->GetGameObject());
        Frames(1);
        items.clear();
    }

    std::vector<FoodBehaviour*> items;
};

TEST_F(FoodFollowChainTest, EachItemFollowsTheOneBeforeInOrderUntilTheChainEnds) {
    struct Case {
        const char* what;
        size_t atEnd;  // index of an item at the end, or none
        size_t gone;   // index of a destroyed item, or none
    };
    constexpr size_t kNone = 99;
    const Case cases[] = {
        {"the whole chain up to the plain item", kNone, kNone},
        {"the donut is at the end", 2, kNone},
        {"the head is at the end", 0, kNone},
        {"the hot dog is gone", kNone, 1},
        {"the plain item is gone", kNone, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeChain();
        if (c.atEnd != kNone) items[c.atEnd]->m_AtEnd = true;
        if (c.gone != kNone) {
            engine::Destroy(items[c.gone]->GetGameObject());
            Frames(1);
        }
        std::vector<glm::vec3> before;
        std::vector<uint64_t> stamps;
        for (size_t i = 0; i < items.size(); ++i) {
            before.push_back(i == c.gone ? glm::vec3(0.0f) : items[i]->GetTransform().GetPosition());
            stamps.push_back(i == c.gone ? 0 : items[i]->GetTransform().GetWorldChangeStamp());
        }

        const glm::vec3 lead(0.25f, 1.0f, 10.0f);
        items[0]->UpdatePosition(lead, true, 0.0f);

        // What placing one item after another gives: half of both spacings ahead on z, the lerp
        // toward the one before on x (all the way for the head), on the track or just above.
        glm::vec3 follow = lead;
        bool head = true;
        float spacing = 0.0f;
        size_t placed = 0;
        for (size_t i = 0; i < items.size() && i != c.gone && i != c.atEnd; ++i) {
            FoodBehaviour& item = *items[i];
            const bool leads = LeadsOthers(item);
            const float z = leads ? follow.z + (item.m_Offset + spacing) * 0.5f : follow.z;
            const glm::vec3 expected(glm::mix(before[i].x, follow.x, head ? 1.0f : item.m_Lerp),
                                     head ? 0.015f : 0.0f, z);
            const glm::vec3 got = item.GetTransform().GetPosition();
            EXPECT_EQ(got.x, expected.x) << "item " << i;
            EXPECT_EQ(got.y, expected.y) << "item " << i;
            EXPECT_EQ(got.z, expected.z) << "item " << i;
            EXPECT_EQ(item.m_MaxZ, z) << "item " << i;
            // Written in stack order.
            if (i > 0) {
                EXPECT_GT(item.GetTransform().GetWorldChangeStamp(),
                          items[i - 1]->GetTransform().GetWorldChangeStamp());
            }
            ++placed;
            if (!leads) break;
            follow = got;
            head = false;
            spacing = item.m_Offset;
        }
        for (size_t i = placed; i < items.size(); ++i) {
            if (i == c.gone) continue;
            EXPECT_EQ(items[i]->GetTransform().GetPosition(), before[i]) << "item " << i << " stays";
            EXPECT_EQ(items[i]->GetTransform().GetWorldChangeStamp(), stamps[i]) << "item " << i;
        }

        // The destroyed one is no longer ours to touch.
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(std::min(c.gone, items.size())),
                    items.begin() + static_cast<std::ptrdiff_t>(std::min(c.gone + 1, items.size())));
        DestroyChain();
    }
}

}  // namespace
