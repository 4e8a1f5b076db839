/*
 * Checks how the game's shared events deliver to their listeners: order of calls, payload copies,
 * removal and raising from inside a listener, and what remains after an engine goes away. Events
 * are reached through static accessors that return the same object each time, so listeners added
 * anywhere share one list per event. Most tests record calls in a vector of strings and compare
 * the whole sequence, because order is part of the behaviour being checked. The last test creates
 * its own engines to cover the reset between them.
 */
#include "game/core/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

class EventManagerTest : public testing_support::EngineTest {};

// Listens while enabled, as every gameplay listener does.
class LevelEndListener : public engine::Component {
public:
    // Keeps a reference to the caller's vector, so the vector must outlive every raise this
    // component can still hear.
    LevelEndListener(Strings& heard, std::string name) : m_Heard(heard), m_Name(std::move(name)) {}

protected:
    // Each enabling makes a new connection, which joins the end of the event's list. That is why
    // switching an object off and on changes its place in the order.
    void OnEnable() override {
        m_Connection = EventManager::LevelEndReached().Connect([this] { m_Heard.push_back(m_Name); });
    }
    void OnDisable() override { m_Connection.Disconnect(); }

private:
    Strings& m_Heard;
    std::string m_Name;
    engine::Connection m_Connection;
};

TEST_F(EventManagerTest, EveryEventIsOneLastingObject) {
    std::vector<const void*> events = {
        &EventManager::LevelLoadedEvent(),       &EventManager::FoodCollectedEvent(),
        &EventManager::FoodDiedEvent(),          &EventManager::FoodSoldEvent(),
        &EventManager::MoneyAddedEvent(),        &EventManager::LevelEndReached(),
        &EventManager::FoodReachedEnd(),         &EventManager::FoodStolenEvent(),
        &EventManager::ServeButtonReadyEvent(),  &EventManager::ServeButtonPressedEvent(),
        &EventManager::TotalMoneyUpdatedEvent(), &EventManager::CustomerUpgradedEvent(),
        &EventManager::ItemEquippedEvent(),
    };
    // Compares each pair once, 78 pairs for 13 events, so two accessors that returned the same
    // object by mistake would be caught.
    for (size_t i = 0; i < events.size(); ++i)
        for (size_t j = i + 1; j < events.size(); ++j) EXPECT_NE(events[i], events[j]) << i << " " << j;
    EXPECT_EQ(&EventManager::FoodReachedEnd(), &EventManager::FoodReachedEnd());

    // Nobody listening: raising is harmless.
    EventManager::LevelEndReached().Raise();
    EventManager::FoodDiedEvent().Raise(FoodData{});
    EventManager::ServeButtonReadyEvent().Raise(CustomerRefs{});
}

TEST_F(EventManagerTest, ListenersRunInOrderOfAddingEachWithItsOwnCopy) {
    Strings heard;
    auto& died = EventManager::FoodDiedEvent();
    // The payload arrives by value. The first listener sets its index to 99 and clears the flag,
    // yet the second still sees 3 and the flag set.
    died.Add([&](FoodData data) {
        heard.push_back("first " + std::to_string(data.Index));
        data.Index = 99;
        data.ShouldSetBack = false;
    });
    died.Add([&](FoodData data) {
        heard.push_back("second " + std::to_string(data.Index) + (data.ShouldSetBack ? " back" : ""));
    });
    died.Raise(FoodData{{}, 3, false, true});
    EXPECT_EQ(heard, (Strings{"first 3", "second 3 back"}));
    // Food sold shares the kind but not the listeners.
    EventManager::FoodReachedEnd().Raise(FoodData{});
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EventManagerTest, RemovingDuringARaise) {
    Strings heard;
    auto& pressed = EventManager::ServeButtonPressedEvent();
    // Declared before the listeners because the lambdas capture the ids by reference: each id is
    // filled in by `Add` and read only once the event is raised.
    engine::Signal<>::ListenerId self = 0, later = 0;
    self = pressed.Add([&] {
        heard.push_back("self");
        pressed.Remove(self);
    });
    pressed.Add([&] {
        heard.push_back("remover");
        pressed.Remove(later);
    });
    later = pressed.Add([&] { heard.push_back("later"); });

    // In the first raise `self` runs and removes itself, then `remover` still gets its turn and
    // removes `later` before that one is reached. The second raise finds only `remover`, so
    // `later` is never heard.
    pressed.Raise();
    pressed.Raise();
    EXPECT_EQ(heard, (Strings{"self", "remover", "remover"}));
    EXPECT_FALSE(pressed.Remove(later));  // not present any more: nothing happens
    EXPECT_EQ(pressed.Count(), 1u);
}

TEST_F(EventManagerTest, ANestedRaiseCompletesBeforeTheOuterGoesOn) {
    Strings heard;
    // Limits the nesting to one level: only the first call sees 0 and raises again. Without it the
    // listener would keep raising its own event without end.
    int depth = 0;
    EventManager::FoodDiedEvent().Add([&](FoodData data) {
        heard.push_back("runner died " + std::to_string(data.Index));
        // A second item dies while the runner handles the first.
        if (depth++ == 0) EventManager::FoodDiedEvent().Raise(FoodData{{}, 2, false, false});
        EventManager::MoneyAddedEvent().Raise(MoneyAddedData{-10, {}, false});
    });
    EventManager::FoodDiedEvent().Add(
        [&](FoodData data) { heard.push_back("item died " + std::to_string(data.Index)); });
    EventManager::MoneyAddedEvent().Add(
        [&](MoneyAddedData data) { heard.push_back("money " + std::to_string(data.Money)); });

    EventManager::FoodDiedEvent().Raise(FoodData{{}, 1, false, false});
    // Item 2 is handled completely, by both death listeners and the money listener, while the
    // first listener is still busy with item 1. Only then does item 1 produce its own money entry
    // and reach the second death listener.
    EXPECT_EQ(heard, (Strings{"runner died 1", "runner died 2", "money -10", "item died 2", "money -10",
                              "item died 1"}));
}

TEST_F(EventManagerTest, AReEnabledListenerMovesToTheEnd) {
    Strings heard;
    engine::GameObject* objects[3];
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        objects[i] = engine::GameObject::Create(names[i]);
        objects[i]->AddComponent<LevelEndListener>(heard, names[i]);
    }
    EventManager::LevelEndReached().Raise();
    EXPECT_EQ(heard, (Strings{"a", "b", "c"}));

    heard.clear();
    objects[0]->SetActive(false);
    EventManager::LevelEndReached().Raise();
    EXPECT_EQ(heard, (Strings{"b", "c"}));

    heard.clear();
    objects[0]->SetActive(true);
    EventManager::LevelEndReached().Raise();
    EXPECT_EQ(heard, (Strings{"b", "c", "a"}));

    // A destroyed listener is disabled first and is heard no more.
    heard.clear();
    engine::Destroy(objects[1]);
    Frames(1);
    EventManager::LevelEndReached().Raise();
    EXPECT_EQ(heard, (Strings{"c", "a"}));
    // The count shows that the destroyed listener was really taken off the list, not merely
    // skipped during the raise.
    EXPECT_EQ(EventManager::LevelEndReached().Count(), 2u);
}

TEST_F(EventManagerTest, KeptPayloadsFindOutTheirObjectIsGone) {
    auto* thief = engine::GameObject::Create("Thief");
    auto* hand = engine::TriggerVolume::AddBox(*thief, {0, 0, 0}, {1, 1, 1});
    auto* origin = engine::GameObject::Create("Origin");

    // These copies outlive the raise, as a listener that stores its payload would keep them. Their
    // object references must turn false once the object is destroyed, so that holders can test
    // them before use.
    FoodStolenData keptStolen;
    MoneyAddedData keptMoney;
    EventManager::FoodStolenEvent().Add([&](FoodStolenData data) { keptStolen = data; });
    EventManager::MoneyAddedEvent().Add([&](MoneyAddedData data) { keptMoney = data; });
    EventManager::FoodStolenEvent().Raise(FoodStolenData{{}, hand});
    EventManager::MoneyAddedEvent().Raise(MoneyAddedData{5, origin, true});
    EXPECT_TRUE(keptStolen.Trigger == hand);
    EXPECT_TRUE(keptMoney.Origin == origin);
    EXPECT_FALSE(keptStolen.PizzaBehaviour);

    engine::Destroy(thief);
    engine::Destroy(origin);
    Frames(1);
    EXPECT_FALSE(keptStolen.Trigger);
    EXPECT_FALSE(keptMoney.Origin);
}

// Each test's engine resets every static when it starts and when it goes.
TEST(EventManagerResetTest, ResetDropsEveryListenerButKeepsTheEvents) {
    int heard = 0;
    const void* levelEnd = nullptr;
    // Declared outside the block so that it outlives the first engine and the listener it refers
    // to.
    engine::Connection kept;
    {
        // Lives only until the end of the block. It has to be gone before `second` is created, so
        // the two engines never exist at once.
        engine::Engine first;
        levelEnd = &EventManager::LevelEndReached();
        EventManager::LevelEndReached().Add([&] { ++heard; });
        EventManager::ItemEquippedEvent().Add([&] { ++heard; });
        kept = EventManager::TotalMoneyUpdatedEvent().Connect([&] { ++heard; });
        EventManager::ServeButtonReadyEvent().Add([&](const CustomerRefs&) { ++heard; });
    }
    engine::Engine second;
    EXPECT_EQ(&EventManager::LevelEndReached(), levelEnd);
    EventManager::LevelEndReached().Raise();
    EventManager::ItemEquippedEvent().Raise();
    EventManager::TotalMoneyUpdatedEvent().Raise();
    EventManager::ServeButtonReadyEvent().Raise(CustomerRefs{});
    EXPECT_EQ(heard, 0);
    kept.Disconnect();  // its listener is already gone: harmless

    // The events still work after a reset: a newly added listener is heard exactly once, with no
    // old one counting alongside it.
    EventManager::TotalMoneyUpdatedEvent().Add([&] { ++heard; });
    EventManager::TotalMoneyUpdatedEvent().Raise();
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace game
