// The debounced search text on fake time: typing restarts the wait, clearing applies at once, a flush
// applies the waiting text (and only that), listeners hear only real changes, and a query destroyed
// while waiting leaves no timer behind.
#include "src/components/entity_search/debounced_query.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using std::chrono::milliseconds;

struct Recorded {
    explicit Recorded(DebouncedQuery& query)
        : remove(query.addListener([this, &query] { heard.push_back(query.value()); })) {}
    ~Recorded() { remove(); }
    std::vector<std::string> heard;
    ui::Remover remove;
};

TEST(DebouncedQuery, AppliesATextAfterAPauseAndAnEmptyTextAtOnce) {
    ui::FakeClock clock;
    DebouncedQuery query;
    Recorded recorded(query);
    query.update("a");
    clock.advance(milliseconds(200));
    query.update("ab");  // typing again restarts the wait
    clock.advance(milliseconds(200));
    EXPECT_EQ(query.value(), "");
    clock.advance(milliseconds(50));
    EXPECT_EQ(query.value(), "ab");
    query.update("ab");  // unchanged: nothing waits
    EXPECT_FALSE(query.pending());
    query.update("abc");
    query.update("");  // cleared: applied at once, the waiting "abc" dropped
    EXPECT_EQ(query.value(), "");
    clock.advance(milliseconds(500));
    EXPECT_EQ(recorded.heard, (std::vector<std::string>{"ab", ""}));
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(DebouncedQuery, FlushAppliesTheWaitingTextOnlyOnce) {
    ui::FakeClock clock;
    DebouncedQuery query("guard");
    Recorded recorded(query);
    query.flush();  // nothing waits
    query.update("center");
    query.flush();
    EXPECT_EQ(query.value(), "center");
    clock.advance(milliseconds(500));  // the cancelled wait does not apply it again
    query.flush("forward");
    query.update("forward");  // the flushed text counts as the last one given
    EXPECT_FALSE(query.pending());
    EXPECT_EQ(recorded.heard, (std::vector<std::string>{"center", "forward"}));
}

TEST(DebouncedQuery, DestroyedWhileWaitingLeavesNoTimer) {
    ui::FakeClock clock;
    auto query = std::make_shared<DebouncedQuery>();
    query->update("x");
    EXPECT_EQ(clock.pendingTimers(), 1u);
    query.reset();
    EXPECT_EQ(clock.pendingTimers(), 0u);
    clock.advance(milliseconds(500));
}

}  // namespace
}  // namespace hv
