/*
 * Checks Signal with listeners added by id as well as through a Connection. The cases change the
 * list during a raise, raise from inside a listener, drop the signal before its handle, and let a
 * listener throw, then compare what was heard and how many listeners are left.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Signal.h"

using engine::Connection;
using engine::Signal;

TEST(SignalTest, ListenersHearInOrderAndChangesMidRaiseApplyFromTheNextRaise) {
    Signal<int> signal;
    std::vector<std::string> heard;
    // Declared ahead of the first listener, which captures it by reference, because the id is
    // known only after the later Add.
    Signal<int>::ListenerId second = 0;
    signal.Add([&](int v) {
        heard.push_back("a" + std::to_string(v));
        signal.Remove(second);  // removes a later listener mid-raise
        signal.Add([&](int w) { heard.push_back("late" + std::to_string(w)); });
    });
    second = signal.Add([&](int v) { heard.push_back("b" + std::to_string(v)); });
    Signal<int>::ListenerId self = 0;
    self = signal.Add([&](int v) {
        heard.push_back("c" + std::to_string(v));
        signal.Remove(self);  // removes itself
    });
    signal.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "c1"}));
    heard.clear();
    signal.Raise(2);
    // The listener added during raise 2 stays silent until a further raise, so late2 appears once,
    // from the one added in raise 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "late2"}));
}

TEST(SignalTest, ListenerRaisingAnotherSignalAndNestedRaise) {
    Signal<> outer, inner;
    int innerHeard = 0, outerHeard = 0;
    inner.Add([&] { ++innerHeard; });
    outer.Add([&] {
        ++outerHeard;
        inner.Raise();
        // The condition stops the recursion at depth two: the nested call makes the count 2 and
        // raises inner again, which gives 2 for both counters.
        if (outerHeard == 1) outer.Raise();  // re-entrant raise of itself
    });
    outer.Raise();
    EXPECT_EQ(outerHeard, 2);
    EXPECT_EQ(innerHeard, 2);
}

TEST(SignalTest, ConnectionUnsubscribesAndOutlivingTheSignalIsSafe) {
    auto signal = std::make_unique<Signal<>>();
    int n = 0;
    {
        Connection c = signal->Connect([&] { ++n; });
        signal->Raise();
        EXPECT_EQ(signal->Count(), 1u);
    }
    signal->Raise();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(signal->Count(), 0u);
    Connection late = signal->Connect([&] { ++n; });
    signal.reset();
    late.Disconnect();  // the signal is gone: nothing to do, no crash
    EXPECT_FALSE(late.IsConnected());
}

TEST(SignalTest, AThrowingListenerLeavesTheSignalUsable) {
    Signal<> signal;
    int heard = 0;
    Signal<>::ListenerId thrower = signal.Add([] { throw std::runtime_error("boom"); });
    Signal<>::ListenerId other = signal.Add([&] { ++heard; });
    EXPECT_THROW(signal.Raise(), std::runtime_error);
    signal.Remove(thrower);  // not mid-raise any more: removed at once
    signal.Remove(other);
    EXPECT_EQ(signal.Count(), 0u);
    signal.Add([&] { ++heard; });
    signal.Raise();
    // Only the new listener counted, so the exception had also kept the listener after the thrower
    // from being reached.
    EXPECT_EQ(heard, 1);
}
