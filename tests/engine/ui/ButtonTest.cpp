/*
 * Checks when a button accepts a click and which state it shows, then how a listener list copes
 * with listeners that change it while it is being called. The button tests share a fixture holding
 * one Button on a fresh GameObject and drive it directly, with no event system between. The list
 * test writes each call down as a name plus its argument, so both the order and the passed value
 * are checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ListenerList.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ButtonTest : public testing_support::EngineTest {
protected:
    Button* button = GameObject::Create("Play")->AddComponent<Button>();
};

TEST_F(ButtonTest, ClickRaisesListenersOnlyWhenInteractableActiveAndEnabled) {
    int clicks = 0;
    const auto id = button->OnClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(button->GetState(), Button::State::Disabled);
    button->SetInteractable(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    button->GetGameObject().SetActive(false);
    EXPECT_FALSE(button->Click());
    button->GetGameObject().SetActive(true);
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(button->OnClick.RemoveListener(id));
    EXPECT_FALSE(button->OnClick.RemoveListener(id));
    EXPECT_TRUE(button->Click()) << "a click with no listener still counts";
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressStateFollowsThePointerAndClearsOnDisable) {
    PointerEventData data;
    button->OnPointerDown(data);
    EXPECT_EQ(button->GetState(), Button::State::Pressed);
    button->OnPointerUp(data);
    EXPECT_EQ(button->GetState(), Button::State::Normal);
    // No pointer up comes between disabling and enabling, so the press must be dropped along the
    // way or the button would come back as Pressed.
    button->OnPointerDown(data);
    button->SetEnabled(false);
    button->SetEnabled(true);
    EXPECT_EQ(button->GetState(), Button::State::Normal);
}

TEST(ListenerListTest, ListenersChangedMidInvokeTakeEffectSafely) {
    ListenerList<int> list;
    std::vector<std::string> calls;
    ListenerList<int>::Id selfId = 0, laterId = 0;
    // selfId is captured by reference because it is assigned only once AddListener returns; a copy
    // would stay 0.
    selfId = list.AddListener([&](int v) {
        calls.push_back("self" + std::to_string(v));
        list.RemoveListener(selfId);
        list.AddListener([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    list.AddListener([&](int v) {
        calls.push_back("second" + std::to_string(v));
        list.RemoveListener(laterId);
    });
    laterId = list.AddListener([&](int v) { calls.push_back("later" + std::to_string(v)); });

    // Pass 1: self removes itself and adds a listener, and second removes later before its turn.
    // So later never runs, and the added listener waits for pass 2.
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "second1"}));
    calls.clear();
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second2", "added2"}));
    EXPECT_EQ(list.GetListenerCount(), 2u);

    // Added last, so second and added still run in pass 3 before the list is emptied; pass 4
    // records nothing.
    list.AddListener([&](int) { list.RemoveAllListeners(); });
    calls.clear();
    list.Invoke(3);
    EXPECT_EQ(list.GetListenerCount(), 0u);
    list.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"second3", "added3"}));
    EXPECT_EQ(list.AddListener(nullptr), 0u);
}

}  // namespace
