/*
 * Exercises a signal whose listeners come and go, including while it is emitting. The connection
 * returned by Connect owns the subscription: destroying or disconnecting it unsubscribes, and it
 * also notices when the signal itself has gone.
 */
#include "engine/platform/ServiceSignal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ServiceSignalTest, ListenersChangingTheListDuringAnEmit) {
    ServiceSignal<int> signal;
    std::vector<std::string> heard;
    ServiceConnection self, victim, added;
    self = signal.Connect([&](int v) {
        heard.push_back("self" + std::to_string(v));
        self.Disconnect();
    });
    // In the first emit this listener removes victim before its turn, so victim never hears
    // anything. The listener it adds waits for the next emit, and the check keeps the second emit
    // from adding another.
    auto remover = signal.Connect([&](int v) {
        heard.push_back("remover" + std::to_string(v));
        victim.Disconnect();
        if (!added.IsConnected())
            added = signal.Connect([&](int w) { heard.push_back("added" + std::to_string(w)); });
    });
    victim = signal.Connect([&](int v) { heard.push_back("victim" + std::to_string(v)); });

    signal.Emit(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"self1", "remover1"}));
    heard.clear();
    signal.Emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"remover2", "added2"}));
    EXPECT_EQ(signal.ListenerCount(), 2u);
}

TEST(ServiceSignalTest, ConnectionMayOutliveItsSignal) {
    ServiceConnection connection;
    {
        auto signal = std::make_unique<ServiceSignal<>>();
        connection = signal->Connect([] {});
        EXPECT_TRUE(connection.IsConnected());
    }
    EXPECT_FALSE(connection.IsConnected());
    connection.Disconnect();  // harmless
}

TEST(ServiceSignalTest, ScopedConnectionUnsubscribesOnDestruction) {
    ServiceSignal<> signal;
    int heard = 0;
    {
        auto connection = signal.Connect([&] { ++heard; });
        // The move hands over the subscription, so the listener is still called once here and is
        // removed when moved leaves the scope.
        ServiceConnection moved = std::move(connection);
        signal.Emit();
    }
    signal.Emit();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

}  // namespace
}  // namespace engine
