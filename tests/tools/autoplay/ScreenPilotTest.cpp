// The pilot's one walk for a screen's wanted buttons against a search per name in turn: the same
// button, under the same name, whichever objects are off, share names, or hold a button that does
// not take taps.
#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"
#include "tools/autoplay/ScreenPilot.h"

namespace autoplay {
namespace {

class ScreenPilotTest : public testing_support::EngineTest {};

// The plain way: each name searched in turn, the first whose object's button takes taps wins.
engine::Button* SearchInTurn(engine::GameObject& scope, std::span<const std::string_view> names,
                             size_t& index) {
    for (size_t i = 0; i < names.size(); ++i) {
        engine::GameObject* o = scope.FindActiveInChildren(names[i]);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsInteractable() && button->IsEnabled()) {
            index = i;
            return button;
        }
    }
    return nullptr;
}

TEST_F(ScreenPilotTest, OneWalkFindsTheButtonASearchPerNameFinds) {
    constexpr std::string_view kNames[] = {"Next", "Open", "Lose", "Get", "Tap", "Label"};
    std::mt19937 random(424242);
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        std::vector<engine::GameObject*> objects{screen};
        const size_t count = 1 + pick(30);
        for (size_t i = 0; i < count; ++i) {
            engine::GameObject* o = engine::GameObject::Create(std::string(kNames[pick(std::size(kNames))]),
                                                               objects[pick(objects.size())]);
            objects.push_back(o);
            if (pick(3) != 0) {
                auto* button = o->AddComponent<engine::Button>();
                if (pick(4) == 0) button->SetInteractable(false);
                if (pick(6) == 0) button->SetEnabled(false);
            }
            if (pick(5) == 0) o->SetActive(false);
        }
        if (pick(20) == 0) screen->SetActive(false);
        // Lists as the screens have them, and some with a name twice or more names than one walk holds.
        std::vector<std::string_view> names;
        const size_t wanted = 2 + pick(10);
        for (size_t i = 0; i < wanted; ++i) names.push_back(kNames[pick(std::size(kNames))]);

        size_t walked = 99, inTurn = 99;
        engine::Button* a = ScreenPilot::FindFirst(*screen, names, walked);
        engine::Button* b = SearchInTurn(*screen, names, inTurn);
        ASSERT_EQ(a, b) << "round " << round;
        if (b) {
            EXPECT_EQ(walked, inTurn) << "round " << round;
            ++found;
        }
        engine::DestroyImmediate(screen);
    }
    // Both outcomes came up often.
    EXPECT_GT(found, 50);
    EXPECT_LT(found, 280);
}

}  // namespace
}  // namespace autoplay
