// Scroll notifications bubble from the scrollable with a depth (0 right around it, one more past every
// enclosing scrolling viewport), in start / update / end order, with overscroll and user-direction
// notifications on drags; listeners that return false let them go on. Metrics notifications come after
// the frame in which the content or viewport changed size, not on scrolling. Page storage brings a
// scroll view back at its offset, under its page-storage keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/scrolling/scrolling_support.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/page_storage.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/scroll_view.h"

namespace {

using namespace scrolling_test;
using Log = std::vector<std::string>;

std::string nameOf(const ui::ScrollNotification& n) {
    if (dynamic_cast<const ui::ScrollStartNotification*>(&n)) return "start";
    if (auto* u = dynamic_cast<const ui::ScrollUpdateNotification*>(&n))
        return "update " + std::to_string(static_cast<int>(u->scrollDelta));
    if (auto* o = dynamic_cast<const ui::OverscrollNotification*>(&n))
        return "overscroll " + std::to_string(static_cast<int>(o->overscroll));
    if (dynamic_cast<const ui::ScrollEndNotification*>(&n)) return "end";
    if (auto* d = dynamic_cast<const ui::UserScrollNotification*>(&n)) {
        return std::string("direction ") + (d->direction == ui::ScrollDirection::forward   ? "forward"
                                            : d->direction == ui::ScrollDirection::reverse ? "reverse"
                                                                                           : "idle");
    }
    return "other";
}

std::vector<ui::ViewPtr> items(int count) {
    std::vector<ui::ViewPtr> out;
    for (int i = 0; i < count; ++i) out.push_back(item(i, 50));
    return out;
}

// An inner list inside an outer page, each wrapped by a listener that logs what it hears with the depth.
ui::ViewPtr nested(Log& innerLog, Log& outerLog, bool innerStops) {
    auto listener = [](Log& log, bool stop, ui::ViewPtr child) {
        return ui::make<ui::NotificationListener<ui::ScrollNotification>>({
            .onNotification =
                [&log, stop](const ui::ScrollNotification& n) {
                    log.push_back(nameOf(n) + " @" + std::to_string(n.depth()));
                    return stop;
                },
            .child = std::move(child),
        });
    };
    return listener(outerLog, false,
                    ui::make<ui::SingleChildScrollView>({
                        .child = ui::make<ui::Column>({.children = {
                                                           ui::make<ui::SizedBox>({.height = 200,
                                                                                   .child = listener(innerLog, innerStops,
                                                                                                     ui::make<ui::ListView>(
                                                                                                         {.children = items(20)}))}),
                                                           ui::make<ui::SizedBox>({.height = 2000}),
                                                       }}),
                    }));
}

TEST(ScrollNotifications, BubbleWithADepthPerScrollingViewportInStartUpdateEndOrder) {
    Log inner, outer;
    ui::ViewTester tester;
    tester.pump(nested(inner, outer, false));
    tester.scrollAt({400, 100}, {0, 120});
    EXPECT_EQ(inner, (Log{"direction reverse @0", "start @0", "update 120 @0", "end @0", "direction idle @0"}));
    EXPECT_EQ(outer, (Log{"direction reverse @1", "start @1", "update 120 @1", "end @1", "direction idle @1"}))
        << "the page hears the inner list's notifications one viewport further out";

    inner.clear();
    outer.clear();
    tester.scrollAt({400, 500}, {0, 30});
    EXPECT_TRUE(inner.empty()) << "a listener below the page's viewport does not hear the page";
    EXPECT_EQ(outer, (Log{"direction reverse @0", "start @0", "update 30 @0", "end @0", "direction idle @0"}));
}

TEST(ScrollNotifications, AListenerThatReturnsTrueStopsThem) {
    Log inner, outer;
    ui::ViewTester tester;
    tester.pump(nested(inner, outer, true));
    tester.scrollAt({400, 100}, {0, 50});
    EXPECT_FALSE(inner.empty());
    EXPECT_TRUE(outer.empty());
}

TEST(ScrollNotifications, ADragPastTheStartOverscrolls) {
    Log log;
    ui::ViewTester tester;
    tester.pump(ui::make<ui::NotificationListener<ui::ScrollNotification>>({
        .onNotification =
            [&](const ui::ScrollNotification& n) {
                const std::string name = nameOf(n);
                if (name.rfind("overscroll", 0) == 0 || name == "start" || name == "end") log.push_back(name);
                return false;
            },
        .child = ui::make<ui::ListView>({.children = items(40)}),
    }));
    ui::TestGesture g = tester.startGesture({400, 300});
    g.moveBy({0, 30});
    g.moveBy({0, 20});
    g.up();
    tester.pumpAndSettle();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "start");
    EXPECT_EQ(log.back(), "end");
    EXPECT_NE(std::find(log.begin(), log.end(), "overscroll -20"), log.end()) << "the refused part of a move";
    EXPECT_DOUBLE_EQ(positionOf(tester).pixels(), 0) << "clamping physics never leave the range";
}

TEST(ScrollNotifications, MetricsNotificationsFollowSizeChangesNotScrolls) {
    std::vector<double> maxExtents;
    ui::ViewTester tester;
    auto list = [&](int count) {
        return ui::make<ui::NotificationListener<ui::ScrollMetricsNotification>>({
            .onNotification =
                [&](const ui::ScrollMetricsNotification& n) {
                    EXPECT_EQ(n.depth(), 0);
                    EXPECT_TRUE(n.metrics.hasContentDimensions());
                    maxExtents.push_back(n.metrics.maxScrollExtent());
                    return false;
                },
            .child = ui::make<ui::ListView>({.itemExtent = 50, .children = items(count)}),
        });
    };
    tester.pump(list(20));
    EXPECT_EQ(maxExtents, std::vector<double>{400}) << "once the first layout reported the extents";
    tester.scrollAt({400, 300}, {0, 100});
    tester.pump();
    EXPECT_EQ(maxExtents.size(), 1u) << "scrolling sends scroll notifications, not metrics ones";
    tester.pump(list(30));
    EXPECT_EQ(maxExtents, (std::vector<double>{400, 900}));
    tester.setSize({800, 500});
    tester.pump();
    EXPECT_EQ(maxExtents.back(), 1000) << "the viewport got shorter";
}

// --- page storage

ui::ViewPtr page(const std::shared_ptr<ui::PageStorageBucket>& bucket, std::vector<ui::ViewPtr> children) {
    return ui::make<ui::PageStorage>({.bucket = bucket, .child = ui::make<ui::Row>({.children = std::move(children)})});
}

ui::ViewPtr storedList(const char* key, const std::shared_ptr<ui::ScrollController>& controller = nullptr) {
    return ui::make<ui::Expanded>({.child = ui::make<ui::ListView>({.controller = controller,
                                                                    .itemExtent = 50,
                                                                    .children = items(100),
                                                                    .key = ui::PageStorageKey<std::string>(key)})});
}

TEST(PageStorage, AScrollViewBuiltAgainComesBackAtItsOffset) {
    auto bucket = std::make_shared<ui::PageStorageBucket>();
    ui::ViewTester tester;
    tester.pump(page(bucket, {storedList("roster"), storedList("market")}));
    tester.scrollAt({200, 300}, {0, 700});
    tester.scrollAt({600, 300}, {0, 250});
    tester.pump();
    tester.pump(page(bucket, {}));
    EXPECT_FALSE(tester.find(ui::byType<ui::ListView>()).exists());

    auto roster = std::make_shared<ui::ScrollController>();
    auto market = std::make_shared<ui::ScrollController>();
    // Built again in another order: the keys, not the places, tell them apart.
    tester.pump(page(bucket, {storedList("market", market), storedList("roster", roster)}));
    EXPECT_DOUBLE_EQ(roster->offset(), 700);
    EXPECT_DOUBLE_EQ(market->offset(), 250);
    EXPECT_DOUBLE_EQ(tester.find(itemFinder(14).last()).topLeft().dy, 0) << "the roster, on the right";
}

TEST(PageStorage, NothingIsStoredWithoutAKeyOrWhenNotKept) {
    auto bucket = std::make_shared<ui::PageStorageBucket>();
    ui::ViewTester tester;
    auto unkept = std::make_shared<ui::ScrollController>(ui::ScrollControllerOptions{.keepScrollOffset = false});
    tester.pump(page(bucket, {ui::make<ui::Expanded>({.child = ui::make<ui::ListView>({.children = items(100)})}),
                              storedList("unkept", unkept)}));
    tester.scrollAt({200, 300}, {0, 300});
    tester.scrollAt({600, 300}, {0, 300});
    EXPECT_EQ(bucket->size(), 0u);
}

TEST(PageStorage, BucketsFileValuesUnderTheKeyChainOrAnExplicitIdentifier) {
    auto bucket = std::make_shared<ui::PageStorageBucket>();
    ui::ViewTester tester;
    tester.pump(ui::make<ui::PageStorage>({
        .bucket = bucket,
        .child = ui::make<ui::KeyedSubtree>(
            {.child = ui::make<ui::SizedBox>({.key = ui::PageStorageKey<int>(7)}), .key = ui::PageStorageKey<std::string>("tab")}),
    }));
    ui::Element& leaf = tester.only(ui::byKey(ui::PageStorageKey<int>(7)));
    EXPECT_EQ(ui::PageStorageBucket::identityOf(leaf).size(), 2u);
    bucket->writeState(leaf, 42.0);
    bucket->writeState(leaf, std::string("explicit"), ui::ValueKey("id"));
    EXPECT_EQ(bucket->read<double>(leaf), 42.0);
    EXPECT_EQ(bucket->read<std::string>(leaf, ui::ValueKey("id")), "explicit");
    EXPECT_EQ(bucket->read<int>(leaf), std::nullopt) << "a value of another type is not there";
    EXPECT_EQ(ui::PageStorage::maybeOf(leaf), bucket.get());
    EXPECT_NE(ui::Key(ui::PageStorageKey<int>(7)), ui::Key(ui::ValueKey(7))) << "distinct from value keys";
}

}  // namespace
