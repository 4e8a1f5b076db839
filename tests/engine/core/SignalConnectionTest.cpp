/*
 * Checks subscriptions held through a Connection, whose lifetime decides how long a listener hears
 * the signal. The cases change the listener list from inside a raise, let the handle outlive the
 * signal, and move the handle before it goes out of scope.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SignalConnectionTest, ListenersChangingTheListDuringAnEmit) {
    Signal<int> signal;
    std::vector<std::string> heard;
    Connection self, victim, added;
    self = signal.Connect([&](int v) {
        heard.push_back("self" + std::to_string(v));
        self.Disconnect();
    });
    auto remover = signal.Connect([&](int v) {
        heard.push_back("remover" + std::to_string(v));
        victim.Disconnect();
        // Without this test the second raise would connect again. The listener connected during
        // raise 1 is first heard in raise 2.
        if (!added.IsConnected())
            added = signal.Connect([&](int w) { heard.push_back("added" + std::to_string(w)); });
    });
    victim = signal.Connect([&](int v) { heard.push_back("victim" + std::to_string(v)); });

    signal.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"self1", "remover1"}));
    heard.clear();
    signal.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"remover2", "added2"}));
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(SignalConnectionTest, ConnectionMayOutliveItsSignal) {
    Connection connection;
    {
        auto signal = std::make_unique<Signal<>>();
        connection = signal->Connect([] {});
        EXPECT_TRUE(connection.IsConnected());
    }
    EXPECT_FALSE(connection.IsConnected());
    connection.Disconnect();  // harmless
}

TEST(SignalConnectionTest, ScopedConnectionUnsubscribesOnDestruction) {
    Signal<> signal;
    int heard = 0;
    {
        auto connection = signal.Connect([&] { ++heard; });
        // The subscription passes to the new handle, so the raise below is still heard, and
        // leaving the scope ends it.
        Connection moved = std::move(connection);
        signal.Raise();
    }
    signal.Raise();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(signal.Count(), 0u);
}

}  // namespace
}  // namespace engine
