/*
 * Checks how an event's handler list behaves when handlers are removed, and when they change the
 * list during a raise. A handler comes off by the handle that Add returned, or by naming the same
 * object and member function again. A raise works on the list as it stood at its start.
 */
#include <gtest/gtest.h>

#include "engine/event/Event.h"

using engine::Event;

namespace {

struct Listener {
    int hits = 0;
    void OnHit(int v) { hits += v; }
};

TEST(EventTest, RemoveByHandleAndByMemberIdentity) {
    Event<int> ev;
    Listener a, b;
    ev.Add(&a, &Listener::OnHit);
    ev.Add(&b, &Listener::OnHit);
    int lambdaHits = 0;
    auto h = ev.Add([&](int v) { lambdaHits += v; });
    ev.Invoke(2);
    EXPECT_EQ(a.hits + b.hits + lambdaHits, 6);
    EXPECT_TRUE(ev.Remove(&a, &Listener::OnHit));
    EXPECT_FALSE(ev.Remove(&a, &Listener::OnHit));
    EXPECT_TRUE(ev.Remove(h));
    ev.Invoke(1);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(b.hits, 3);
    EXPECT_EQ(lambdaHits, 2);
}

TEST(EventTest, HandlersChangingTheListDuringARaiseSeeTheSnapshot) {
    Event<> ev;
    std::vector<std::string> order;
    // Declared before the first lambda, which captures it by reference and so sees the handle
    // assigned later.
    engine::EventHandle second = 0;
    ev.Add([&] {
        order.push_back("first");
        ev.Remove(second);                              // still runs in this raise
        ev.Add([&] { order.push_back("added"); });      // runs from the next raise
    });
    second = ev.Add([&] { order.push_back("second"); });
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
