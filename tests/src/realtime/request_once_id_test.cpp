#include "src/realtime/request_once_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/realtime/state_connection.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/uuid.h"

namespace hv {
namespace {

TEST(RequestOnceId, RandomVersion4IdsRememberedFor120Seconds) {
    ui::FakeClock clock;
    const std::string id = newRequestOnceId();
    ASSERT_TRUE(ui::isUuid(id));
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    std::string upper = id;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(takeRequestOnceId(ui::Json(upper)));        // any letter case
    EXPECT_FALSE(takeRequestOnceId(std::string_view(id)));  // the check forgets it
    EXPECT_FALSE(takeRequestOnceId(ui::Json(42)));

    const std::string expiring = newRequestOnceId();
    clock.advance(ui::milliseconds(119'999));
    const std::string fresh = newRequestOnceId();
    clock.advance(ui::milliseconds(1));
    EXPECT_FALSE(takeRequestOnceId(std::string_view(expiring)));
    EXPECT_TRUE(takeRequestOnceId(std::string_view(fresh)));
}

TEST(RequestOnceId, RemembersAtMost512) {
    ui::FakeClock clock;
    const std::string oldest = newRequestOnceId();
    const std::string second = newRequestOnceId();
    std::set<std::string> seen{oldest, second};
    for (int i = 0; i < 511; ++i) seen.insert(newRequestOnceId());
    EXPECT_EQ(seen.size(), 513u);
    EXPECT_FALSE(takeRequestOnceId(std::string_view(oldest)));
    EXPECT_TRUE(takeRequestOnceId(std::string_view(second)));
}

TEST(RequestOnceId, RememberedAgainAnIdKeepsItsPlaceWithALaterExpiry) {
    ui::FakeClock clock;
    const std::string caller = "C0FFEE00-0000-4000-8000-000000000001";
    rememberRequestOnceId(caller);
    clock.advance(ui::seconds(100));
    rememberRequestOnceId(caller);  // a caller-supplied id sent again
    clock.advance(ui::seconds(100));
    EXPECT_TRUE(
        takeRequestOnceId(ui::Json("c0ffee00-0000-4000-8000-000000000001")));  // 100 s after the renewal

    rememberRequestOnceId(caller);
    for (int i = 0; i < 511; ++i) newRequestOnceId();
    rememberRequestOnceId(caller);  // still the oldest entry: the next new id pushes it out
    newRequestOnceId();
    EXPECT_FALSE(takeRequestOnceId(std::string_view(caller)));
}

TEST(StateConnection, HoldsSettleWithTheirWorkOrAfterFiveSeconds) {
    ui::FakeClock clock;
    StateConnection connection;
    EXPECT_TRUE(connection.waitForHolds().isComplete());
    ui::Completer<void> quick;
    connection.holdRequestsUntil(quick.future());
    connection.holdRequestsUntil(ui::Future<void>::error(std::runtime_error("join failed")));
    connection.holdRequestsUntil(ui::Completer<void>().future());  // never settles
    auto all = connection.waitForHolds();
    quick.complete();
    clock.advance(ui::milliseconds(4999));
    EXPECT_FALSE(all.isComplete());
    EXPECT_EQ(connection.pendingHoldCount(), 1u);
    clock.advance(ui::milliseconds(1));
    EXPECT_TRUE(all.isComplete());
    EXPECT_FALSE(all.hasError());
    EXPECT_EQ(connection.pendingHoldCount(), 0u);
}

}  // namespace
}  // namespace hv
