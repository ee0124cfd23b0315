/*
 * Checks that handlers are called in the order they were added, and that the list may change while
 * the event is being raised.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

using testing::ElementsAre;

namespace {

TEST(EventTest, HandlersRunInOrderAndCanBeRemoved) {
    engine::Event<int> event;
    std::vector<std::pair<char, int>> seen;
    event.Add([&](int v) { seen.emplace_back('a', v); });
    const auto b = event.Add([&](int v) { seen.emplace_back('b', v); });
    event.Invoke(1);
    event.Remove(b);
    event.Invoke(2);
    EXPECT_THAT(seen, ElementsAre(std::pair('a', 1), std::pair('b', 1), std::pair('a', 2)));
}

TEST(EventTest, HandlersMayAddAndRemoveWhileRaised) {
    engine::Event<> event;
    std::vector<std::string> seen;
    // Declared ahead of Add and captured by reference, because the handler needs its own key and
    // Add returns it only afterwards.
    engine::Event<>::Key self = 0;
    self = event.Add([&] {
        seen.push_back("once");
        event.Remove(self);
        for (int i = 0; i < 100; ++i) event.Add([&] { seen.push_back("later"); });  // forces growth
    });
    event.Invoke();
    EXPECT_THAT(seen, ElementsAre("once")) << "handlers added while raising wait for the next raise";
    seen.clear();
    event.Invoke();
    // The first handler removed itself, which leaves the 100 it added.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(event.handlerCount(), 100);
}

}  // namespace
