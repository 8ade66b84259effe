#include "src/realtime/unread_count.h"

#include <gtest/gtest.h>

#include <vector>

namespace hv {
namespace {

TEST(UnreadCount, NeverNegativeAndListenersHearOnlyChanges) {
    UnreadCount count;
    std::vector<std::int64_t> heard;
    auto remove = count.listen([&](std::int64_t value) { heard.push_back(value); });
    count.adjust(2);
    count.adjust(-3);
    count.adjust(0);
    count.adjust(-1);  // already 0: no change
    count.setValue(5);
    EXPECT_EQ(heard, (std::vector<std::int64_t>{2, 0, 5}));
    remove();
    count.adjust(1);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(count.value(), 6);
}

}  // namespace
}  // namespace hv
