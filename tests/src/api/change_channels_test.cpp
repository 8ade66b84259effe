#include "src/api/change_channels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/api/economy_changes.h"
#include "src/api/read_cache.h"
#include "src/api/request_activity.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

TEST(RequestActivity, CountsOverlappingRequestsAndTellsEveryChange) {
    ui::FakeClock clock;
    RequestActivity activity;
    std::vector<std::int64_t> counts;
    int told = 0;
    auto a = activity.pendingCount().addListener([&] { counts.push_back(activity.pendingCount().value()); });
    auto b = activity.addListener([&] { ++told; });
    const auto first = activity.begin();
    const auto second = activity.begin();
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(activity.hasPendingAfter(first));
    EXPECT_FALSE(activity.hasPendingAfter(second));
    activity.end(first);
    activity.end(first);  // twice: nothing
    activity.end(99);     // never begun: nothing
    activity.end(second);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 2, 1, 0}));
    EXPECT_EQ(told, 4);
    EXPECT_EQ(activity.revision().value(), 4);

    ui::Completer<int> work;
    auto tracked = activity.track(work.future());
    EXPECT_TRUE(tracked == work.future());
    EXPECT_EQ(activity.pendingCount().value(), 1);
    work.completeError(std::runtime_error("failed"));
    clock.flushMicrotasks();
    EXPECT_EQ(activity.pendingCount().value(), 0);
    tracked.ignore();
}

TEST(RequestActivity, TheRevealSourceMarksAndSkipsListenersRemovedDuringANotification) {
    ApiRevealActivitySource source;
    const auto before = requestActivity().begin();
    const auto mark = source.mark();
    EXPECT_FALSE(source.busySince(mark)) << "a request running before the mark does not count";
    int secondCalls = 0;
    ui::Remover second;
    auto first = source.listen([&] { second(); });
    second = source.listen([&] { ++secondCalls; });
    const auto after = requestActivity().begin();
    EXPECT_TRUE(source.busySince(mark));
    EXPECT_EQ(secondCalls, 0) << "removed by the listener before it in the same notification";
    first();
    requestActivity().end(after);
    requestActivity().end(before);
    EXPECT_FALSE(source.busySince(mark));
}

TEST(ChangeChannels, AFailingListenerIsLoggedAndTheOthersStillRun) {
    ui::DebugLogCapture log;
    std::vector<std::string> seen;
    ui::Remover removeSelf;
    auto a = addPlayerEventListener([&](const PlayerChange& change) {
        seen.push_back("a:" + change.playerId + ":" + change.kind + ":" +
                       std::to_string(change.number.value_or(-1)));
        throw std::runtime_error("player listener broke");
    });
    removeSelf = addPlayerEventListener([&](const PlayerChange&) {
        seen.push_back("b");
        removeSelf();  // called once in this notification, never again
    });
    ui::Remover late;
    auto c = addPlayerEventListener([&](const PlayerChange&) {
        seen.push_back("c");
        if (!late) late = addPlayerEventListener([&](const PlayerChange&) { seen.push_back("late"); });
    });
    notifyPlayerChange("p1", "updated", 23);
    notifyPlayerChange("p1", "fired");
    EXPECT_EQ(seen, (std::vector<std::string>{"a:p1:updated:23", "b", "c", "a:p1:fired:-1", "c", "late"}));
    EXPECT_TRUE(log.contains("[api] a player listener failed: player listener broke"));
    a();
    c();
    late();

    int jersey = 0;
    auto j1 = onJerseyChanged([&] { throw std::runtime_error("jersey broke"); });
    auto j2 = addJerseyEventListener([&] { ++jersey; });
    bumpJerseyRevision("T1");
    bumpJerseyRevision("T1");
    bumpJerseyRevision("T1");
    bumpJerseyRevision("");
    EXPECT_EQ(jerseyRevisionOf("T1"), 3);
    EXPECT_EQ(jerseyRevisionOf(""), 0);
    EXPECT_EQ(jerseyRevisionOf("never"), 0);
    EXPECT_EQ(jersey, 4);  // a failing jersey listener does not stop the next one
    j1();
    j2();

    std::vector<std::string> bookmarks;
    auto k1 = onBookmarkChanged([&](const BookmarkChange&) { throw std::runtime_error("bookmark broke"); });
    auto k2 = onBookmarkChanged([&](const BookmarkChange& change) {
        if (const auto* deleted = std::get_if<BookmarkDeleted>(&change)) {
            bookmarks.push_back(deleted->bookmarkId + ":" + deleted->playerId.value_or("none"));
        }
    });
    emitBookmarkChange(BookmarkDeleted{"b1", "p9"});
    emitBookmarkChange(StaffBookmarkCreated{"b2", "s1"});
    EXPECT_EQ(bookmarks, (std::vector<std::string>{"b1:p9"}));
    k1();
    k2();
}

TEST(EconomySignal, DropsTheEconomyReadsThenCallsEveryListenerOnce) {
    ui::DebugLogCapture log;
    std::vector<std::string> calls;
    ui::Remover second;
    auto first = listenEconomyChanges([&] {
        calls.push_back("first");
        second();  // removing another listener mid-signal does not skip it this time
        throw std::runtime_error("economy view broke");
    });
    second = listenEconomyChanges([&] { calls.push_back("second"); });
    notifyEconomyChanged();
    notifyEconomyChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_TRUE(log.contains("[economy] an invalidation listener failed: economy view broke"));
    first();
    first();  // a second call changes nothing
    notifyEconomyChanged();
    EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace hv
